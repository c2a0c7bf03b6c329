// The pause page of the page controller, its restart and quit confirmations,
// and the dimmer they share. The pages' objects stay in the scene at their
// hidden values; showing a page tweens them in, hiding it tweens them back.
#include "economy/CountTimer.h"
#include "engine/GameManager.h"
#include "level_screens/PageMoves.h"
#include "level_screens/PopUpNavigator.h"
#include "levels/WinningConditions.h"
#include "platform/log.h"
#include "platform/render.h"
#include "platform/tween.h"
#include "screen_services/UIResolutionSet.h"

using pf::Ease;
using pf::GameObject;
using pf::Ref;
namespace tw = pf::tween;

namespace {

using pagemoves::localMove;
using pagemoves::moveX;
using pagemoves::moveY;
using pagemoves::named;

void scaleXY(std::string_view n, float x, float y, float delay, float time, Ease e) {
    if (auto o = named(n)) tw::scaleTo(o).xy(x, y).delay(delay).time(time).ease(e);
}
void scaleX(std::string_view n, float x, float delay, float time, Ease e) {
    if (auto o = named(n)) tw::scaleTo(o).x(x).delay(delay).time(time).ease(e);
}

constexpr const char* kPauseElements[] = {"pauseBG",         "pauseTitle",         "pauseQuitBtn",
                                          "pauseOptionsBtn", "pauseRestartBtn",    "challengeTxt",
                                          "pauseCollectTxt", "targetDesplayStrip", "pauseCloseBtn"};

}  // namespace

void PopUpNavigator::takeAttemptLife() {
    if (lifeTaken_) return;
    lifeTaken_ = true;
    if (auto timer = CountTimer::Instance()) timer->DecreaseLive();
}

// The pause page's entry: its backdrop `backdropAt` seconds from now, the rest
// on their own steps from `restAt`. The opening and the return from the
// confirmation page differ only in these two.
void PopUpNavigator::pauseIn(float backdropAt, float restAt) {
    const auto d = [restAt](float step) { return restAt + step; };
    scaleXY("pauseBG", 3.5f, 3.3f, backdropAt, 0.4f, Ease::Spring);
    moveY("pauseTitle", 10.2f, d(0.2f), 0.4f, Ease::Spring);
    moveX("pauseQuitBtn", 0, d(0.3f), 0.4f, Ease::Spring);
    moveX("pauseOptionsBtn", 0, d(0.4f), 0.4f, Ease::Spring);
    moveX("pauseRestartBtn", 0, d(0.5f), 0.4f, Ease::Spring);
    moveY("challengeTxt", -4.8f, d(0.6f), 0.4f, Ease::Spring);
    moveY("pauseCollectTxt", -6.2f, d(0.7f), 0.4f, Ease::Spring);
    scaleX("targetDesplayStrip", 3.3f, d(0.8f), 0.4f, Ease::Spring);
    scaleXY("pauseCloseBtn", 3.3f, 3.3f, d(0.9f), 0.4f, Ease::Spring);
    if (levelEndTargetHolder) {
        seatGoalList({-3, -10, levelEndTargetHolder->transform().localPosition().z});
        tw::scaleTo(levelEndTargetHolder).xy(1, 1).delay(d(1.0f)).time(0.4f).ease(Ease::Spring);
    }
}

void PopUpNavigator::showPauseScreen() {
    // A resume still pending from a close within the last second would unpause
    // this new pause and take its dimmer away.
    if (auto* dispatcher = pf::find("pauseCloseBtn").get())
        for (auto& c : dispatcher->getComponents<pf::Component>()) c->cancelInvoke("runGame");
    cancelInvoke("hideTransparentBG");
    // So do the close's own tweens that have not started yet.
    for (const char* n : kPauseElements)
        if (auto o = named(n)) tw::stopAll(*o);
    if (levelEndTargetHolder) tw::stopAll(*levelEndTargetHolder);
    if (pauseTransparentBG) pauseTransparentBG->setActive(true);
    updateTutorialSight();
    // Back from the options page.
    if (levelEndState == 0) setInSight(headUpRow, true);
    pauseIn(0, 0);
}

void PopUpNavigator::hidePauseScreen() {
    const float M = UIResolutionSet::Multiplier;
    scaleXY("pauseCloseBtn", 0, 0, 0, 0.4f, Ease::EaseInBack);
    if (levelEndTargetHolder) {
        tw::scaleTo(levelEndTargetHolder).xy(0, 0).time(0.3f).ease(Ease::Spring);
        // The second one takes over from the first when it starts.
        tw::scaleTo(levelEndTargetHolder).xy(0, 0).delay(0.2f).time(0.4f).ease(Ease::EaseInBack);
    }
    scaleX("targetDesplayStrip", 0, 0.1f, 0.4f, Ease::EaseInBack);
    moveY("pauseCollectTxt", -25, 0.2f, 0.4f, Ease::EaseInBack);
    moveY("challengeTxt", -25, 0.3f, 0.4f, Ease::EaseInBack);
    moveX("pauseRestartBtn", -25 * M, 0.4f, 0.4f, Ease::EaseInBack);
    moveX("pauseOptionsBtn", 25 * M, 0.5f, 0.4f, Ease::EaseInBack);
    moveX("pauseQuitBtn", -25 * M, 0.6f, 0.4f, Ease::EaseInBack);
    moveY("pauseTitle", 25, 0.7f, 0.4f, Ease::EaseInBack);
    scaleXY("pauseBG", 0, 0, 0.8f, 0.4f, Ease::EaseInBack);
    invoke("hideTransparentBG", 1);
}

