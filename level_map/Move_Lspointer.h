#pragma once
// Moves itself and a pointer object to a spot of the map.
#include "platform/core.h"

class Move_Lspointer : public pf::Component {
  public:
    static inline pf::Current<Move_Lspointer> obj;
    pf::Ref<pf::GameObject> pointer;

    void awake() override { pf::setCurrent(obj, *this); }
    // Itself to height yy, the pointer to (xx, yy), each in 1 s.
    void MoveCam(float xx, float yy);

    static void resetStatics() { obj.reset(); }
};
