#include "screen_services/onMouseDownFun.h"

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

namespace {
void hideSlider() {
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
T* page(const pf::Ref<T>& p, const char* what) {
    if (p.alive()) return p.get();
    pf::log::warning(std::string("no ") + what + " in this scene");
    return nullptr;
}

PopUpNavigator* pages(const char* row) {
    if (!PopUpNavigator::obj) pf::log::warning(std::string("no level pages for ") + row);
    return PopUpNavigator::obj.get();
}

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
    if (PopUpNavigator::obj)
        PopUpNavigator::obj->takeAttemptLife();
    else if (auto timer = CountTimer::Instance())
        timer->DecreaseLive();
}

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

void restartOrMap() {
    hideSlider();
    // The restart plays the level file's own lists, not the last play's with its boosters.
    auto lists = VeskLevelParserXML::getMyBoardColumnsData(1);
    if (!lists.empty()) TargetBoard::PregameValues = std::move(lists);
    coverAndLoad(pf::prefs::getInt(CountTimer::kLivesKey, 0) < 1 ? "levelSelection" : "InGame");
}
}  // namespace

void onMouseDownFun::awake() { FadeImage::SetFadeIfAny(false); }

void onMouseDownFun::onPointerDown() { dispatch(gameObject().name()); }

void onMouseDownFun::runGame() { GameManager::gamePaused = false; }

void onMouseDownFun::ShowBooster() {
    if (auto* p = boosterPanel()) p->DisplayBooster(clickBtName);
    clickBtName.clear();
}

void onMouseDownFun::callToShowPrevPopup() {
    if (PopUpNavigator::obj) PopUpNavigator::obj->ShowPrevPopup();
}

