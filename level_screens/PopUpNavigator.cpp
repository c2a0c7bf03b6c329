/*
 * Sets up the level scene's page controller and holds the operations its pages share: hiding
 * pages, re-opening an earlier one, the sound and music switches, and the endless pulse. The
 * creation step clears the star bar, fades texts and stars out and schedules two placement steps;
 * the start step then brings in the pause button and panel and starts the pulse. Delayed steps and
 * re-opened pages are run by method name through invoke, so those strings must match the names
 * registered in the class's PF_METHODS list. The dimmers' active state is shared: the tutorial's
 * visibility is worked out from it, so it is recomputed after a dimmer changes.
 */
#include "level_screens/PopUpNavigator.h"

#include "economy/StoreManager.h"
#include "engine/AudioPlayer.h"
#include "engine/GameManager.h"
#include "level_screens/LevelPages.h"
#include "level_screens/PageMoves.h"
#include "level_screens/QuitBoard.h"
#include "level_screens/bar.h"
#include "levels/VeskLevelParserXML.h"
#include "platform/log.h"
#include "platform/prefs.h"
#include "platform/render.h"
#include "platform/tween.h"
#include "screen_services/FadeImage.h"
#include "screen_services/RPlayer.h"
#include "screen_services/SETTINGUTILS.h"
#include "screen_services/UIResolutionSet.h"

using pf::Ease;
using pf::GameObject;
using pf::Ref;
namespace tw = pf::tween;
using pagemoves::findAny;

namespace {
void setActive(const Ref<GameObject>& o, bool on) {
    if (o) o->setActive(on);
}
// Takes the raw pointer that parent() gives, so an object without a parent is simply skipped.
void setActive(GameObject* o, bool on) {
    if (o) o->setActive(on);
}
}  // namespace

// The map's choice wins when that service is set; otherwise the level parser's static current
// level is used.
int PopUpNavigator::currentLevelNo() {
    if (services.chosenLevel) return services.chosenLevel();
    return VeskLevelParserXML::currentLevel;
}

// Tries this controller's service, then the store's, then the level file; 0 means that none of
// them knows the count, so callers must not take it as a real number of levels.
int PopUpNavigator::levelCount() {
    if (services.levelCount) return services.levelCount();
    if (StoreManager::services.levelCount) return StoreManager::services.levelCount();
    return VeskLevelParserXML::xmlDoc.totalLevelsCount().value_or(0);
}

void PopUpNavigator::setText(const Ref<GameObject>& o, const std::string& text) {
    if (!o) return;
    if (auto t = o->getComponent<pf::TextLabel>()) t->text = text;
}

// The goal tracker fills the holder with copies of board art and plain
// texts, drawn with the board; a page that shows the list lifts them into its
// own layer, or the page's backdrop hides them.
void PopUpNavigator::seatGoalList(pf::Vec3 localPosition) {
    if (!levelEndTargetHolder) return;
    levelEndTargetHolder->transform().setLocalPosition(localPosition);
    for (auto& r : levelEndTargetHolder->getComponentsInChildren<pf::Renderer>(true)) {
        r->sortingLayer = levelpages::kSortingLayer;
        r->sortingOrder = levelpages::kGoalListOrder;
        // Over the pause page, whose camera draws after the board's.
        r->gameObject().setLayer(levelpages::kPagesLayer);
    }
}

// Coming back into sight puts the whole subtree on layer 0, not on the layer each object had
// before. An object that belongs on another layer would lose it here.
void PopUpNavigator::setInSight(const std::vector<pf::Ref<pf::GameObject>>& objects, bool inSight) {
    const int layer = inSight ? 0 : levelpages::kOutOfSightLayer;
    // The lambda receives itself as an argument because it has no name to recurse by.
    auto put = [layer](pf::GameObject& g, auto& self) -> void {
        g.setLayer(layer);
        for (int i = 0; i < g.childCount(); ++i) self(*g.child(i), self);
    };
    for (const auto& o : objects)
        if (o) put(*o, put);
}

// Reads the dimmers as they are at the call, so change them first and call this afterwards.
// Several pages can overlap: with the pause dimmer closed but blackbg still active, the tutorial
// stays out of sight.
void PopUpNavigator::updateTutorialSight() {
    auto open = [](const pf::Ref<pf::GameObject>& g) { return g && g->activeSelf(); };
    const bool exitBoard = QuitBoard::obj && QuitBoard::obj->gameObject().activeSelf();
    setInSight(tutorialLayer,
               !open(pauseTransparentBG) && !open(blackbg) && levelEndState == 0 && !exitBoard);
}

