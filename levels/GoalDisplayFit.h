#pragma once
// Fitting of the goal displays on screen: the goal strip into its head-up box and the
// goal intro panel around its entries, both once their first frame has laid them out.
#include <string>

#include "platform/core.h"

class WinningConditions;

// Where the goal tracker sends the intro's OK button (in its frame's units); the
// panel is seated on it.
constexpr float kGoalIntroOkY = -4;
constexpr float kGoalIntroOkScale = 1.2f;
// The intro's dimmer lies in front of the pages' head-up buttons (about z -10) and
// takes their presses; the OK button in front of it. The intro's own pictures and
// words draw over the dimmer, which draws over the pages' layer.
constexpr float kGoalIntroDimmerZ = -12;
constexpr float kGoalIntroOkZ = -12.5f;
constexpr int kGoalIntroSortingLayer = 25;

// The goal strip is laid out on the first frame with a width that depends on
// the number of goals; once it exists, this scales it into its head-up box
// (never above maxScale) and centres it there.
class GoalStripFit : public pf::Component {
  public:
    pf::Vec3 centre;
    float width = 1, height = 1, maxScale = 1;
    pf::Ref<WinningConditions> wc;

    void update() override;

  private:
    bool done_ = false;
};

// The goal intro is laid out on the first frame too: this sizes its backing
// around the entries, scales the whole panel to fit the screen and seats it
// just above the OK button. The balloon's frame is scaled and placed so that
// the balloon's resting x (9 frame units times the multiplier) lands over the
// panel's top right corner, inside the screen, and it waits beyond the right edge.
class GoalIntroFit : public pf::Component {
  public:
    pf::Ref<pf::GameObject> holder, back, dimmer, balloonFrame, balloon;
    pf::Ref<pf::GameObject> okFrame;  // the OK button's frame: the panel sits on the button
    float halfW = 4, halfH = 7, maxScale = 1;
    int frontLayer = 0;                        // the sorting layer of everything of the intro but its dimmer
    static constexpr float kBalloonRestX = 9;  // where the tracker sends the balloon, in frame units

    void update() override;

  private:
    bool done_ = false;
};

// A head-up number that may grow long (the score): its text is narrowed to
// maxWidth (local units of its parent) whenever it changes, and never widened
// past its own size.
class HudTextFit : public pf::Component {
  public:
    float maxWidth = 1;

    void update() override;

  private:
    std::string shown_;
    bool first_ = true;
};
