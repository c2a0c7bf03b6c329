#pragma once
// Fits one object to the screen on its first frame: its world x and its x scale
// follow the screen multiplier.
#include "platform/core.h"

class adjustToScreen : public pf::Component {
  public:
    void start() override;
};
