#pragma once
// Lets the player drag its object up and down between the heights 7 and 11,
// with the keys or the first touch.
#include "platform/core.h"

class Quilla : public pf::Component {
  public:
    float speed = 0.05f;  // world units per pixel of touch movement
    void update() override;
};
