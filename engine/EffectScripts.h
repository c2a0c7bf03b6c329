#pragma once
// Small scripts on effect and decoration objects: an animated effect that
// removes itself, a series of random bursts, an object that flies to the
// player's marker, a drifting object, and the end of the lollipop's animation.
#include <array>
#include <vector>

#include "platform/anim.h"
#include "platform/core.h"
#include "platform/routines.h"

// On an animated effect: starts its animation ("StartEffect") each time it is
// shown and removes the effect once the animation reaches "Complete".
class SR_LifeSpan : public pf::Component {
  public:
    pf::Ref<pf::Animator> anim;

    void awake() override;
    void onEnable() override;
    void update() override;
    // Bound to an animation event.
    void stopAnim();

    PF_METHODS(SR_LifeSpan, pf::Component, PF_M(SR_LifeSpan, stopAnim), PF_M(SR_LifeSpan, removeMe))

  private:
    void removeMe();
    bool removing_ = false;
};

// Fifty bursts, 0.5 s apart, each a copy of one of its effects picked at random.
class EffectInstance : public pf::Component {
  public:
    std::vector<pf::Ref<pf::GameObject>> Effects;  // copies are made from their templates
    std::vector<pf::Vec3> posi;
    int Num = 50;

    void start() override;

  private:
    pf::Routine bursts();
};

// Flies to the object tagged "Player" in 0.5 s and goes 2 s after it started.
class MOveObj : public pf::Component {
  public:
    void start() override;
    void update() override;

  private:
    pf::Routine Check();
    pf::Vec3 from_, to_;
    float t_ = 0;
    bool moving_ = false;
};

// Drifts along its local x (or y) for a while; its parent goes after 5 s.
class Anims : public pf::Component {
  public:
    float Speed = 0;
    float TimetoTravel = 0;
    bool IsVertical = false;

    void start() override;
    void fixedUpdate() override;
    void DestroyTheParent();

    PF_METHODS(Anims, pf::Component, PF_M(Anims, DestroyTheParent))

  private:
    double started_ = 0;
    bool running_ = false;
};

// On the lollipop figure's animation: its last frame bursts, shakes the camera
// and puts the figure away.
class AnimFalse : public pf::Component {
  public:
    pf::Ref<pf::GameObject> GamePlayCam;

    // Bound to the animation's last frame.
    void CheckLastFrame();
    void activessfalse();

    PF_METHODS(AnimFalse, pf::Component, PF_M(AnimFalse, CheckLastFrame), PF_M(AnimFalse, activessfalse))
};

namespace effectscripts {
// A shown copy of a scene object, made from the template it was built from
// (such objects carry their template's name); none when there is no such template.
pf::Ref<pf::GameObject> copyOf(const pf::GameObject& original, pf::Vec3 position);
}  // namespace effectscripts
