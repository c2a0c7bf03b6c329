#pragma once
// The full-screen cover that hides scene changes. It is kept across loads: the
// caller of a load shows it, and the next scene's components hide it once they
// exist, so a half-built screen is never seen.
#include "platform/core.h"

class FadeImage : public pf::Component {
  public:
    // Run-wide defaults (start-up and every test).
    static void resetStatics();
    // The most recently created cover; test it before use, a scene may have none.
    static pf::Current<FadeImage> Instance;

    void awake() override;
    // true covers the screen, false uncovers it.
    void SetFade(bool isActicve);

    // Shows or hides the cover when there is one; false when there is none.
    static bool SetFadeIfAny(bool isActive);

    PF_METHODS(FadeImage, pf::Component, PF_M(FadeImage, SetFade))
};
