#pragma once
// The splash: holds its scene for 6 s, asks for the app-open advertisement at
// 5 s from the second launch on, then opens the scene at build position 1.
#include <functional>

#include "platform/core.h"

class XMLMenu : public pf::Component {
  public:
    // Services outside the start-up scenes; empty ones are skipped.
    struct Services {
        std::function<void()> showAppOpenAd;
    };
    static inline Services services;
    static void resetStatics() { services = Services{}; }

    static constexpr const char* kSessionCountKey = "sessioncount";

    void start() override;
    pf::Routine CloseSplashscreen();
};
