#pragma once
// Sits on a pet of the level backdrop: its animation's end event lands here,
// hides the pets and hands the turn to the other pet.
#include <functional>

#include "platform/core.h"

class AfterAnimation : public pf::Component {
  public:
    // Run-wide defaults (start-up and every test).
    static void resetStatics();
    // Which pet plays next: 1 the first, 2 the second. Run-wide.
    static inline int num;
    // Hides the pets; false when the scene has no pet controller (start-up fills it).
    struct Services {
        std::function<bool()> hidePets;
    };
    static inline Services services;
    void AnimDone();
    PF_METHODS(AfterAnimation, pf::Component, PF_M(AfterAnimation, AnimDone))
};
