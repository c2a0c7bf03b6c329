/*
 * Turns button names into actions by filling two tables, one for the dispatcher of the level
 * scene, title and target board, and one for the map's dispatcher. The handlers look up scene
 * objects at the moment of the press, so the tables can be filled before a scene is open. Calls
 * into other subsystems go through service hooks, tested at the press because wireHooks sets them
 * after this code has run. Handlers share static state that outlives a scene, mainly the pause
 * flag and the target board's starting lists, while the map's open page is tracked by a state
 * number that several rows test first.
 */
#include "app/button_rows.h"

#include "economy/BoosterPanel.h"
#include "economy/BoosterStrip.h"
#include "economy/CountTimer.h"
#include "economy/Extrapack_btns.h"
#include "economy/Spinit.h"
#include "economy/StoreManager.h"
#include "engine/GameManager.h"
#include "front_end/Menu.h"
#include "front_end/loadState.h"
#include "level_map/AboutPage.h"
#include "level_map/LController.h"
#include "level_map/SettingPageAnim.h"
#include "level_map/TargetBoard.h"
#include "level_map/levelSelectionScript.h"
#include "level_screens/PopUpNavigator.h"
#include "level_screens/QuitBoard.h"
#include "levels/VeskLevelParserXML.h"
#include "levels/WinningConditions.h"
#include "platform/log.h"
#include "platform/prefs.h"
#include "platform/tween.h"
#include "screen_services/FadeImage.h"
#include "screen_services/RPlayer.h"
#include "screen_services/UIResolutionSet.h"
#include "screen_services/buttonClickEvents.h"
#include "screen_services/onMouseDownFun.h"

