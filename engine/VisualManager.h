#pragma once
// Floor tile and score-label templates of the board, and the refresh of the
// level's score, moves and target texts.
#include <string>

#include "platform/core.h"
#include "platform/render.h"
#include "platform/routines.h"

class GameManager;

class VisualManager : public pf::Component {
  public:
    std::string defaultSquareBackPanel, defaultSquareBackPanel2, defaultHexBackPanel;  // template names
    bool displayScoreHUD = false;
    std::string scoreHUD;  // template name of the per-cell score label
    pf::Ref<pf::TextLabel> scoreTxtObject;
    pf::Ref<pf::TextLabel> movesTxtObject;
    pf::Ref<pf::GameObject> comboTxtObject;
    pf::Ref<pf::TextLabel> TargetTxtObject;

    void start() override;
    void refreshTexts();

  private:
    pf::Routine textRoutine();
};

// The per-cell score label; no operation of the game shows it.
class HUDPopUp : public pf::Component {
  public:
    pf::Ref<pf::TextLabel> myLabel;
    pf::Vec3 showSize;
    pf::Vec3 hideSize{0, 0, 0};

    void awake() override;
    void display(int score);

  private:
    pf::Routine showMe();
};
