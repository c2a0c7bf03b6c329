/*
 * Slides the object vertically and its pointer on both axes together.
 */
#include "level_map/Move_Lspointer.h"

#include "platform/tween.h"

void Move_Lspointer::MoveCam(float xx, float yy) {
    pf::tween::moveTo(object()).y(yy).time(1);
    if (pointer.alive()) pf::tween::moveTo(pointer).xy(xx, yy).time(1);
}
