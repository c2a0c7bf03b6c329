/*
 * Switches the exit board's object on and off, then has the navigator update the tutorial's sight;
 * setUp_ keeps the enable caused by ShowQuitBoard from hiding it again.
 */
#include "level_screens/QuitBoard.h"

#include "level_screens/PopUpNavigator.h"

void QuitBoard::onEnable() {
    if (setUp_) return;
    setUp_ = true;
    pf::setCurrent(obj, *this);
    HideQuitBoard();
}

// The level's tutorial would show through the board's dimmer.
void QuitBoard::ShowQuitBoard() {
    gameObject().setActive(true);
    if (PopUpNavigator::obj) PopUpNavigator::obj->updateTutorialSight();
}

void QuitBoard::HideQuitBoard() {
    gameObject().setActive(false);
    if (PopUpNavigator::obj) PopUpNavigator::obj->updateTutorialSight();
}
