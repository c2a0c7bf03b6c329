#pragma once
// The mascot's idle acts: its clips call these handlers at marked points to
// pick the next act, to start the moon walk or the jump and clap, and to
// return to rest. The acts are the animator's int "PibboCount": 0 rest, 1 to
// 4 the random acts, 5 the moon walk, 6 jump and clap.
#include "platform/anim.h"
#include "platform/core.h"

class PibbocharAnim : public pf::Component {
  public:
    static inline pf::Current<PibbocharAnim> obj;
    static void resetStatics() { obj = {}; }

    pf::Ref<pf::Animator> anim;
    int no = 1;  // the act drawn last

    void awake() override;

    void RandomAnim();
    void MoonWalk();
    void JumpAndClap();
    void ClapEnded() { setAct(0); }
    void WatchEnded() { setAct(0); }
    void HelloEnded() { setAct(0); }
    void MoonWalkEnded() { setAct(0); }
    void HintAnimEnded() { setAct(0); }
    void JumpAndClapEnded() { setAct(0); }

    PF_METHODS(PibbocharAnim, pf::Component, PF_M(PibbocharAnim, RandomAnim), PF_M(PibbocharAnim, MoonWalk),
               PF_M(PibbocharAnim, JumpAndClap), PF_M(PibbocharAnim, ClapEnded),
               PF_M(PibbocharAnim, WatchEnded), PF_M(PibbocharAnim, HelloEnded),
               PF_M(PibbocharAnim, MoonWalkEnded), PF_M(PibbocharAnim, HintAnimEnded),
               PF_M(PibbocharAnim, JumpAndClapEnded))

  private:
    void setAct(int n);
};