void PopUpNavigator::hideQuickPause() {
    for (const char* n : kPauseElements)
        if (auto o = named(n)) tw::stopAll(*o);
    if (levelEndTargetHolder) tw::stopAll(*levelEndTargetHolder);
    const float M = UIResolutionSet::Multiplier;
    scaleXY("pauseCloseBtn", 0, 0, 0, 0.2f, Ease::EaseInBack);
    if (levelEndTargetHolder) tw::scaleTo(levelEndTargetHolder).xy(0, 0).time(0.2f).ease(Ease::Spring);
    scaleX("targetDesplayStrip", 0, 0.1f, 0.3f, Ease::EaseInBack);
    moveY("pauseCollectTxt", -25, 0.1f, 0.3f, Ease::EaseInBack);
    moveY("challengeTxt", -25, 0.2f, 0.3f, Ease::EaseInBack);
    moveX("pauseRestartBtn", -25 * M, 0.2f, 0.3f, Ease::EaseInBack);
    moveX("pauseOptionsBtn", 25 * M, 0.3f, 0.3f, Ease::EaseInBack);
    moveX("pauseQuitBtn", -25 * M, 0.4f, 0.3f, Ease::EaseInBack);
    moveY("pauseTitle", 25, 0.5f, 0.3f, Ease::EaseInBack);
    scaleXY("pauseBG", 0, 0, 0.6f, 0.3f, Ease::EaseInBack);
}

void PopUpNavigator::showQuitScreen(int quitType) {
    invoke("hideQuickPause", 0.01f);
    const bool quit = quitType != 0;
    scaleXY("quitFinalScreenBG", 3.5f, 3.5f, 0.8f, 0.4f, Ease::Spring);
    moveY("lvlNumber", 7.15f, 1.2f, 0.4f, Ease::Spring);
    moveY("youPressdQuitTxt", 4.25f, 1.3f, 0.4f, Ease::Spring);
    moveY("youFailedTxt", 1.9f, 1.4f, 0.4f, Ease::Spring);
    if (auto t = named("youPressdQuitTxt"))
        if (auto l = t->getComponent<pf::TextLabel>())
            l->text = quit ? "You pressed the quit button!" : "You pressed the restart button!";
    moveX(quit ? "quitFinalScreenEndBtn" : "quitFinalScreenRetryBtn", 0, 1.3f, 0.4f, Ease::Spring);
    scaleXY("quitFinalScreenHeartBreak1", 2.5f, 2.5f, 1.3f, 0.4f, Ease::Spring);
    scaleXY("quitFinalScreenHeartBreak2", 2.5f, 2.5f, 1.3f, 0.4f, Ease::Spring);
    scaleXY("quitLivesHeart", 2.5f, 2.5f, 1.3f, 0.4f, Ease::Spring);
    scaleXY("quitFinalScreenCloseBtn", 3.15f, 3.15f, 1.3f, 0.4f, Ease::Spring);
    if (auto o = named("minusOneTxt")) tw::fadeTo(o).alpha(1).delay(1.3f).time(0.3f);
}

void PopUpNavigator::closeQuitScreen() {
    const float M = UIResolutionSet::Multiplier;
    scaleXY("quitFinalScreenCloseBtn", 0, 0, 0, 0.3f, Ease::EaseInBack);
    moveY("youPressdQuitTxt", 25, 0, 0.3f, Ease::EaseInBack);
    moveY("youFailedTxt", 25, 0.1f, 0.3f, Ease::EaseInBack);
    moveX("quitFinalScreenRetryBtn", -25 * M, 0.1f, 0.3f, Ease::EaseInBack);
    moveX("quitFinalScreenEndBtn", -25 * M, 0.1f, 0.3f, Ease::EaseInBack);
    if (auto o = named("minusOneTxt")) tw::fadeTo(o).alpha(0).delay(0.1f).time(0.3f);
    moveY("lvlNumber", 25, 0.2f, 0.3f, Ease::EaseInBack);
    scaleXY("quitFinalScreenHeartBreak1", 0, 0, 0.2f, 0.3f, Ease::EaseInBack);
    scaleXY("quitFinalScreenHeartBreak2", 0, 0, 0.2f, 0.3f, Ease::EaseInBack);
    scaleXY("quitLivesHeart", 0, 0, 0.2f, 0.3f, Ease::EaseInBack);
    scaleXY("quitFinalScreenBG", 0, 0, 0.4f, 0.3f, Ease::EaseInBack);
}

void PopUpNavigator::hideFinalQuitScreen() {
    closeQuitScreen();
    // The backdrop as the confirmation is out, the rest a step later each:
    // complete 2.2 s after the press.
    pauseIn(0.7f, 0.8f);
}

// A quit gives the attempt up: the goal checks, the clock and the board stop
// now, so nothing plays on under the level-failed page.
void PopUpNavigator::endLevelForQuit() {
    auto wc = WinningConditions::obj.ref();
    if (!wc) {
        pf::log::warning("no goal tracker to end the level");
        return;
    }
    wc->isGameOver = true;
    wc->stopRoutine("routineCheck");
    wc->stopRoutine("timer");
    if (wc->gm.alive()) {
        wc->gm->canMove = false;
        wc->gm->gameState = GameState::GameOver;
    }
}

void PopUpNavigator::endGameClick() {
    endLevelForQuit();
    closeQuitScreen();
    invoke("callLevelFailedScreen", 0.7f);
    invoke("hideTransparentBG", 0.7f);
}

void PopUpNavigator::hideTransparentBG() {
    if (pauseTransparentBG) pauseTransparentBG->setActive(false);
    updateTutorialSight();
}
