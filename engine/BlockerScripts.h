#pragma once
// Decorations of blocker scenes: the rescued bear's animation pause and the
// floor that shows whole or broken. Neither touches the board.
#include "platform/core.h"

class RescueObject : public pf::Component {
  public:
    // The object's animation player (the scene sets it; without one nothing plays).
    pf::Ref<pf::Component> animationPlayer;

    // Bound to the end of the rescue animation: the player rests for 2 s.
    void RescueEnd();
    void PlayAfter();
    PF_METHODS(RescueObject, pf::Component, PF_M(RescueObject, RescueEnd), PF_M(RescueObject, PlayAfter))
};

class FloorBreak : public pf::Component {
  public:
    bool isBreak = false;
    pf::Ref<pf::GameObject> BreckFloor;
    pf::Ref<pf::GameObject> FullFloor;

    void start() override;
};