namespace app {
namespace {

// ---- The level scene's dispatcher (also the title, the target board and the segment map) ----

void hideSlider() {
    // The hook is tested at each press because it is filled after the rows are; without one the
    // press simply goes on.
    if (onMouseDownFun::services.hideFriendsStrip) onMouseDownFun::services.hideFriendsStrip();
}
void interstitial() {
    if (onMouseDownFun::services.showInterstitial) onMouseDownFun::services.showInterstitial();
}
// A scene that does not exist is refused before the cover goes up, so the
// screen is never left covered.
void coverAndLoad(const char* scene) {
    if (!pf::sceneExists(scene)) {
        pf::log::error(std::string("scene \"") + scene + "\" does not exist");
        return;
    }
    FadeImage::SetFadeIfAny(true);
    pf::loadScene(scene);
}
// The segment map's pages, each looked up when the press needs it.
template <class T>
T* page(const pf::Current<T>& p, const char* what) {
    // A missing page costs a log line and a null result, so a row can write "if (auto* p =
    // page(...))" and still carry out its other steps.
    if (p.alive()) return p.get();
    pf::log::warning(std::string("no ") + what + " in this scene");
    return nullptr;
}

// The row name serves the log line alone; the lookup is the same for every caller. The result may
// be null and callers must test it.
PopUpNavigator* pages(const char* row) {
    if (!PopUpNavigator::obj) pf::log::warning(std::string("no level pages for ") + row);
    return PopUpNavigator::obj.get();
}

// Tests alive() before get(), so a panel that went away with its scene comes back as null. The
// wheel lookup below follows the same pattern.
BoosterPanel* boosterPanel() {
    if (!BoosterPanel::obj.alive()) pf::log::warning("no booster panel in this scene");
    return BoosterPanel::obj.alive() ? BoosterPanel::obj.get() : nullptr;
}

Spinit* wheel() {
    if (!Spinit::mee.alive()) pf::log::warning("no prize wheel in this scene");
    return Spinit::mee.alive() ? Spinit::mee.get() : nullptr;
}

QuitBoard* exitBoard() {
    if (!QuitBoard::obj) pf::log::warning("no exit board in this scene");
    return QuitBoard::obj.get();
}

// An attempt given up from the level scene costs one life, once per level scene.
void takeAttemptLife() {
    // Where level pages exist the loss goes through them. The timer is the fallback for scenes
    // without pages and loses the life directly.
    if (PopUpNavigator::obj)
        PopUpNavigator::obj->takeAttemptLife();
    else if (auto timer = CountTimer::Instance())
        timer->DecreaseLive();
}

// Tries the field wired in the scene, then a search by name, then a search that includes inactive
// objects, since the hidden half of a switch may be inactive. The result can still be null, which
// switchSlide accepts for either half.
pf::Ref<pf::GameObject> switchObject(const pf::Ref<pf::GameObject>& field, const char* name) {
    if (field) return field;
    auto o = pf::find(name);
    if (!o) o = pf::findIncludingInactive(name);
    if (!o) pf::log::warning(std::string("no switch ") + name);
    return o;
}

// The pressed member of a switch pair slides out, its partner in.
void switchSlide(const pf::Ref<pf::GameObject>& pressed, const pf::Ref<pf::GameObject>& partner) {
    namespace tw = pf::tween;
    // The partner's delay equals the pressed button's slide time: one leaves from 0 to 0.5, the
    // other arrives from 0.5 to 1.0, so they do not cross. Both moves use local coordinates, which
    // mapSlide below does not ask for.
    if (pressed)
        tw::moveTo(pressed).local().x(UIResolutionSet::newPosX(-20)).time(0.5f).ease(pf::Ease::EaseInBack);
    if (partner)
        tw::moveTo(partner)
            .local()
            .x(UIResolutionSet::newPosX(-14))
            .delay(0.5f)
            .time(0.5f)
            .ease(pf::Ease::Spring);
}

// Callers that charge a life must do so before calling this, because the stored number of lives
// decides which scene opens.
void restartOrMap() {
    hideSlider();
    // The restart plays the level file's own lists, not the last play's with its boosters.
    auto lists = VeskLevelParserXML::getMyBoardColumnsData(1);
    // Empty lists mean the level data gave nothing to start from, so the previous lists are kept
    // rather than wiped.
    if (!lists.empty()) TargetBoard::PregameValues = std::move(lists);
    // A missing key reads as 0. With 0 lives the map opens; with 1 or more the level starts again.
    coverAndLoad(pf::prefs::getInt(CountTimer::kLivesKey, 0) < 1 ? "levelSelection" : "InGame");
}

// ---- The map's dispatcher ----

void mapClick() { RPlayer::PlayClickIfAny(); }

// The pressed switch slides out and its partner in.
void mapSlide(const pf::Ref<pf::GameObject>& out, const pf::Ref<pf::GameObject>& in) {
    // Same timing as switchSlide: out during the first 0.5, in during the next 0.5. Either object
    // may be null, and the other still moves.
    if (out) pf::tween::moveTo(out).x(UIResolutionSet::newPosX(-20)).time(0.5f).ease(pf::Ease::EaseInBack);
    if (in)
        pf::tween::moveTo(in).x(UIResolutionSet::newPosX(-14)).delay(0.5f).time(0.5f).ease(pf::Ease::Spring);
}

// Unlike switchObject, this does not go on to search inactive objects. A null result is logged
// here and skipped by mapSlide.
pf::Ref<pf::GameObject> mapObject(const char* name) {
    auto g = pf::find(name);
    if (!g) pf::log::warning(std::string("map button: no object \"") + name + "\"");
    return g;
}

TargetBoard* mapBoard() {
    if (TargetBoard::obj.alive()) return TargetBoard::obj.get();
    pf::log::warning("map button: no target board in the scene");
    return nullptr;
}

// Both fields are set before gameState runs, so code that reads them from the map agrees with the
// arguments. The previous state comes from the row and is not read from the map: aboutBackBtn
// passes 2 and 1 whatever the map held before.
void go(levelSelectionScript& m, int p, int q) {
    m.prevGameState = p;
    m.presGameState = q;
    m.gameState(p, q);
}

}  // namespace

// Must run before the first press is dispatched. No scene object is touched while the tables are
// filled, so start-up can call this before the scenes are registered.
void addButtonRows() {
    // Wiring runs again after a reset, and may run twice: each fill starts from empty tables.
    onMouseDownFun::rows.clear();
    buttonClickEvents::rows.clear();
    // The operations are plain assignments, so a second run replaces them and they need no
    // clearing, unlike the rows.
    onMouseDownFun::operations.resumeBoard = [] { GameManager::gamePaused = false; };
    onMouseDownFun::operations.showBooster = [](const std::string& slot) {
        if (auto* p = boosterPanel()) p->DisplayBooster(slot);
    };
    onMouseDownFun::operations.showPrevPopup = [] {
        if (PopUpNavigator::obj) PopUpNavigator::obj->ShowPrevPopup();
    };
    // A handler receives the pressed button and its name. Rows added in a loop share one handler
    // and use the name to tell their buttons apart.
    auto add = onMouseDownFun::addRow;
    add("Menu_Play", [](onMouseDownFun&, const std::string&) {
        RPlayer::PlayClipIfAny(0);
        if (Menu::obj)
            Menu::obj->CloudAnim();
        else
            pf::log::warning("Menu_Play: the older title is not loaded");
    });
    // nextClicked must come before the load: it sets the flag that makes the map, once open, walk
    // the avatar on from the finished level.
    add("NextButton", [](onMouseDownFun&, const std::string&) {
        RPlayer::PlayClickIfAny();
        hideSlider();
        if (onMouseDownFun::services.nextClicked) onMouseDownFun::services.nextClicked();
        coverAndLoad("levelSelection");
        interstitial();
    });
    // The flag is set whether or not the level pages exist, and before OkClicked, so it already
    // holds while that call runs. The two keep-playing rows below set isContinuedGame in the same
    // order.
    add("endgame", [](onMouseDownFun&, const std::string&) {
        auto& pn = PopUpNavigator::obj;
        onMouseDownFun::EndCLick = true;
        if (pn) pn->OkClicked();
    });
    add("keepmoving", [](onMouseDownFun&, const std::string&) {
        auto& pn = PopUpNavigator::obj;
        PopUpNavigator::isContinuedGame = true;
        if (pn) pn->KeepPlayingClicked();
    });
    add("Time_keepmoving", [](onMouseDownFun&, const std::string&) {
        auto& pn = PopUpNavigator::obj;
        PopUpNavigator::isContinuedGame = true;
        if (pn) pn->TimekeepPlayin();
    });
    add("LF_Replay", [](onMouseDownFun&, const std::string&) {
        RPlayer::PlayClickIfAny();
        hideSlider();
        // The replay starts from the level file's own lists, not from the
        // previous play's lists with its boosters placed in them.
        auto lists = VeskLevelParserXML::getMyBoardColumnsData(1);
        if (!lists.empty()) TargetBoard::PregameValues = std::move(lists);
        // No life is taken by this row; it just reads the count. At 0, or with no stored count,
        // the replay turns into a return to the map.
        coverAndLoad(pf::prefs::getInt(CountTimer::kLivesKey, 0) < 1 ? "levelSelection" : "InGame");
        interstitial();
    });
    for (const char* name : {"LC_Home", "LF_Close"})
        add(name, [](onMouseDownFun&, const std::string&) {
            RPlayer::PlayClickIfAny();
            hideSlider();
            coverAndLoad("levelSelection");
            interstitial();
        });
    // The level is reached through the loading scene, so the name of the target scene has to be in
    // loadSceneValue before that scene opens. PregameValues is left as it stands, where the replay
    // rows put the level file's lists back.
    add("TR_Play", [](onMouseDownFun&, const std::string&) {
        RPlayer::PlayClickIfAny();
        hideSlider();
        loadState::loadSceneValue = "InGame";
        coverAndLoad("showLoadingScene");
    });
    add("TR_Close", [](onMouseDownFun&, const std::string&) {
        hideSlider();
        RPlayer::PlayClickIfAny();
        // The board's booster offer and the dimmer go with it, even mid-tween.
        if (BoosterPanel::obj.alive()) BoosterPanel::obj->closeWithBoard();
        // The board and the map are tested separately, so a scene holding one without the other
        // still gets its half of the closing.
        if (TargetBoard::obj.alive()) {
            TargetBoard::obj->HideTarget();
            TargetBoard::obj->HideBlackImage();
        }
        // State 0 must be restored here: SpinWheelBtn and the map's settings, lives and home rows
        // ignore presses in any other state. It is written directly, without a gameState call, and
        // prevGameState keeps its value.
        if (levelSelectionScript::lvlScrpt.alive()) {
            levelSelectionScript::lvlScrpt->presGameState = 0;
            levelSelectionScript::lvlScrpt->showBackdrop(false);
        }
    });
    add("Plus", [](onMouseDownFun& pressed, const std::string&) {
        RPlayer::PlayClickIfAny();
        // The slot is the button's parent: its name is the booster's.
        auto* slot = pressed.gameObject().transform().parent();
        // A button placed at the top level has no parent, hence no booster name, and the press
        // ends before clickBtName is overwritten.
        if (!slot) {
            pf::log::warning("Plus: the button has no booster slot");
            return;
        }
        // Kept in a static so the name of the chosen booster outlasts this press.
        onMouseDownFun::clickBtName = slot->gameObject().name();
        if (auto* p = boosterPanel()) p->DisplayBooster(onMouseDownFun::clickBtName);
    });
    add("SPClose", [](onMouseDownFun&, const std::string&) {
        RPlayer::PlayClickIfAny();
        if (auto* p = boosterPanel()) p->HideSelectBooster();
    });
    add("BPClose", [](onMouseDownFun&, const std::string&) {
        RPlayer::PlayClickIfAny();
        if (auto* p = boosterPanel()) p->HidePanel();
    });
    add("BOOSTER_BUY", [](onMouseDownFun&, const std::string&) {
        if (auto* p = boosterPanel()) p->PurchaseBooster();
    });
    add("SpinWheelBtn", [](onMouseDownFun&, const std::string&) {
        auto& board = TargetBoard::obj;
        // The map is reached through the board, and a dead board yields an empty reference. The
        // one test below therefore covers both, and board can be used without a further check at
        // the end of the row.
        auto map = board.alive() ? board->lvlSelection : pf::Ref<levelSelectionScript>{};
        if (!map.alive()) {
            pf::log::warning("SpinWheelBtn: no map state");
            return;
        }
        // The wheel opens from state 0 alone, so it cannot come up over another map page. The test
        // stands before the click sound, which keeps an ignored press silent.
        if (map->presGameState != 0) return;
        RPlayer::PlayClickIfAny();
        // The state is written by hand instead of through go(), so gameState does not run; the
        // backdrop and the wheel are shown by the lines that follow.
        map->prevGameState = 0;
        map->presGameState = 7;
        if (map->transparentBG.alive()) map->transparentBG->setActive(true);
        board->showSpinWheel();
    });
    add("spinbtn", [](onMouseDownFun&, const std::string&) {
        RPlayer::PlayClickIfAny();
        pf::log::info("spin clicked");
        if (auto* w = wheel()) w->runSpinWheel(1);
    });
    // Two conditions are checked in order, each with its own log line: the stored spin count must
    // be exactly 1, and the coins must reach kSpinPrice. A balance equal to the price is enough. A
    // missing count reads as 0 and is answered as a free spin still to come. The wheel is looked
    // up after both have passed.
    add("spinAgainBuy", [](onMouseDownFun&, const std::string&) {
        pf::log::info("spinAgain clicked::" + std::to_string(StoreManager::SHOWCOINS()));
        RPlayer::PlayClickIfAny();
        // Short of coins the offer is simply not taken: the wheel stays open, and a line says why.
        if (pf::prefs::getInt(Spinit::kSpinCountKey, 0) != 1)
            pf::log::info("spinAgain: the free spin comes first");
        else if (StoreManager::SHOWCOINS() < Spinit::kSpinPrice)
            pf::log::info("spinAgain: not enough coins");
        else if (auto* w = wheel())
            w->purchaseSpin();
    });
    add("spinFinalCloseBtn", [](onMouseDownFun&, const std::string&) {
        if (auto* w = wheel()) w->closeSpinFinalDisplay();
    });
    // HidePieces here is undone by ShowPieces in Setting_Close, or in About_Close when the player
    // went on to the about page. A new way out of these pages has to show the pieces too.
    add("Setting_Btn", [](onMouseDownFun&, const std::string&) {
        if (auto* map = page(LController::obj, "segment map")) map->HidePieces();
        RPlayer::PlayClipIfAny(0);
        if (auto* p = page(SettingPageAnim::obj, "settings page")) p->ShowSettingPage();
    });
    add("Setting_Close", [](onMouseDownFun&, const std::string&) {
        if (auto* map = page(LController::obj, "segment map")) map->ShowPieces();
        RPlayer::PlayClickIfAny();
        if (auto* p = page(SettingPageAnim::obj, "settings page")) p->HideSettingPage();
    });
    add("Setting_HomeBT", [](onMouseDownFun&, const std::string&) { coverAndLoad("Menu"); });
    // One page replaces the other while the map stays hidden, so ShowPieces is not called here.
    add("About_Btn", [](onMouseDownFun&, const std::string&) {
        RPlayer::PlayClickIfAny();
        if (auto* p = page(SettingPageAnim::obj, "settings page")) p->HideSettingPage();
        if (auto* p = page(AboutPage::obj, "about page")) p->ShowAboutPage();
    });
    add("About_Close", [](onMouseDownFun&, const std::string&) {
        if (auto* map = page(LController::obj, "segment map")) map->ShowPieces();
        if (auto* p = page(AboutPage::obj, "about page")) p->HideAboutPage();
    });
    // The title's friends button: the friends pop-up, or on the desktop its "No Friends found".
    add("more", [](onMouseDownFun&, const std::string&) {
        pf::log::info("more clicked");
        RPlayer::PlayClickIfAny();
        // The hook belongs to the map dispatcher's services and is shared, so the title and the
        // map's connect buttons open the same pop-up.
        if (buttonClickEvents::services.openFriendsPopup)
            buttonClickEvents::services.openFriendsPopup();
        else
            pf::log::warning("title button: no friends service");
    });
    add("Exit", [](onMouseDownFun&, const std::string&) {
        RPlayer::PlayClickIfAny();
        if (auto* board = exitBoard()) board->ShowQuitBoard();
        // The flag is static and would carry over into the next scene. HomeBT, Quit_No and
        // Quit_Yes each clear it, and so must any new button that closes this board.
        GameManager::gamePaused = true;
    });
    add("HomeBT", [](onMouseDownFun&, const std::string&) {
        if (auto* board = exitBoard()) board->HideQuitBoard();
        GameManager::gamePaused = false;
        // Leaving a level for the title gives the attempt up, as a quit does.
        if (pf::currentSceneName() != "levelSelection") takeAttemptLife();
        coverAndLoad("Menu");
    });
    add("Quit_No", [](onMouseDownFun&, const std::string&) {
        GameManager::gamePaused = false;
        if (auto* board = exitBoard()) board->HideQuitBoard();
    });
    add("Quit_Yes", [](onMouseDownFun&, const std::string&) {
        if (auto* board = exitBoard()) board->HideQuitBoard();
        GameManager::gamePaused = false;
        // On the map no attempt is running, so quitting leads to the title and costs nothing. From
        // a level it leads to the map and takes a life.
        if (pf::currentSceneName() == "levelSelection") {
            coverAndLoad("Menu");
        } else {
            coverAndLoad("levelSelection");
            takeAttemptLife();
        }
    });
    // One handler serves four buttons by reading the name: the first letter separates sound from
    // music, and "On" the two halves of a switch. For musicOffBtn, sound and on are both false, so
    // the log index is 2 + 1 = 3, the last line of the table.
    for (const char* name : {"soundOnBtn", "soundOffBtn", "musicOnBtn", "musicOffBtn"})
        add(name, [](onMouseDownFun&, const std::string& n) {
            static const char* const logs[] = {
                "onmouseDownFun soundOn CLick", "onmouseDownFun soundOff CLick",
                "onmouseDownFun musicOn CLick", "onmouseDownFun musicOff CLick"};
            const bool sound = n[0] == 's';
            const bool on = n.find("On") != std::string::npos;
            pf::log::info(logs[(sound ? 0 : 2) + (on ? 0 : 1)]);
            RPlayer::PlayClickIfAny();
            // A button's name tells the current setting, so pressing soundOnBtn turns the sound
            // off. Without level pages neither the setting nor the switch changes.
            if (auto* p = pages(n.c_str())) {
                if (sound && on) p->SoundOff();
                if (sound && !on) p->SoundOn();
                if (!sound && on) p->MusicOff();
                if (!sound && !on) p->MusicOn();
                // The field wired on the pages is preferred, and the object name is the fallback.
                auto onObj =
                    switchObject(sound ? p->sound_on : p->music_on, sound ? "soundOnBtn" : "musicOnBtn");
                auto offObj =
                    switchObject(sound ? p->sound_off : p->music_off, sound ? "soundOffBtn" : "musicOffBtn");
                if (on)
                    switchSlide(onObj, offObj);
                else
                    switchSlide(offObj, onObj);
            }
        });
    // These settings go straight to the store and need no level pages. For hintsOnBtn the first
    // letter picks hintsValue and "OnBtn" picks 0, so the hints go off.
    for (const char* name : {"notificationsOnBtn", "notificationsOffBtn", "hintsOnBtn", "hintsOffBtn"})
        add(name, [](onMouseDownFun&, const std::string& n) {
            RPlayer::PlayClickIfAny();
            const bool hints = n[0] == 'h';
            const bool on = n.find("OnBtn") != std::string::npos;
            pf::prefs::setInt(hints ? "hintsValue" : "notificationValue", on ? 0 : 1);
            const char* onName = hints ? "hintsOnBtn" : "notificationsOnBtn";
            const char* offName = hints ? "hintsOffBtn" : "notificationsOffBtn";
            // An empty reference makes switchObject go straight to the search by name, as no field
            // is passed for these switches.
            auto onObj = switchObject({}, onName);
            auto offObj = switchObject({}, offName);
            if (on)
                switchSlide(onObj, offObj);
            else
                switchSlide(offObj, onObj);
        });
    add("targetOkBtn", [](onMouseDownFun&, const std::string&) {
        pf::log::info("targetOkBtnClicked");
        RPlayer::PlayClickIfAny();
        if (WinningConditions::obj)
            WinningConditions::obj->callHideHintTarget();
        else
            pf::log::warning("no goal tracker for targetOkBtn");
    });
    add("pauseBtn", [](onMouseDownFun&, const std::string&) {
        // Without a goal tracker, or once the game is over, the press is dropped before the sound
        // and the pause flag, so a finished level cannot be paused.
        if (!WinningConditions::obj || WinningConditions::obj->isGameOver) return;
        RPlayer::PlayClickIfAny();
        GameManager::gamePaused = true;
        if (auto* p = pages("pauseBtn")) p->showPauseScreen();
    });
    for (const char* name : {"pauseRestartBtn", "pauseQuitBtn"})
        add(name, [](onMouseDownFun&, const std::string& n) {
            RPlayer::PlayClickIfAny();
            // Both buttons lead to the same screen, and the number tells it which was pressed: 1
            // for quitting, 0 for restarting.
            if (auto* p = pages(n.c_str())) p->showQuitScreen(n == "pauseQuitBtn" ? 1 : 0);
        });
    add("pauseCloseBtn", [](onMouseDownFun& pressed, const std::string&) {
        RPlayer::PlayClickIfAny();
        // This row does not clear gamePaused itself; it passes "runGame" to the pressed button,
        // which is why it needs the button and not just the name.
        pressed.invoke("runGame", 1);
        if (auto* p = pages("pauseCloseBtn")) p->hidePauseScreen();
    });
    add("quitFinalScreenCloseBtn", [](onMouseDownFun&, const std::string& n) {
        RPlayer::PlayClickIfAny();
        if (auto* p = pages(n.c_str())) p->hideFinalQuitScreen();
    });
    add("quitFinalScreenRetryBtn", [](onMouseDownFun&, const std::string&) {
        RPlayer::PlayClickIfAny();
        // The life goes first because restartOrMap then reads the lives: if the stored count has
        // dropped to 0, the player lands on the map instead of back in the level.
        takeAttemptLife();
        restartOrMap();
    });
    add("quitFinalScreenEndBtn", [](onMouseDownFun&, const std::string& n) {
        RPlayer::PlayClickIfAny();
        if (auto* p = pages(n.c_str())) p->endGameClick();
    });
    for (const char* name : {"pauseOptionsBtn", "helpCloseBtn"})
        add(name, [](onMouseDownFun&, const std::string& n) {
            RPlayer::PlayClickIfAny();
            // The argument tells the settings screen where the player comes from: 1 from the pause
            // screen, 2 on the way back from help.
            if (auto* p = pages(n.c_str())) p->showSettingsScreen(n == "pauseOptionsBtn" ? 1 : 2);
        });
    add("optionsBackBtn", [](onMouseDownFun&, const std::string& n) {
        RPlayer::PlayClickIfAny();
        if (auto* p = pages(n.c_str())) p->hideSettingsScreen();
    });
    add("aboutBtn", [](onMouseDownFun&, const std::string& n) {
        RPlayer::PlayClickIfAny();
        if (auto* p = pages(n.c_str())) p->showAboutScreen();
    });
    add("aboutBackBtn", [](onMouseDownFun&, const std::string& n) {
        RPlayer::PlayClickIfAny();
        if (auto* p = pages(n.c_str())) p->hideAboutScreen();
    });
    add("helpBtn", [](onMouseDownFun&, const std::string& n) {
        RPlayer::PlayClickIfAny();
        if (auto* p = pages(n.c_str())) p->showHelpScreen();
    });
    add("helpNextBtn", [](onMouseDownFun&, const std::string& n) {
        auto* p = pages(n.c_str());
        // An index of 3 still moves on, while 4 or more is ignored without a click sound. The null
        // test comes first because the index is read through p.
        if (!p || p->helpInstructionIndex > 3) return;
        RPlayer::PlayClickIfAny();
        p->helpNext();
    });
    // As with the switches above, the name gives the current state and the press reverses it.
    // These four rows change the setting without sliding any buttons.
    add("iSound_On", [](onMouseDownFun&, const std::string&) {
        auto& pn = PopUpNavigator::obj;
        if (pn) pn->SoundOff();
    });
    add("iSound_Off", [](onMouseDownFun&, const std::string&) {
        auto& pn = PopUpNavigator::obj;
        if (pn) pn->SoundOn();
    });
    add("iMusic_On", [](onMouseDownFun&, const std::string&) {
        auto& pn = PopUpNavigator::obj;
        if (pn) pn->MusicOff();
    });
    add("iMusic_Off", [](onMouseDownFun&, const std::string&) {
        auto& pn = PopUpNavigator::obj;
        if (pn) pn->MusicOn();
    });
    add("Boo_Conf_Yes",
        [](onMouseDownFun&, const std::string&) { Extrapack_btns::ConformPurchasesBooster(); });
    // The pending purchase is dropped before the box is closed, so it is cleared even when there
    // is no strip to close.
    add("Boo_Conf_No", [](onMouseDownFun&, const std::string&) {
        Extrapack_btns::ClearPurchases();
        if (BoosterStrip::obj)
            BoosterStrip::obj->HidePurchaseConform();
        else
            pf::log::warning("no power-up strip to close the purchase box of");
    });

    // Buttons that are drawn but have nothing to do here answer with a line that says why.
    auto inert = [](const char* why) {
        // The text is captured as a pointer, which stays valid for as long as the row exists
        // because the callers pass string literals. The button's name is added at the press,
        // giving for example "FB_BT: no friends service on the desktop".
        return [why](onMouseDownFun&, const std::string& name) { pf::log::info(name + ": " + why); };
    };
    for (const char* name : {"LF_FB", "FB_Share", "FB_BT", "fConnectBtn"})
        add(name, inert("no friends service on the desktop"));
    for (const char* name : {"SoundBtn", "MuteBtn", "NotificationBtn", "HintsBtn", "FbshareBtn", "Hellp"})
        add(name, inert("shown on the segment map's settings page only"));

    // The map script sits on the camera object. No camera, or a camera without the script, leaves
    // the caller with an empty reference, which it must test.
    buttonClickEvents::findMap = []() -> pf::Ref<levelSelectionScript> {
        auto cam = pf::find("Main Camera");
        return cam ? cam->getComponent<levelSelectionScript>() : pf::Ref<levelSelectionScript>{};
    };
    buttonClickEvents::mapAlive = [] { return buttonClickEvents::lvl.alive(); };
    // Map handlers take the map by reference and do not test it, so a row may run only while the
    // map is alive.
    auto addMap = buttonClickEvents::addRow;
    addMap("settingsBtn", [](levelSelectionScript& m) {
        // Pages open from state 0 alone, so a button still visible behind an open page does
        // nothing. livesStrip, freeLivesStrip and homeBtn carry the same test, placed before the
        // sound so that an ignored press is silent.
        if (m.presGameState != 0) return;
        mapClick();
        pf::log::info("settingsBtnClicked");
        go(m, 0, 1);
    });
    // Several names, this one among them, also stand in the other table with a different action.
    // The tables are separate, so changing a row here leaves the level scene's button as it is.
    addMap("optionsBackBtn", [](levelSelectionScript& m) {
        pf::log::info("closeBtnClicked");
        mapClick();
        go(m, 1, 0);
    });
    addMap("aboutBtn", [](levelSelectionScript& m) {
        pf::log::info("about button clicked");
        mapClick();
        go(m, 1, 2);
    });
    addMap("aboutBackBtn", [](levelSelectionScript& m) {
        mapClick();
        go(m, 2, 1);
    });
    // The setting is changed through the target board here, where the level scene uses its pages.
    // The switch slides even when the board is missing and the setting could not be changed.
    addMap("soundOffBtn", [](levelSelectionScript& m) {
        pf::log::info("soundOffBtn clicked");
        mapClick();
        if (auto* b = mapBoard()) b->SoundOn();
        mapSlide(m.sound_off, m.sound_on);
    });
    addMap("soundOnBtn", [](levelSelectionScript& m) {
        pf::log::info("soundOnBtn clicked");
        mapClick();
        if (auto* b = mapBoard()) b->SoundOff();
        mapSlide(m.sound_on, m.sound_off);
    });
    addMap("musicOffBtn", [](levelSelectionScript& m) {
        pf::log::info("musicOffBtn clicked");
        mapClick();
        if (auto* b = mapBoard()) b->MusicOn();
        mapSlide(m.music_off, m.music_on);
    });
    addMap("musicOnBtn", [](levelSelectionScript& m) {
        pf::log::info("musicOnBtn clicked");
        mapClick();
        if (auto* b = mapBoard()) b->MusicOff();
        mapSlide(m.music_on, m.music_off);
    });
    addMap("notificationsOnBtn", [](levelSelectionScript&) {
        pf::log::info("notificationsOnBtn clicked");
        mapClick();
        // The same key and values as in the level scene's row, 0 for off and 1 for on, so both
        // places share one setting.
        pf::prefs::setInt("notificationValue", 0);
        mapSlide(mapObject("notificationsOnBtn"), mapObject("notificationsOffBtn"));
    });
    addMap("notificationsOffBtn", [](levelSelectionScript&) {
        pf::log::info("notificationsOffBtn clicked");
        mapClick();
        pf::prefs::setInt("notificationValue", 1);
        mapSlide(mapObject("notificationsOffBtn"), mapObject("notificationsOnBtn"));
    });
    addMap("hintsOffBtn", [](levelSelectionScript&) {
        pf::log::info("hintsOffBtn clicked");
        mapClick();
        pf::prefs::setInt("hintsValue", 1);
        mapSlide(mapObject("hintsOffBtn"), mapObject("hintsOnBtn"));
    });
    addMap("hintsOnBtn", [](levelSelectionScript&) {
        pf::log::info("hintsOnBtn clicked");
        mapClick();
        pf::prefs::setInt("hintsValue", 0);
        mapSlide(mapObject("hintsOnBtn"), mapObject("hintsOffBtn"));
    });
    addMap("helpBtn", [](levelSelectionScript& m) {
        pf::log::info("helpBtn clicked");
        mapClick();
        // Help is entered from settings, 1 to 7, and helpCloseBtn goes back from 7 to 1.
        // SpinWheelBtn also puts 7 into presGameState, so that number alone does not tell help
        // from the wheel.
        go(m, 1, 7);
    });
    addMap("livesStrip", [](levelSelectionScript& m) {
        if (m.presGameState != 0) return;
        mapClick();
        // State 5 is left through getMoreLivesCloseBtn, which passes 5 and 0. The free-lives page
        // does the same with 6, so the numbers in an opening row and its closing row must match.
        go(m, 0, 5);
    });
    addMap("freeLivesStrip", [](levelSelectionScript& m) {
        if (m.presGameState != 0) return;
        mapClick();
        go(m, 0, 6);
    });
    addMap("getMoreLivesCloseBtn", [](levelSelectionScript& m) {
        pf::log::info("getMoreLivesCloseBtn clicked");
        mapClick();
        go(m, 5, 0);
    });
    addMap("purchaseLivesStrip", [](levelSelectionScript&) { pf::log::info("purchaseLivesStrip clicked"); });
    addMap("getMoreLivesConnectBtn", [](levelSelectionScript&) {
        pf::log::info("getMoreLivesConnectBtn clicked");
        mapClick();
        // The map state is not changed, so the lives page is still the current one behind the
        // friends pop-up.
        if (buttonClickEvents::services.openFriendsPopup)
            buttonClickEvents::services.openFriendsPopup();
        else
            pf::log::warning("map button: no friends service");
    });
    addMap("freeLivesCloseBtn", [](levelSelectionScript& m) {
        pf::log::info("freeLivesCloseBtn clicked");
        mapClick();
        go(m, 6, 0);
    });
    // As the get-more-lives page's friends button: the friends pop-up, or the line that says
    // there are no friends to ask.
    addMap("freeLivesConnectBtn", [](levelSelectionScript&) {
        pf::log::info("freeLivesConnectBtn clicked");
        mapClick();
        if (buttonClickEvents::services.openFriendsPopup)
            buttonClickEvents::services.openFriendsPopup();
        else
            pf::log::warning("map button: no friends service");
    });
    addMap("homeBtn", [](levelSelectionScript& m) {
        if (m.presGameState != 0) return;
        pf::log::info("homeBtnClicked clicked");
        mapClick();
        pf::loadScene("mainMenu");
    });
    addMap("helpNextBtn", [](levelSelectionScript& m) {
        // Same limit as in the level scene: index 3 still advances and 4 does not. The index lives
        // on the map script here, so the two help pages count separately.
        if (m.helpInstructionIndex > 3) return;
        pf::log::info("helpNextBtn clicked");
        mapClick();
        m.helpNext();
    });
    addMap("helpCloseBtn", [](levelSelectionScript& m) {
        pf::log::info("helpCloseBtn clicked");
        mapClick();
        go(m, 7, 1);
    });
}

}  // namespace app
