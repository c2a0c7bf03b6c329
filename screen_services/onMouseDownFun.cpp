#include "screen_services/onMouseDownFun.h"

#include "economy/CountTimer.h"
#include "engine/GameManager.h"
#include "front_end/loadState.h"
#include "level_map/AboutPage.h"
#include "level_map/LController.h"
#include "level_map/SettingPageAnim.h"
#include "level_map/TargetBoard.h"
#include "level_map/levelSelectionScript.h"
#include "level_screens/PopUpNavigator.h"
#include "levels/VeskLevelParserXML.h"
#include "platform/log.h"
#include "platform/prefs.h"
#include "screen_services/FadeImage.h"
#include "screen_services/RPlayer.h"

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

}  // namespace

void onMouseDownFun::awake() { FadeImage::SetFadeIfAny(false); }

void onMouseDownFun::onPointerDown() { dispatch(gameObject().name()); }

void onMouseDownFun::runGame() { GameManager::gamePaused = false; }

void onMouseDownFun::callToShowPrevPopup() {
    if (PopUpNavigator::obj) PopUpNavigator::obj->ShowPrevPopup();
}

void onMouseDownFun::dispatch(const std::string& n) {
    if (services.friendsPopupOpen && services.friendsPopupOpen()) return;
    auto& pn = PopUpNavigator::obj;
    if (n == "NextButton") {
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
    } else if (n == "iSound_On") {
        if (pn) pn->SoundOff();
    } else if (n == "iSound_Off") {
        if (pn) pn->SoundOn();
    } else if (n == "iMusic_On") {
        if (pn) pn->MusicOff();
    } else if (n == "iMusic_Off") {
        if (pn) pn->MusicOn();
    }
}

void onMouseDownFun::resetStatics() {
    clickBtName = std::string{};
    EndCLick = false;
    services = Services{};
}
