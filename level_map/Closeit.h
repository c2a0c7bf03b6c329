#pragma once
// The prize wheel's close button: back to the bare map.
#include "platform/core.h"

class Closeit : public pf::Component {
  public:
    void onPointerDown() override;
};