// Keeps the last two openers. Recording A and then B leaves A in prevPop2, the one ShowPrevPopup
// re-opens; recording B again makes both equal, and nothing is re-opened. The string must be an
// opener's registered method name, since it is later passed to invoke.
void PopUpNavigator::record(const char* opener) {
    prevPop2 = prevPop1;
    prevPop1 = opener;
}

void PopUpNavigator::awake() {
    setText(LEVELNO, "Level " + std::to_string(currentLevelNo()));
    if (auto panel = pf::find("GameManagerPanel")) ap = panel->getComponent<AudioPlayer>();
    pf::log::info("i aM FIRST");
    pf::setCurrent(obj, *this);
    // A new attempt starts with an empty star bar, whatever the last scene left.
    bar::barDisplay = 0;
    bar::StarCount = 0;
    bar::gemscore = 0;
    bar::scalevalue = 0;
    hideNoMovesPop();
    hideNoTimePop();
    HideLevelFail();
    if (auto msg = findAny("messageTxt"))
        setText(msg, std::to_string(pf::prefs::getInt(StoreManager::KEY_COINS, 0)));
    // Has to follow the lookup of ap above: with ap still null, a saved "off" would not reach the
    // audio player.
    setSounds();
    levelEndState = 0;
    for (auto* o : {&Yours_score_tittle, &Yours_score, &Best_score_tittle, &Best_score})
        if (*o) tw::fadeTo(*o).alpha(0).time(0.01f);
    for (auto* o : {&star1, &star2, &star3})
        if (*o) tw::fadeTo(*o).alpha(0).time(0.001f);
    for (const char* n : {"quitTxt", "minusOneTxt"})
        if (auto o = findAny(n)) tw::fadeTo(o).alpha(0).time(0.001f);
    for (const char* n :
         {"itsATxt", "presentationTxt", "copyRightText1", "quorelLink", "developerStr", "designerStr"})
        if (auto o = findAny(n)) tw::fadeTo(o).alpha(0).time(0.01f);
    FadeImage::SetFadeIfAny(false);
    setActive(Booster_Popup, false);
    // The no-more-moves banner hides by its scale.
    if (auto shuffle = findAny("ShuffleAnimation")) shuffle->transform().setLocalScale({0, 0, 0});
    setActive(boosterunlock, false);
    // Despite the order here, initScaleValue runs first, at 0.11 s, and this one at 0.2 s.
    invoke("resetInitialValues", 0.2f);
    invoke("initScaleValue", 0.11f);
}

void PopUpNavigator::start() {
    setText(findAny("lvlNumber"), "Level " + std::to_string(currentLevelNo()));
    invoke("playButtonAnim1", 1.5f);
    const float M = UIResolutionSet::Multiplier;
    if (auto pause = findAny("pauseBtn")) {
        // Left of centre under the board: the power-up strip and the pets take the corners.
        tw::moveTo(pause).local().x(-4.5f * M).time(0.4f).ease(Ease::Spring);
        tw::scaleTo(pause).xy(3.8f * M, 3.8f * M).time(0.4f).ease(Ease::Spring);
    }
    if (panelBackGround) {
        tw::moveTo(panelBackGround).local().x(6.6f * M).time(0.4f).ease(Ease::Spring);
        tw::scaleTo(panelBackGround).x(4 * M).time(0.4f).ease(Ease::Spring);
    }
}

// Closes both continue offers, since it hides the out-of-time page first.
void PopUpNavigator::hideNoMovesPop() {
    hideNoTimePop();
    // The field points at a child of the page; switching its parent takes the whole page away.
    if (endgame) setActive(endgame->parent(), false);
    setActive(blackbg, false);
    updateTutorialSight();
}

void PopUpNavigator::hideNoTimePop() {
    if (Quit) setActive(Quit->parent(), false);
    setActive(blackbg, false);
    updateTutorialSight();
}

void PopUpNavigator::HideLevelFail() { setActive(blackbg, false); }

void PopUpNavigator::HideAllPages() {
    hideNoMovesPop();
    HideLevelFail();
    hideNoTimePop();
    // Hiding the pages this way also lifts the pause, so a caller that needs the game held must
    // set the flag again afterwards.
    GameManager::gamePaused = false;
    setActive(blackbg, false);
}

void PopUpNavigator::ShowPrevPopup() {
    if (prevPop2.empty() || prevPop2 == prevPop1) return;
    pf::log::info(prevPop1 + ":=prev popup shp:=" + prevPop2);
    HideAllPages();
    // HideAllPages has just switched the backdrop off, so it is turned on again only after that
    // call.
    setActive(blackbg, true);
    invoke(prevPop2, 0);
}

// ---- Sound and music switches ----

