#include "level_screens/QuitBoard.h"

void QuitBoard::onEnable() {
    if (setUp_) return;
    setUp_ = true;
    pf::setCurrent(obj, *this);
    HideQuitBoard();
}

void QuitBoard::ShowQuitBoard() { gameObject().setActive(true); }

void QuitBoard::HideQuitBoard() { gameObject().setActive(false); }
