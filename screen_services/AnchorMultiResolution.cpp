/*
 * Works out where a chosen screen point lies in world units and moves the object there, relative
 * to a camera. It first finds the camera's half height, turns that into a scale of world units per
 * pixel, then uses the scale for the insets and the half extents. The calculation runs once at
 * start; after a change of screen size or camera, setAnchor has to be called again.
 */
#include "screen_services/AnchorMultiResolution.h"

#include "platform/log.h"
#include "platform/render.h"

void AnchorMultiResolution::setAnchor() {
    screenY = static_cast<float>(pf::screenHeight());
    screenX = static_cast<float>(pf::screenWidth());

    // A camera object set beforehand wins. If it has no Camera component, orthoSize keeps its
    // present value.
    if (mainCamera) {
        if (auto cam = mainCamera->getComponent<pf::Camera>()) orthoSize = cam->orthographicSize;
    } else if (auto cam = pf::Camera::main()) {
        // Our cameras are all orthographic.
        mainCamera = cam->object();
        orthoSize = cam->orthographicSize;
    } else {
        pf::log::warning(
            "Main Camera not found. \n Camera must be TAGGED as \"MainCamera\" unless you want to set the "
            "ortho size "
            "manually or you prefer to use the default orthoSize as 1");
        pf::log::warning("If you do not want to use the camera, check the script comments for more info.");
    }

    // World units per pixel. With orthoSize 8 and a screen of 900 by 1600, this is 8 / 800 = 0.01,
    // so halfW is 4.5 and halfH is 8. A TopLeft inset of 50 pixels each way then gives dx = 0.5 -
    // 4.5 = -4 and dy = 8 - 0.5 = 7.5.
    pixelFactor = orthoSize / (screenY * 0.5f);
    float px = privInsetX = pixelInsetX * pixelFactor;
    float py = privInsetY = pixelInsetY * pixelFactor;
    float halfW = screenX * 0.5f * pixelFactor;
    float halfH = screenY * 0.5f * pixelFactor;

    float dx = 0, dy = 0;
    // At an edge a positive inset moves inwards; on a centred axis it moves right or up.
    switch (anchor) {
        case ScreenAnchor::TopLeft:
            dx = px - halfW;
            dy = halfH - py;
            break;
        case ScreenAnchor::TopCenter:
            dx = px;
            dy = halfH - py;
            break;
        case ScreenAnchor::TopRight:
            dx = halfW - px;
            dy = halfH - py;
            break;
        case ScreenAnchor::CenterLeft:
            dx = px - halfW;
            dy = py;
            break;
        case ScreenAnchor::Center:
            dx = px;
            dy = py;
            break;
        case ScreenAnchor::CenterRight:
            dx = halfW - px;
            dy = py;
            break;
        case ScreenAnchor::BottomLeft:
            dx = px - halfW;
            dy = py - halfH;
            break;
        case ScreenAnchor::BottomCenter:
            dx = px;
            dy = py - halfH;
            break;
        case ScreenAnchor::BottomRight:
            dx = halfW - px;
            dy = py - halfH;
            break;
    }

    // Without a camera there is nothing to pin to: the object stays where it is.
    if (!mainCamera) return;
    // The offsets count from the camera's position, and z is kept so that the drawing depth does
    // not change.
    pf::Vec3 cam = mainCamera->transform().position();
    pf::Vec3 p = transform().position();
    transform().setPosition({cam.x + dx + xTransform, cam.y + dy + yTransform, p.z});
}
