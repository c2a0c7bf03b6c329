#pragma once
// The "no more moves" banner: hidden at creation, grown in, held and shrunk
// away while a board without moves is re-coloured.
#include "platform/core.h"

class ShuffleAnimation : public pf::Component {
  public:
    // Run-wide defaults (start-up and every test).
    static void resetStatics();
    static inline pf::Current<ShuffleAnimation> _instance;
    pf::Vec3 defaultScale{1, 1, 1};

    // The banner of the current scene; one is made when the scene has none.
    static pf::Ref<ShuffleAnimation> Instance();
    void awake() override;
    // Hides the banner.
    void Reset();
    pf::Routine PlayAnim();
};
