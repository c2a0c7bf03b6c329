/*
 * Passes the object's x position and x scale through UIResolutionSet, keeping its y and z scale.
 */
#include "screen_services/adjustToScreen.h"

#include "screen_services/UIResolutionSet.h"

void adjustToScreen::start() {
    auto& t = transform();
    t.setPositionX(UIResolutionSet::newPosX(t.position().x));
    pf::Vec3 s = t.localScale();
    s.x = UIResolutionSet::newScaleValue(s.x);
    t.setLocalScale(s);
}
