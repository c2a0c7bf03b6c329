#include "level_map/LoadThisLevel.h"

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
#include "platform/log.h"
#include "platform/prefs.h"
#include "platform/tween.h"
#include "screen_services/FadeImage.h"

namespace {
int unlockedLevel() { return pf::prefs::getInt(StoreManager::levelsUnlockedStr, 1); }
const char* yesNo(bool b) { return b ? "True" : "False"; }
}  // namespace

void LoadThisLevel::resetStatics() { lvlnum = 0; }

void LoadThisLevel::awake() { FadeImage::SetFadeIfAny(false); }

void LoadThisLevel::start() {
    bar::barDisplay = 0;
    if (!pf::prefs::hasKey(StoreManager::levelsUnlockedStr))
        pf::prefs::setInt(StoreManager::levelsUnlockedStr, 1);
    if (pf::currentSceneName() == "levelSelection") starSetup();
}

void LoadThisLevel::starSetup() {
    const std::string stars = pf::prefs::getString(StoreManager::levelstarsStr, "");
    for (const auto& s : {star1, star2, star3})
        if (s) pf::tween::fadeTo(s).alpha(0.3f).time(0.1f);
    const int i = CurrentLevelNumber - 1;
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
    if (unlockedLevel() >= CurrentLevelNumber && lvlLock.alive()) lvlLock->setActive(false);
}

void LoadThisLevel::onPointerDown() {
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
    if (auto gm = KRVUtils::gm; gm.alive()) {
        if (gm->transparentBg.alive()) gm->transparentBg->setActive(false);
        if (gm->NewUserHelpa.alive()) gm->NewUserHelpa->setActive(false);
    }
    NewUserHelp::CurrenthelpNumber = 100;
    // A step that waits for OK paused play; skipping it must let go. With no
    // steps left to wait for, the move hint comes back too.
    GameManager::gamePaused = false;
    NewUserHelp::helpCount = 0;
}

void LoadThisLevel::onPointerUp() { tapped(); }

void LoadThisLevel::tapped() {
    const int lives = pf::prefs::getInt(CountTimer::kLivesKey, 0);
    pf::log::info(std::string("isLocked::") + yesNo(isLocked) + "::isDisable::" + yesNo(isDisabled) +
                  "::unlockedLvls:::" + std::to_string(unlockedLevel()) +
                  "::lifes::" + std::to_string(lives));
    if (isDisabled || isLocked) return;
    const int state = levelSelectionScript::presentState();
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
    if (unlockedLevel() < VeskLevelParserXML::currentLevel) return;
    if (TargetBoard::obj.alive())
        TargetBoard::obj->ShowElements(lvlnum);
    else
        pf::log::warning("level tap: no target board in the scene");
}
