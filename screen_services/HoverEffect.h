#pragma once
// Shows one sprite while the pointer is over the object and another once it leaves.
#include <string>

#include "platform/core.h"

class HoverEffect : public pf::Component {
  public:
    std::string NormalTexxture;  // shown when the pointer leaves; empty changes nothing
    std::string HoverTexture;    // shown while the pointer is over; empty changes nothing

    void onPointerOver() override;
    void onPointerExit() override;
};
