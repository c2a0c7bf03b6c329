// The continue offers and the level-failed page of the page controller.
#include "economy/StoreManager.h"
#include "engine/GameManager.h"
#include "engine/KRVUtils.h"
#include "level_screens/PageMoves.h"
#include "level_screens/PopUpNavigator.h"
#include "levels/WinningConditions.h"
#include "platform/log.h"
#include "platform/tween.h"
#include "screen_services/UIResolutionSet.h"

using pf::Ease;
using pf::GameObject;
using pf::Ref;
namespace tw = pf::tween;
using pagemoves::findAny;

namespace {
// The goal tracker's operations are reached by name, so a scene without one still works.
bool callTracker(std::string_view op) {
    // The tracker's own instance is preferred, and the one held by KRVUtils is the fallback. When
    // neither exists the call is logged and returns false instead of going through a null
    // reference.
    auto wc = WinningConditions::obj ? WinningConditions::obj.ref() : KRVUtils::wc.ref();
    if (!wc) {
        pf::log::error(std::string("no goal tracker for ") + std::string(op));
        return false;
    }
    // An operation the tracker does not know also ends in a log line and false, so a misspelt name
    // shows up at run time, not when building.
    if (!wc->callMethod(op, {})) {
        pf::log::error(std::string("goal tracker has no ") + std::string(op));
        return false;
    }
    return true;
}
}  // namespace

// The page has no member of its own: it is reached as the parent of its give-up button, so that
// button must stay a direct child of the page. Other pages are hidden first, then this one and its
// dimmer are switched on.
void PopUpNavigator::showNoMovesPop() {
    HideAllPages();
    record("showNoMovesPop");
    if (endgame && endgame->parent()) endgame->parent()->setActive(true);
    if (blackbg) blackbg->setActive(true);
    updateTutorialSight();
}

// Here the page is found through Quit, which buildOffers sets to the page's title text, not to a
// button; the title must therefore stay a direct child of the page.
void PopUpNavigator::showNoTimePop() {
    HideAllPages();
    record("showNoTimePop");
    if (Quit && Quit->parent()) Quit->parent()->setActive(true);
    if (blackbg) blackbg->setActive(true);
    updateTutorialSight();
}

// Giving up closes the offer before the tracker ends the game, so the offer is no longer open when
// GAMEOVER runs.
void PopUpNavigator::OkClicked() {
    pf::log::info("END GAME POPUP");
    hideNoMovesPop();
    callTracker("GAMEOVER");
}

// A continue the coins do not cover is not taken: the offer stays open over
// the paused board, and giving up still works.
void PopUpNavigator::KeepPlayingClicked() {
    // A balance equal to the price is enough. The method only compares: it takes no coins itself.
    if (StoreManager::SHOWCOINS() < StoreManager::moves_amt) {
        pf::log::info("not enough coins for more moves");
        // Sets the pause again, so the board stays still behind the open offer.
        GameManager::gamePaused = true;
        return;
    }
    hideNoMovesPop();
    callTracker("GAMECONTINUE");
    pf::log::info("KEEP PLAAYY");
}

// Follows the same steps as KeepPlayingClicked, with the price of time and the tracker's timed
// continue.
void PopUpNavigator::TimekeepPlayin() {
    if (StoreManager::SHOWCOINS() < StoreManager::time_amt) {
        pf::log::info("not enough coins for more time");
        GameManager::gamePaused = true;
        return;
    }
    hideNoTimePop();
    callTracker("TIME_GAMECONTINUE");
}

// Opens the failed page: hide the others, take the life, ask for the friends' scores, then bring
// the pieces in with delayed tweens. The tweens give only end values; the hidden starts, off the
// frame or at zero scale, are set in buildLevelFailed.
void PopUpNavigator::ShowLevelFail() {
    if (auto shuffle = findAny("ShuffleAnimation")) shuffle->transform().setLocalScale({0, 0, 0});
    record("ShowLevelFail");
    HideAllPages();
    // Comes after HideAllPages, as in the two offers, so that hiding the pages cannot undo it.
    if (blackbg) blackbg->setActive(true);
    // One life per level scene, however often the page is opened again.
    takeAttemptLife();
    if (services.loadFriendsScores) {
        if (services.setFriendsStripY) services.setFriendsStripY(-1.1f);
        services.loadFriendsScores(currentLevelNo());
    }
    levelEndState = 2;
    setInSight(headUpRow, false);
    updateTutorialSight();
    // Puts the goal list at height 0.2, where buildLevelFailed places this page's strip; the
    // completed page seats the same list lower, at -4.6.
    seatGoalList({-2.9f, 0.2f, -10});

    const float M = UIResolutionSet::Multiplier;
    // Moves are in the pages' frame: the local space of their holder.
    auto move = [](const Ref<GameObject>& o) -> tw::Builder {
        auto b = tw::moveTo(o);
        b.local();
        return b;
    };
    if (LevelFailBg) {
        move(LevelFailBg).x(0).time(0.3f).ease(Ease::Spring);
        tw::scaleTo(LevelFailBg).x(3.4f * M).time(0.3f).ease(Ease::Linear);
    }
    if (LEVELNO) move(LEVELNO).y(17.5f).delay(0.3f).time(0.4f).ease(Ease::Spring);
    for (const char* n : {"levelFailedStr", "oooops"})
        if (auto o = findAny(n)) move(o).x(0).delay(0.4f).time(0.4f).ease(Ease::Spring);
    // The heart with the lives left and the two broken halves are built at zero scale and grow
    // together from 1.0 to 1.5 seconds, after the titles have come in.
    for (const char* n : {"heartBreak1", "heartBreak2", "LF_LivesHeart"})
        if (auto o = findAny(n)) tw::scaleTo(o).xy(3.3f, 3.1f).delay(1.0f).time(0.5f).ease(Ease::Spring);
    if (auto strip = findAny("LFtargetCollectionStrip"))
        tw::scaleTo(strip).x(3.4f).delay(0.7f).time(0.3f).ease(Ease::Spring);
    if (levelEndTargetHolder)
        tw::scaleTo(levelEndTargetHolder).xy(1, 1).delay(0.8f).time(0.3f).ease(Ease::Spring);
    if (Replay_button) move(Replay_button).x(0).delay(0.8f).time(0.4f).ease(Ease::EaseOutBounce);
    if (auto box = findAny("LF_FBBox")) {
        move(box).y(-14.02998f).delay(0.3f).time(0.4f).ease(Ease::Spring);
        tw::scaleTo(box).x(3.13f * M).time(0.5f).ease(Ease::Spring);
    }
    if (auto caption = findAny("LF_FB_BuddiesTxt"))
        tw::scaleTo(caption).y(3.13f).delay(0.5f).time(0.5f).ease(Ease::EaseOutBounce);
    if (LF_FB) move(LF_FB).y(-14.3f).delay(0.6f).time(0.4f).ease(Ease::Spring);
    // The close button needs both tweens, being built off the frame at zero scale. Its slide ends
    // last on this page, at 1.2 + 0.4 = 1.6 seconds.
    if (LF_Close) {
        move(LF_Close).x(12.295f * M).delay(1.2f).time(0.4f).ease(Ease::Spring);
        tw::scaleTo(LF_Close).xy(3.13f * M, 3.13f * M).delay(1.0f).time(0.5f).ease(Ease::Spring);
    }
}
