#pragma once
// The title scene: builds the title up with pop-in tweens and clicks, keeps the
// booster picture turning, and sends the player to the level map through the
// loading interstitial when the play button is pressed. It sits on "playBtn".
#include <functional>

#include "platform/core.h"

class menuScript : public pf::Component {
  public:
    // Services outside the title scene; empty ones are skipped.
    struct Services {
        std::function<void()> refreshFriendRequests;
    };
    static inline Services services;
    static void resetStatics() { services = Services{}; }

    void awake() override;
    void start() override;
    void onPointerDown() override;

    void soundplay1();
    void soundplay2();
    void soundplay3();
    void soundplay4();
    void soundplay5();
    void soundplay6();
    void rotateBooster();
    void playButtonAnim1();
    void playButtonAnim2();
    void scaleIn();
    void scaleOut();
    void scaleIn2();
    void scaleOut2();
    void callInitialActions();
    void titleScale() {}
    void rotate() {}

    PF_METHODS(menuScript, pf::Component, PF_M(menuScript, soundplay1), PF_M(menuScript, soundplay2),
               PF_M(menuScript, soundplay3), PF_M(menuScript, soundplay4), PF_M(menuScript, soundplay5),
               PF_M(menuScript, soundplay6), PF_M(menuScript, rotateBooster),
               PF_M(menuScript, playButtonAnim1), PF_M(menuScript, playButtonAnim2),
               PF_M(menuScript, scaleIn), PF_M(menuScript, scaleOut), PF_M(menuScript, scaleIn2),
               PF_M(menuScript, scaleOut2), PF_M(menuScript, callInitialActions),
               PF_M(menuScript, titleScale), PF_M(menuScript, rotate))
};
