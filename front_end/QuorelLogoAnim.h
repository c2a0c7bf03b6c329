#pragma once
// The company logo: its jingle when music is on, and after 1 s the loading
// interstitial.
#include <string>

#include "platform/core.h"

class QuorelLogoAnim : public pf::Component {
  public:
    std::string Logo_sd;  // the jingle

    void start() override;
    void showGameConfig();

    PF_METHODS(QuorelLogoAnim, pf::Component, PF_M(QuorelLogoAnim, showGameConfig))
};
