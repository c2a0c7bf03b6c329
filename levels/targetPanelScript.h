#pragma once
// The head-up boxes' entrance: on the level's first frame the score box and its
// number spring in from the left, the moves box, its caption and the moves or
// clock number from the right, and the goal strip's backing grows in place.
// Every value is in the local coordinates of the row's own frame, with x values
// and scales times the screen-fitting multiplier.
#include "platform/core.h"

class targetPanelScript : public pf::Component {
  public:
    pf::Ref<pf::GameObject> panelBackGround, movesTxt, movesLbl, timeTxt;

    // Resting places in the row's frame, before the multiplier.
    static constexpr float kPanelScale = 3.5f;
    static constexpr float kScoreBoxScaleX = 3.7f, kScoreBoxScaleY = 3.5f;
    static constexpr float kScoreX = -7.4f, kMovesX = 8.4f, kMovesLabelX = 8.5f;
    static constexpr float kTime = 0.4f;

    void start() override;
};
