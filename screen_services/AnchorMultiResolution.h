#pragma once
// Pins an object to one of nine screen points (corners, edge middles, centre),
// with an inset in screen pixels and an extra offset in world units.
#include "platform/core.h"

class AnchorMultiResolution : public pf::Component {
  public:
    enum class ScreenAnchor {
        TopLeft = 0,
        TopCenter = 1,
        TopRight = 2,
        CenterLeft = 3,
        Center = 4,
        CenterRight = 5,
        BottomLeft = 6,
        BottomCenter = 7,
        BottomRight = 8
    };

    ScreenAnchor anchor = ScreenAnchor::Center;
    float pixelInsetX = 0;
    float pixelInsetY = 0;
    float xTransform = 0;
    float yTransform = 0;
    pf::Ref<pf::GameObject> mainCamera;  // unset: the main camera
    float orthoSize = 1;
    float screenX = 0;
    float screenY = 0;
    float pixelFactor = 1;
    float privInsetX = 0;
    float privInsetY = 0;
    bool viewOnUpdate = true;  // kept for the scenes; the anchor is applied once

    void start() override { setAnchor(); }
    void setAnchor();
};
