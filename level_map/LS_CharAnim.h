#pragma once
// Keeps a map character alive: its height breathes between two scales and its
// animation pauses regularly, which reads as a blink.
#include "platform/anim.h"
#include "platform/core.h"

class LS_CharAnim : public pf::Component {
  public:
    pf::Ref<pf::Animator> Char;
    float y1 = 0.97f, y2 = 1.0f;

    void start() override;
    void PlayAnim();
    void PlayAnim2();
    void EyeBlink();
    void EyeBlinkPlay();

    PF_METHODS(LS_CharAnim, pf::Component, PF_M(LS_CharAnim, PlayAnim), PF_M(LS_CharAnim, PlayAnim2),
               PF_M(LS_CharAnim, EyeBlink), PF_M(LS_CharAnim, EyeBlinkPlay))
};
