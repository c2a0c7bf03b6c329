#pragma once
// The small exit board of the map and of the level scene: "Quit_Yes", "Quit_No"
// and "HomeBT" on it, shown by the "Exit" buttons. The board's object is active
// when its scene loads and hides itself on its first enable.
#include "platform/core.h"

class QuitBoard : public pf::Component {
  public:
    // Run-wide defaults (start-up and every test).
    static void resetStatics() { obj = {}; }
    static inline pf::Current<QuitBoard> obj;

    void onEnable() override;

    void ShowQuitBoard();
    void HideQuitBoard();

    PF_METHODS(QuitBoard, pf::Component, PF_M(QuitBoard, ShowQuitBoard), PF_M(QuitBoard, HideQuitBoard))

  private:
    bool setUp_ = false;
};
