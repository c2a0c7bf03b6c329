/*
 * Starts one spring tween per box, label or number when the component starts, then leaves the
 * motion to the tweens. start() takes some objects from its own references and looks up the others
 * by name, and both helpers apply the screen-fitting multiplier.
 */
#include "levels/targetPanelScript.h"

#include "platform/tween.h"
#include "screen_services/UIResolutionSet.h"

namespace {

void moveX(const pf::Ref<pf::GameObject>& g, float x) {
    // An empty reference is skipped, so a row lacking this object still animates the rest.
    if (g)
        pf::tween::moveTo(g)
            .local()
            .x(UIResolutionSet::newPosX(x))
            .time(targetPanelScript::kTime)
            .ease(pf::Ease::Spring);
}

void scale(const pf::Ref<pf::GameObject>& g, float sx, float sy) {
    if (g)
        pf::tween::scaleTo(g)
            .xy(UIResolutionSet::newScaleValue(sx), UIResolutionSet::newScaleValue(sy))
            .time(targetPanelScript::kTime)
            .ease(pf::Ease::Spring);
}

}  // namespace

void targetPanelScript::start() {
    scale(panelBackGround, kPanelScale, kPanelScale);
    // The score box and number, and the moves box, are the scene's by name.
    auto scoreBox = pf::find("scoreBox");
    scale(scoreBox, kScoreBoxScaleX, kScoreBoxScaleY);
    moveX(scoreBox, kScoreX);
    moveX(pf::find("movesBox"), kMovesX);
    moveX(movesLbl, kMovesLabelX);
    moveX(movesTxt, kMovesX);
    moveX(pf::find("Scoretxt"), kScoreX);
    moveX(timeTxt, kMovesX);
}