void PopUpNavigator::SoundOff() {
    if (ap) ap->enableSoundFX = false;
    SETTINGUTILS::sound = false;
    SETTINGUTILS::saveSoundKey();
    if (RPlayer::obj) RPlayer::obj->DisableSounds();
}

void PopUpNavigator::SoundOn() {
    if (ap) ap->enableSoundFX = true;
    SETTINGUTILS::sound = true;
    SETTINGUTILS::saveSoundKey();
    if (RPlayer::obj) RPlayer::obj->EnableSounds();
}

// The setting is stored even when there is no audio player, so the choice is kept for later.
void PopUpNavigator::MusicOff() {
    if (ap) {
        if (ap->bgmPlayer.alive()) ap->bgmPlayer->pause();
        ap->enableMusic = false;
    }
    SETTINGUTILS::music = false;
    SETTINGUTILS::saveMusicKey();
}

void PopUpNavigator::MusicOn() {
    if (ap) {
        // Playback starts only if a clip has been assigned.
        if (ap->bgmPlayer.alive() && !ap->bgmPlayer->clip.empty()) ap->bgmPlayer->play();
        ap->enableMusic = true;
    }
    SETTINGUTILS::music = true;
    SETTINGUTILS::saveMusicKey();
}

// Only a saved "off" is acted on; "on" leaves the players as they already are.
void PopUpNavigator::setSounds() {
    SETTINGUTILS::GetSaved_SoundStatus();
    if (!SETTINGUTILS::sound) SoundOff();
    SETTINGUTILS::GetSaved_MusicStatus();
    if (!SETTINGUTILS::music) MusicOff();
}

// ---- Timed set-up and the pulse ----

void PopUpNavigator::initScaleValue() {
    // Narrows the width only; the height keeps its scale.
    auto narrow = [](const Ref<GameObject>& o, float x) {
        if (o) tw::scaleTo(o).x(x).time(0.1f).ease(Ease::Linear);
    };
    narrow(Yours_score_tittle, 0.5f);
    narrow(Yours_score, 0.5f);
    narrow(Best_score_tittle, 0.4f);
    narrow(Best_score, 0.4f);
    for (const char* n : {"quitTxt", "minusOneTxt", "itsATxt", "presentationTxt"}) narrow(findAny(n), 0.5f);
    narrow(findAny("copyRightText1"), 0.4f);
    for (const char* n : {"quorelLink", "developerStr", "designerStr"}) narrow(findAny(n), 0.5f);
}

void PopUpNavigator::resetInitialValues() {
    // The pages' frame is their holder's local space.
    auto place = [](const Ref<GameObject>& s, float x) {
        // Sets x alone, so the stars keep their own height and depth.
        if (s) s->transform().setLocalPositionX(x);
    };
    place(star1, -4.601643f);
    place(star2, 0);
    place(star3, 4.503146f);
}

namespace {
// One half of the pulse. The two hearts of a pair turn by opposite angles, and the next half is
// due after 0.5 s, before these 0.7 s tweens have run out.
void pulse(PopUpNavigator& p, float replayX, float a) {
    if (p.Replay_button) tw::scaleTo(p.Replay_button).x(replayX).time(0.7f).ease(Ease::Linear);
    auto turn = [](std::string_view n, float z) {
        // Uses findAny rather than the warning lookup, which would log a missing heart on every
        // pulse.
        if (auto o = findAny(n)) tw::rotateTo(o).z(z).time(0.7f).ease(Ease::Linear);
    };
    turn("quitFinalScreenHeartBreak1", a);
    turn("quitFinalScreenHeartBreak2", -a);
    if (p.levelEndState == 2) {
        turn("heartBreak1", a);
        turn("heartBreak2", -a);
    }
}
}  // namespace

// The two halves schedule each other, so one call keeps the pulse going every 0.5 s.
void PopUpNavigator::playButtonAnim1() {
    pulse(*this, 3.5f, 2);
    invoke("playButtonAnim2", 0.5f);
}

void PopUpNavigator::playButtonAnim2() {
    pulse(*this, 3.13f, -8);
    invoke("playButtonAnim1", 0.5f);
}

// Invoked by name from endGameClick after 0.7 s, when the confirmation's last tween (0.4 s delay
// plus 0.3 s) is due to end.
void PopUpNavigator::callLevelFailedScreen() {
    if (obj) obj->ShowLevelFail();
}

void PopUpNavigator::ShowBoosterPopUp() { pf::log::info("show booster popup"); }

// Also drops the installed services, so they must be set again after this call; until then the
// level number comes from the parser.
void PopUpNavigator::resetStatics() {
    obj = {};
    prevPop1 = std::string{};
    prevPop2 = std::string{};
    isContinuedGame = false;
    services = Services{};
}