void onMouseDownFun::dispatch(const std::string& n) {
    if (services.friendsPopupOpen && services.friendsPopupOpen()) return;
    auto& pn = PopUpNavigator::obj;
    if (n == "Menu_Play") {
        RPlayer::PlayClipIfAny(0);
        if (Menu::obj)
            Menu::obj->CloudAnim();
        else
            pf::log::warning("Menu_Play: the older title is not loaded");
    } else if (n == "NextButton") {
        RPlayer::PlayClickIfAny();
        hideSlider();
        if (services.nextClicked) services.nextClicked();
        coverAndLoad("levelSelection");
        interstitial();
    } else if (n == "endgame") {
        EndCLick = true;
        if (pn) pn->OkClicked();
    } else if (n == "keepmoving") {
        PopUpNavigator::isContinuedGame = true;
        if (pn) pn->KeepPlayingClicked();
    } else if (n == "Time_keepmoving") {
        PopUpNavigator::isContinuedGame = true;
        if (pn) pn->TimekeepPlayin();
    } else if (n == "LF_Replay") {
        RPlayer::PlayClickIfAny();
        hideSlider();
        // The replay starts from the level file's own lists, not from the
        // previous play's lists with its boosters placed in them.
        auto lists = VeskLevelParserXML::getMyBoardColumnsData(1);
        if (!lists.empty()) TargetBoard::PregameValues = std::move(lists);
        coverAndLoad(pf::prefs::getInt(CountTimer::kLivesKey, 0) < 1 ? "levelSelection" : "InGame");
        interstitial();
    } else if (n == "LC_Home" || n == "LF_Close") {
        RPlayer::PlayClickIfAny();
        hideSlider();
        coverAndLoad("levelSelection");
        interstitial();
    } else if (n == "TR_Play") {
        RPlayer::PlayClickIfAny();
        hideSlider();
        loadState::loadSceneValue = "InGame";
        coverAndLoad("showLoadingScene");
    } else if (n == "TR_Close") {
        hideSlider();
        RPlayer::PlayClickIfAny();
        if (TargetBoard::obj.alive()) TargetBoard::obj->HideTarget();
        if (levelSelectionScript::lvlScrpt.alive()) levelSelectionScript::lvlScrpt->presGameState = 0;
    } else if (n == "Plus") {
        RPlayer::PlayClickIfAny();
        // The slot is the button's parent: its name is the booster's.
        auto* slot = gameObject().transform().parent();
        if (!slot) {
            pf::log::warning("Plus: the button has no booster slot");
            return;
        }
        clickBtName = slot->gameObject().name();
        if (auto* p = boosterPanel()) p->DisplayBooster(clickBtName);
    } else if (n == "SPClose") {
        RPlayer::PlayClickIfAny();
        if (auto* p = boosterPanel()) p->HideSelectBooster();
    } else if (n == "BPClose") {
        RPlayer::PlayClickIfAny();
        if (auto* p = boosterPanel()) p->HidePanel();
    } else if (n == "BOOSTER_BUY") {
        if (auto* p = boosterPanel()) p->PurchaseBooster();
    } else if (n == "SpinWheelBtn") {
        auto& board = TargetBoard::obj;
        auto map = board.alive() ? board->lvlSelection : pf::Ref<levelSelectionScript>{};
        if (!map.alive()) {
            pf::log::warning("SpinWheelBtn: no map state");
            return;
        }
        if (map->presGameState != 0) return;
        RPlayer::PlayClickIfAny();
        map->prevGameState = 0;
        map->presGameState = 7;
        if (map->transparentBG.alive()) map->transparentBG->setActive(true);
        board->showSpinWheel();
    } else if (n == "spinbtn") {
        RPlayer::PlayClickIfAny();
        pf::log::info("spin clicked");
        if (auto* w = wheel()) w->runSpinWheel(1);
    } else if (n == "spinAgainBuy") {
        pf::log::info("spinAgain clicked::" + std::to_string(StoreManager::SHOWCOINS()));
        RPlayer::PlayClickIfAny();
        // Short of coins the offer is simply not taken: the wheel stays open.
        if (pf::prefs::getInt(Spinit::kSpinCountKey, 0) == 1 &&
            StoreManager::SHOWCOINS() >= Spinit::kSpinPrice)
            if (auto* w = wheel()) w->purchaseSpin();
    } else if (n == "spinFinalCloseBtn") {
        if (auto* w = wheel()) w->closeSpinFinalDisplay();
    } else if (n == "Setting_Btn") {
        if (auto* map = page(LController::obj, "segment map")) map->HidePieces();
        RPlayer::PlayClipIfAny(0);
        if (auto* p = page(SettingPageAnim::obj, "settings page")) p->ShowSettingPage();
    } else if (n == "Setting_Close") {
        if (auto* map = page(LController::obj, "segment map")) map->ShowPieces();
        RPlayer::PlayClickIfAny();
        if (auto* p = page(SettingPageAnim::obj, "settings page")) p->HideSettingPage();
    } else if (n == "Setting_HomeBT") {
        coverAndLoad("Menu");
    } else if (n == "About_Btn") {
        RPlayer::PlayClickIfAny();
        if (auto* p = page(SettingPageAnim::obj, "settings page")) p->HideSettingPage();
        if (auto* p = page(AboutPage::obj, "about page")) p->ShowAboutPage();
    } else if (n == "About_Close") {
        if (auto* map = page(LController::obj, "segment map")) map->ShowPieces();
        if (auto* p = page(AboutPage::obj, "about page")) p->HideAboutPage();
    } else if (n == "Exit") {
        RPlayer::PlayClickIfAny();
        if (auto* board = exitBoard()) board->ShowQuitBoard();
        GameManager::gamePaused = true;
    } else if (n == "HomeBT") {
        if (auto* board = exitBoard()) board->HideQuitBoard();
        GameManager::gamePaused = false;
        // Leaving a level for the title gives the attempt up, as a quit does.
        if (pf::currentSceneName() != "levelSelection") takeAttemptLife();
        coverAndLoad("Menu");
    } else if (n == "Quit_No") {
        GameManager::gamePaused = false;
        if (auto* board = exitBoard()) board->HideQuitBoard();
    } else if (n == "Quit_Yes") {
        if (auto* board = exitBoard()) board->HideQuitBoard();
        GameManager::gamePaused = false;
        if (pf::currentSceneName() == "levelSelection") {
            coverAndLoad("Menu");
        } else {
            coverAndLoad("levelSelection");
            takeAttemptLife();
        }
    } else if (n == "soundOnBtn" || n == "soundOffBtn" || n == "musicOnBtn" || n == "musicOffBtn") {
        static const char* const logs[] = {"onmouseDownFun soundOn CLick", "onmouseDownFun soundOff CLick",
                                           "onmouseDownFun musicOn CLick", "onmouseDownFun musicOff CLick"};
        const bool sound = n[0] == 's';
        const bool on = n.find("On") != std::string::npos;
        pf::log::info(logs[(sound ? 0 : 2) + (on ? 0 : 1)]);
        RPlayer::PlayClickIfAny();
        if (auto* p = pages(n.c_str())) {
            if (sound && on) p->SoundOff();
            if (sound && !on) p->SoundOn();
            if (!sound && on) p->MusicOff();
            if (!sound && !on) p->MusicOn();
            auto onObj = switchObject(sound ? p->sound_on : p->music_on, sound ? "soundOnBtn" : "musicOnBtn");
            auto offObj =
                switchObject(sound ? p->sound_off : p->music_off, sound ? "soundOffBtn" : "musicOffBtn");
            if (on)
                switchSlide(onObj, offObj);
            else
                switchSlide(offObj, onObj);
        }
    } else if (n == "notificationsOnBtn" || n == "notificationsOffBtn" || n == "hintsOnBtn" ||
               n == "hintsOffBtn") {
        RPlayer::PlayClickIfAny();
        const bool hints = n[0] == 'h';
        const bool on = n.find("OnBtn") != std::string::npos;
        pf::prefs::setInt(hints ? "hintsValue" : "notificationValue", on ? 0 : 1);
        const char* onName = hints ? "hintsOnBtn" : "notificationsOnBtn";
        const char* offName = hints ? "hintsOffBtn" : "notificationsOffBtn";
        auto onObj = switchObject({}, onName);
        auto offObj = switchObject({}, offName);
        if (on)
            switchSlide(onObj, offObj);
        else
            switchSlide(offObj, onObj);
    } else if (n == "targetOkBtn") {
        pf::log::info("targetOkBtnClicked");
        RPlayer::PlayClickIfAny();
        if (WinningConditions::obj)
            WinningConditions::obj->callHideHintTarget();
        else
            pf::log::warning("no goal tracker for targetOkBtn");
    } else if (n == "pauseBtn") {
        if (!WinningConditions::obj || WinningConditions::obj->isGameOver) return;
        RPlayer::PlayClickIfAny();
        GameManager::gamePaused = true;
        if (auto* p = pages("pauseBtn")) p->showPauseScreen();
    } else if (n == "pauseRestartBtn" || n == "pauseQuitBtn") {
        RPlayer::PlayClickIfAny();
        if (auto* p = pages(n.c_str())) p->showQuitScreen(n == "pauseQuitBtn" ? 1 : 0);
    } else if (n == "pauseCloseBtn") {
        RPlayer::PlayClickIfAny();
        invoke("runGame", 1);
        if (auto* p = pages("pauseCloseBtn")) p->hidePauseScreen();
    } else if (n == "quitFinalScreenCloseBtn") {
        RPlayer::PlayClickIfAny();
        if (auto* p = pages(n.c_str())) p->hideFinalQuitScreen();
    } else if (n == "quitFinalScreenRetryBtn") {
        RPlayer::PlayClickIfAny();
        takeAttemptLife();
        restartOrMap();
    } else if (n == "quitFinalScreenEndBtn") {
        RPlayer::PlayClickIfAny();
        if (auto* p = pages(n.c_str())) p->endGameClick();
    } else if (n == "pauseOptionsBtn" || n == "helpCloseBtn") {
        RPlayer::PlayClickIfAny();
        if (auto* p = pages(n.c_str())) p->showSettingsScreen(n == "pauseOptionsBtn" ? 1 : 2);
    } else if (n == "optionsBackBtn") {
        RPlayer::PlayClickIfAny();
        if (auto* p = pages(n.c_str())) p->hideSettingsScreen();
    } else if (n == "aboutBtn") {
        RPlayer::PlayClickIfAny();
        if (auto* p = pages(n.c_str())) p->showAboutScreen();
    } else if (n == "aboutBackBtn") {
        RPlayer::PlayClickIfAny();
        if (auto* p = pages(n.c_str())) p->hideAboutScreen();
    } else if (n == "helpBtn") {
        RPlayer::PlayClickIfAny();
        if (auto* p = pages(n.c_str())) p->showHelpScreen();
    } else if (n == "helpNextBtn") {
        auto* p = pages(n.c_str());
        if (!p || p->helpInstructionIndex > 3) return;
        RPlayer::PlayClickIfAny();
        p->helpNext();
    } else if (n == "iSound_On") {
        if (pn) pn->SoundOff();
    } else if (n == "iSound_Off") {
        if (pn) pn->SoundOn();
    } else if (n == "iMusic_On") {
        if (pn) pn->MusicOff();
    } else if (n == "iMusic_Off") {
        if (pn) pn->MusicOn();
    } else if (n == "Boo_Conf_Yes") {
        Extrapack_btns::ConformPurchasesBooster();
    } else if (n == "Boo_Conf_No") {
        Extrapack_btns::ClearPurchases();
        if (BoosterStrip::obj)
            BoosterStrip::obj->HidePurchaseConform();
        else
            pf::log::warning("no power-up strip to close the purchase box of");
    }
}

void onMouseDownFun::resetStatics() {
    clickBtName = std::string{};
    EndCLick = false;
    services = Services{};
}
