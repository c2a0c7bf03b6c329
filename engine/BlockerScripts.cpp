/*
 * Runs two scene decorations; RescueEnd disables the animation player and schedules PlayAfter by
 * its registered name to enable it again.
 */
#include "engine/BlockerScripts.h"

void RescueObject::RescueEnd() {
    if (animationPlayer.alive()) animationPlayer->setEnabled(false);
    invoke("PlayAfter", 2);
}

void RescueObject::PlayAfter() {
    if (animationPlayer.alive()) animationPlayer->setEnabled(true);
}

void FloorBreak::start() {
    if (BreckFloor.alive()) BreckFloor->setActive(isBreak);
    if (FullFloor.alive()) FullFloor->setActive(!isBreak);
}
