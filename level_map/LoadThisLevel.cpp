/*
 * Handles a level node on the map, and a few in-level buttons told apart by object name. start
 * shows the node's saved stars. A press records where the pointer and the node are; the release
 * compares both with their present places and goes on to tapped only if neither moved far. tapped
 * checks locks, lives and map state, then stores the choice in the shared lvlnum and currentLevel
 * and shows it on the target board.
 */
#include "level_map/LoadThisLevel.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "economy/CountTimer.h"
#include "economy/StoreManager.h"
#include "engine/GameManager.h"
#include "engine/KRVUtils.h"
#include "level_map/TargetBoard.h"
#include "level_map/levelSelectionScript.h"
#include "level_screens/QuitBoard.h"
#include "level_screens/bar.h"
#include "levels/NewUserHelp.h"
#include "levels/VeskLevelParserXML.h"
#include "platform/input.h"
#include "platform/log.h"
#include "platform/prefs.h"
#include "platform/render.h"
#include "platform/tween.h"
#include "screen_services/FadeImage.h"

namespace {
// A missing key counts as level 1 unlocked.
int unlockedLevel() { return pf::prefs::getInt(StoreManager::levelsUnlockedStr, 1); }
const char* yesNo(bool b) { return b ? "True" : "False"; }
}  // namespace

void LoadThisLevel::resetStatics() { lvlnum = 0; }

void LoadThisLevel::awake() { FadeImage::SetFadeIfAny(false); }

void LoadThisLevel::start() {
    bar::barDisplay = 0;
    // Written only when the key is missing, so saved progress is kept.
    if (!pf::prefs::hasKey(StoreManager::levelsUnlockedStr))
        pf::prefs::setInt(StoreManager::levelsUnlockedStr, 1);
    if (pf::currentSceneName() == "levelSelection") starSetup();
}

void LoadThisLevel::starSetup() {
    const std::string stars = pf::prefs::getString(StoreManager::levelstarsStr, "");
    // All stars are dimmed first, for 0.1 s. The earned ones light up after 0.12 s, when the
    // dimming is over, so that the two fades do not overlap.
    for (const auto& s : {star1, star2, star3})
        if (s) pf::tween::fadeTo(s).alpha(0.3f).time(0.1f);
    const int i = CurrentLevelNumber - 1;
    // The string holds one digit a level: with "310", level 2 reads '1'. Levels outside the string
    // read '0' and stay dimmed.
    const char c = i >= 0 && i < static_cast<int>(stars.size()) ? stars[static_cast<size_t>(i)] : '0';
    auto light = [](const pf::Ref<pf::GameObject>& s) {
        if (s) pf::tween::fadeTo(s).alpha(1).delay(0.12f).time(0.1f);
    };
    if (c == '3') {
        light(star1);
        light(star2);
        light(star3);
    } else if (c == '2') {
        light(star2);
        light(star3);
    } else if (c == '1') {
        light(star1);
    }
    // This hides the lock picture only; tapped goes by isLocked, which the map build sets.
    if (unlockedLevel() >= CurrentLevelNumber && lvlLock.alive()) lvlLock->setActive(false);
}

void LoadThisLevel::onPointerDown() {
    pressed_ = true;
    // Both positions are kept because the map can move under a pointer that stays still.
    pressPointer_ = pf::input::pointerPosition();
    pressNode_ = nodeOnScreen();
    // The in-level buttons that share this component; the map's nodes match none.
    const std::string& n = gameObject().name();
    if (n == "OK Button") {
        FadeImage::SetFadeIfAny(true);
        pf::loadScene("levelSelection");
    } else if (n == "skip") {
        skipTutorial();
    } else if (n == "Exit") {
        if (QuitBoard::obj)
            QuitBoard::obj->ShowQuitBoard();
        else
            pf::log::warning("no exit board in this scene");
        GameManager::gamePaused = true;
    }
}

void LoadThisLevel::skipTutorial() {
    VeskLevelParserXML::Dummies_ShowHelp = false;
    // The flags below are set even when there is no game manager to hide things on.
    if (auto gm = KRVUtils::gm.ref(); gm.alive()) {
        if (gm->transparentBg.alive()) gm->transparentBg->setActive(false);
        if (gm->NewUserHelpa.alive()) gm->NewUserHelpa->setActive(false);
    }
    NewUserHelp::CurrenthelpNumber = 100;
    // A step that waits for OK paused play; skipping it must let go. With no
    // steps left to wait for, the move hint comes back too.
    GameManager::gamePaused = false;
    NewUserHelp::helpCount = 0;
}

pf::Vec2 LoadThisLevel::nodeOnScreen() const {
    // Through the camera that draws the node (the map's scrolling one).
    const auto cams = pf::Camera::all();
    // Searches from the end of the camera list and takes the first that sees the node's layer. If
    // none does, press and release both give 0,0 and the pointer's path alone decides.
    for (auto it = cams.rbegin(); it != cams.rend(); ++it) {
        if (!(*it)->seesLayer(gameObject().layer())) continue;
        const pf::Vec3 s = (*it)->worldToScreenPoint(transform().position());
        return {s.x, s.y};
    }
    return {0, 0};
}

bool LoadThisLevel::becameAScroll() const {
    if (!pressed_) return false;
    // A finger's jitter is not a scroll; a few per cent of the screen is.
    const float limit = 0.015f * static_cast<float>(std::max(pf::screenHeight(), 1));
    auto far = [limit](pf::Vec2 a, pf::Vec2 b) { return std::hypot(a.x - b.x, a.y - b.y) > limit; };
    // The second test catches a map that moved by wheel or glide while the pointer was still.
    return far(pressPointer_, pf::input::pointerPosition()) || far(pressNode_, nodeOnScreen());
}

void LoadThisLevel::onPointerUp() {
    // Read before pressed_ is cleared, since without a press becameAScroll returns false and a
    // scroll would open a level.
    const bool scrolled = becameAScroll();
    pressed_ = false;
    if (scrolled) {
        pf::log::debug("the press on level " + std::to_string(CurrentLevelNumber) + " scrolled the map");
        return;
    }
    tapped();
}

void LoadThisLevel::tapped() {
    const int lives = pf::prefs::getInt(CountTimer::kLivesKey, 0);
    pf::log::info(std::string("isLocked::") + yesNo(isLocked) + "::isDisable::" + yesNo(isDisabled) +
                  "::unlockedLvls:::" + std::to_string(unlockedLevel()) +
                  "::lifes::" + std::to_string(lives));
    if (isDisabled || isLocked) return;
    const int state = levelSelectionScript::presentState();
    // Without lives a tap moves the map from state 0 to 5 and opens no level. In other states it
    // falls through to the check below, which ends it.
    if (lives <= 0 && state == 0) {
        auto& map = levelSelectionScript::lvlScrpt;
        map->prevGameState = 0;
        map->presGameState = 5;
        map->gameState(0, 5);
        return;
    }
    if (!VeskLevelParserXML::GameIsReadyToplay || state != 0) return;
    lvlnum = CurrentLevelNumber;
    VeskLevelParserXML::currentLevel = lvlnum;
    // Checks the saved progress as well as isLocked: with 7 levels unlocked, a tap on level 8 ends
    // here.
    if (unlockedLevel() < VeskLevelParserXML::currentLevel) return;
    if (TargetBoard::obj.alive())
        TargetBoard::obj->ShowElements(lvlnum);
    else
        pf::log::warning("level tap: no target board in the scene");
}
