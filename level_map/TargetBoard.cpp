/*
 * Runs the pre-level board of the map. awake prepares the looks and the booster slots;
 * ShowElements then has OpenLevel read the level, and only on success marks the map as covered,
 * starts the entrance tweens and fills in number, target and stars. While the board lives, update
 * keeps booster counts and chosen marks in step with the store. The level data stays in statics
 * that outlive the board object, and the delayed steps are invoked by method name, so those names
 * must match the PF_METHODS list.
 */
#include "level_map/TargetBoard.h"

#include <string>

#include "economy/ExtraPack.h"
#include "economy/Extrapack_btns.h"
#include "economy/Spinit.h"
#include "economy/StoreManager.h"
#include "level_map/LController.h"
#include "level_map/PageTweens.h"
#include "level_map/levelSelectionScript.h"
#include "levels/VeskLevelParserXML.h"
#include "platform/log.h"
#include "platform/prefs.h"
#include "platform/render.h"
#include "platform/tween.h"
#include "screen_services/RPlayer.h"
#include "screen_services/SETTINGUTILS.h"
#include "screen_services/UIResolutionSet.h"

namespace {

using pagetweens::Prop;
using pagetweens::Step;
using pf::Ease;

// A missing object is logged here, while setText passes over one silently, so a slot left unwired
// in the scene shows up in the log.
void show(const pf::Ref<pf::GameObject>& g, bool on) {
    if (g.alive())
        g->setActive(on);
    else
        pf::log::warning("target board: a slot object is missing");
}

void setText(const pf::Ref<pf::GameObject>& g, const std::string& text) {
    if (!g) return;
    if (auto t = g->getComponent<pf::TextLabel>()) t->text = text;
}

// With nothing saved yet the first level counts as unlocked.
int unlockedLevel() { return pf::prefs::getInt(StoreManager::levelsUnlockedStr, 1); }

// For objects held in a field: the step's name is left empty because apply never looks at it.
void tw(const pf::Ref<pf::GameObject>& g, Step s) { pagetweens::apply(g, s); }

}  // namespace

void TargetBoard::resetStatics() {
    PregameValues.clear();
    LevelNo = 0;
    obj.reset();
    lvlSelection.reset();
    services = {};
}

// Run before each read, so that no target, armed power-up or free swap is carried over from the
// level opened before.
void TargetBoard::Resettarget() {
    VeskLevelParserXML::currentLevelVo.resetTarget();
    ExtraPack::Switchfreely = false;
    Extrapack_btns::selectedPowerIs = "None";
}

// The reader is not handed the number: no reaches only LevelNo and the log here, so the level must
// already have been chosen by the caller. Empty lists are the sign of a failed read.
bool TargetBoard::OpenLevel(int no) {
    pf::log::info("ShowElements:::" + std::to_string(no));
    Resettarget();
    LevelNo = no;
    pf::log::info(" boster 1 ?  " + std::to_string(StoreManager::GET_BOOSTER1_SELECTED()));
    PregameValues = VeskLevelParserXML::getMyBoardColumnsData(1);
    pf::log::info("Score:=" + std::to_string(VeskLevelParserXML::currentLevelVo.score));
    return !PregameValues.empty();
}

void TargetBoard::awake() {
    pf::setCurrent(obj, *this);
    if (auto coins = pf::find("totalcoins"))
        setText(coins, std::to_string(pf::prefs::getInt(StoreManager::KEY_COINS, 0)));
    // Cleared first, so a scene without a "Main Camera" does not keep the map state of an earlier
    // scene.
    lvlSelection.reset();
    if (auto cam = pf::find("Main Camera")) lvlSelection = cam->getComponent<levelSelectionScript>();
    boosterInit();
    // Looks: the dimmer hidden, four texts faded out, then narrowed.
    if (BlackImage.alive()) {
        BlackImage->setActive(false);
        pf::tween::fadeTo(BlackImage).alpha(0);
    }
    for (const auto& g : {target_Score, SelectBoosters}) tw(g, {"", Prop::Fade, 0, 0, 0, 0.01f});
    pagetweens::run(
        {{"spinWheelTxt", Prop::Fade, 0, 0, 0, 0.01f}, {"anotherSpinTxt", Prop::Fade, 0, 0, 0, 0.01f}});
    // The fades above take 0.01 s, so by 0.11 s the texts are already invisible and their
    // narrowing is not seen.
    invoke("initScaleValue", 0.11f);
}

void TargetBoard::initScaleValue() {
    tw(target_Score, {"", Prop::ScaleX, 0.5f, 0, 0, 0.1f, Ease::Linear});
    tw(SelectBoosters, {"", Prop::ScaleX, 0.5f, 0, 0, 0.1f, Ease::Linear});
    pagetweens::run({{"spinWheelTxt", Prop::ScaleX, 0.4f, 0, 0, 0.1f, Ease::Linear},
                     {"anotherSpinTxt", Prop::ScaleX, 0.5f, 0, 0, 0.1f, Ease::Linear}});
}

// Opens or locks each slot by the highest unlocked level. At level 11, slots 1 and 2 open (4 and
// 11 reached) and slot 3 stays locked, as it needs 12.
void TargetBoard::boosterInit() {
    for (const auto* t : {&Booster1_plustext, &Booster2_plustext, &Booster3_plustext})
        if (t->alive()) (*t)->setActive(false);
    const int unlocked = unlockedLevel();
    struct Slot {
        pf::Ref<pf::GameObject>*plus, *unlock, *lock, *plusImg, *count;
        int booster;
    };
    // Slot order is not booster order: slot 2 holds booster 3 and slot 3 holds booster 2. The same
    // pairing is repeated in showBoosterCounts and showChoices, so a change must be made in all
    // three.
    const Slot slots[3] = {
        {&B_plus1, &Booster1_Unlock, &Booster1_Lock, &BS_PlusImg1, &Booster1_plustext, 1},
        {&B_plus2, &Booster2_Unlock, &Booster2_Lock, &BS_PlusImg2, &Booster2_plustext, 3},
        {&B_plus3, &Booster3_Unlock, &Booster3_Lock, &BS_PlusImg3, &Booster3_plustext, 2},
    };
    for (int k = 0; k < 3; ++k) {
        const Slot& s = slots[k];
        const bool open = unlocked >= kSlotUnlock[k];
        // The key uses the slot number, not the booster number: slot 2 writes "booster2unlock"
        // although it holds booster 3.
        if (open) pf::prefs::setString("booster" + std::to_string(k + 1) + "unlock", "boosterunlocked");
        show(*s.plus, open);
        show(*s.unlock, open);
        show(*s.lock, !open);
    }
    // Comes after the unlock writes, so the change count it notes already includes them and update
    // does not refresh again on their account.
    showBoosterCounts();
}

void TargetBoard::showBoosterCounts() {
    // Noted before the counts are read, so a store change made during the reading still differs at
    // the next update and brings another refresh.
    storeSeen_ = pf::prefs::changeCount();
    struct Slot {
        pf::Ref<pf::GameObject>*plusImg, *count;
        int booster;
    };
    const Slot slots[3] = {{&BS_PlusImg1, &Booster1_plustext, 1},
                           {&BS_PlusImg2, &Booster2_plustext, 3},
                           {&BS_PlusImg3, &Booster3_plustext, 2}};
    // Counts are shown whether the slot is locked or not.
    for (const Slot& s : slots) {
        const int owned = StoreManager::getBoosterSaved(s.booster);
        // The "+" and the count exclude each other: 0 owned shows the "+", 2 owned shows the text
        // "2".
        show(*s.plusImg, owned <= 0);
        show(*s.count, owned > 0);
        if (owned > 0) setText(*s.count, std::to_string(owned));
    }
}

void TargetBoard::update() {
    // Counts are read again only when the saved values have changed; the marks are compared on
    // every update.
    if (pf::prefs::changeCount() != storeSeen_) showBoosterCounts();
    showChoices();
}

void TargetBoard::showChoices() {
    // Crossed like the slots: the second mark follows booster 3 and the third follows booster 2.
    const std::pair<pf::Ref<pf::GameObject>*, int> marks[3] = {
        {&Booster1_Selected, StoreManager::GET_BOOSTER1_SELECTED()},
        {&Booster2_Selected, StoreManager::GET_BOOSTER3_SELECTED()},
        {&Booster3_Selected, StoreManager::GET_BOOSTER2_SELECTED()}};
    // Touches an object only when its state differs, so an unchanged choice costs a comparison and
    // no activation.
    for (const auto& [mark, chosen] : marks)
        if (mark->alive() && (*mark)->activeSelf() != (chosen > 0)) (*mark)->setActive(chosen > 0);
}

// Returns true once the board is on its way in. The texts and stars are filled after the entrance
// tweens have been started, which works because those tweens begin from hidden or shrunken objects
// and take effect over the following frames.
bool TargetBoard::ShowElements(int no) {
    // The level is read before the board claims the map, so a level that cannot
    // be read leaves the map as it was and Play is never reached without lists.
    if (!OpenLevel(no)) {
        pf::log::error("level " + std::to_string(no) + " cannot be read; the board stays closed");
        // Only a level past the last one gets a message to the player; other failed reads go to
        // the log alone.
        if (no > LController::totallevels)
            VeskLevelParserXML::showMessage("Level " + std::to_string(no) + " is not ready yet");
        return false;
    }
    if (lvlSelection.alive()) {
        lvlSelection->prevGameState = 0;
        lvlSelection->presGameState = 8;
        // The map behind the board, its head-up buttons too, looks covered and takes no press.
        lvlSelection->showBackdrop(true);
    } else {
        pf::log::warning("target board: no map state");
    }
    beforeLevelDispalyAnimations();
    // Reaches the star group through star1, since the group has no field of its own.
    if (star1.alive())
        if (auto* group = star1->parent()) group->setActive(true);
    setText(levelno_text, "Level " + std::to_string(no));
    // A score of 0 means the level has no score to reach, so the label names the colour goal
    // instead, in its own font size.
    const int score = VeskLevelParserXML::currentLevelVo.score;
    if (score != 0) {
        setText(target_Score, "Target: " + std::to_string(score));
    } else if (target_Score) {
        if (auto t = target_Score->getComponent<pf::TextLabel>()) t->fontSize = 25;
        setText(target_Score, "Target: Collect all colors");
    }
    const std::string stars = pf::prefs::getString(StoreManager::levelstarsStr, "");
    const int unlocked = unlockedLevel();
    pf::log::info("------------- call to display stars form TargetBoard-------------");
    const int cur = VeskLevelParserXML::currentLevel;
    // Stars are looked up only for levels below the highest unlocked one; that one and those above
    // it show none.
    if (cur < unlocked) {
        // One character per level, level 1 first: with "321" and level 2, index 1 gives '2'. A
        // level outside the string counts as '0' instead of reading past its end.
        const char c =
            cur >= 1 && cur <= static_cast<int>(stars.size()) ? stars[static_cast<size_t>(cur - 1)] : '0';
        DisplayStars(c);
        pf::log::info(std::string(".................") + c);
    } else {
        DisplayStars('0');
    }
    // The friends' score strip is cleared and allowed again for this level, just under the board.
    if (services.loadFriendsScores) {
        // The strip is placed before its scores are loaded; without a loader it is not moved
        // either.
        if (services.setFriendsStripY) services.setFriendsStripY(0.1f);
        services.loadFriendsScores(no);
    }
    return true;
}

// Lights stars by comparing characters: '2' turns star1 and star2 on and star3 off. A character
// outside '0' to '3' leaves the stars as they were.
void TargetBoard::DisplayStars(char c) {
    pf::log::info(std::string("------DisplayStars:::") + c);
    auto set = [](const pf::Ref<pf::GameObject>& g, bool on) {
        if (g.alive()) g->setActive(on);
    };
    if (c >= '0' && c <= '3') {
        set(star1, c >= '1');
        set(star2, c >= '2');
        set(star3, c >= '3');
    }
    // All three are scaled up, lit or not, because an unlit star is inactive and stays unseen. The
    // delays make star2 pop first, then star1, then star3.
    tw(star2, {"", Prop::ScaleXY, 1, 1, 1.5f, 0.3f, Ease::Spring});
    tw(star1, {"", Prop::ScaleXY, 1, 1, 1.7f, 0.3f, Ease::Spring});
    tw(star3, {"", Prop::ScaleXY, 1, 1, 1.9f, 0.3f, Ease::Spring});
}

// Brings the board in piece by piece, background first. The delays overlap on purpose of order:
// Play starts at 0.7 s and the slots at 1.2 s. HideTarget undoes these same properties, so a piece
// added here needs its way out there.
void TargetBoard::beforeLevelDispalyAnimations() {
    RPlayer::PlaySource3ClipIfAny(0);
    pf::log::info("--------- beforeLevelDisplayANimations");
    const Ease back = Ease::EaseOutBack, spring = Ease::Spring, elastic = Ease::EaseOutElastic;
    tw(backGround, {"", Prop::ScaleXY, 3.4f, 3.3f, 0, 0.5f, back});
    tw(backGround, {"", Prop::MoveX, 0, 0, 0, 0.5f, back});
    tw(levelno_text, {"", Prop::MoveY, 0, 17.8f, 0.2f, 0.4f, spring});
    tw(target_Score, {"", Prop::Fade, 1, 0, 0.6f, 0.5f});
    tw(selectBoosterStrip, {"", Prop::ScaleX, 3.13f, 0, 0.6f, 0.3f, spring});
    tw(SelectBoosters, {"", Prop::Fade, 1, 0, 0.8f, 0.5f});
    tw(PlayButton, {"", Prop::MoveX, 0.5f, 0, 0.7f, 0.5f, elastic});
    pagetweens::run({{"boosterBackStrip", Prop::ScaleY, 0, 3.13f, 1.0f, 0.3f, spring}});
    for (const auto& b : {Booster1, Booster2, Booster3})
        tw(b, {"", Prop::ScaleXY, 3.13f, 3.13f, 1.2f, 0.5f, spring});
    tw(beforeLevelFBStr, {"", Prop::MoveY, 0, -10.3f, 0.7f, 0.5f, elastic});
    tw(beforeLevelFBUsers, {"", Prop::MoveY, 0, -14.2f, 0.7f, 0.5f, elastic});
    tw(targetFB, {"", Prop::MoveY, 0, -14.6f, 0.9f, 0.5f, spring});
    tw(TB_Close, {"", Prop::ScaleXY, 3.13f, 3.13f, 1.3f, 0.5f, spring});
    // The one move here that follows the screen-fitting multiplier, so the close button keeps its
    // place relative to the fitted width.
    tw(TB_Close, {"", Prop::MoveX, 12.6f, 0, 0.7f, 0.5f, elastic, true});
    // Play's slide ends at 0.7 + 0.5 = 1.2 s, so the pulse begins only after the button has
    // arrived.
    invoke("playButtonAnim1", 1.5f);
}

// The choices are dropped at once, while the pieces leave over about 1.2 s. Nothing is
// deactivated: pieces are shrunk, faded or moved off, which is the state the next entrance starts
// from.
void TargetBoard::HideTarget() {
    StoreManager::isBooster1_selected = 0;
    StoreManager::isBooster2_selected = 0;
    StoreManager::isBooster3_selected = 0;
    const Ease in = Ease::EaseInBack;
    tw(backGround, {"", Prop::ScaleXY, 0, 0, 0.5f, 0.4f, in});
    tw(backGround, {"", Prop::MoveX, -30, 0, 0.5f, 0.4f, in});
    tw(levelno_text, {"", Prop::MoveY, 0, 25, 0.2f, 0.4f, in});
    tw(target_Score, {"", Prop::Fade, 0, 0, 0.3f, 0.4f});
    tw(selectBoosterStrip, {"", Prop::ScaleX, 0, 0, 0.3f, 0.3f, Ease::Spring});
    tw(SelectBoosters, {"", Prop::Fade, 0, 0, 0.2f, 0.4f});
    tw(PlayButton, {"", Prop::MoveX, -20, 0, 0, 0.4f, in});
    pagetweens::run({{"boosterBackStrip", Prop::ScaleY, 0, 0, 0.3f, 0.4f, in}});
    for (const auto& b : {Booster1, Booster2, Booster3}) tw(b, {"", Prop::ScaleXY, 0, 0, 0.1f, 0.3f, in});
    tw(beforeLevelFBStr, {"", Prop::MoveY, 0, -30, 0.7f, 0.5f, Ease::EaseOutElastic});
    tw(beforeLevelFBUsers, {"", Prop::MoveY, 0, -30, 0.7f, 0.5f, Ease::EaseOutElastic});
    tw(targetFB, {"", Prop::MoveY, 0, -25, 0.2f, 0.3f, in});
    tw(TB_Close, {"", Prop::ScaleXY, 0, 0, 0.2f, 0.5f, in});
    tw(star1, {"", Prop::ScaleXY, 0, 0, 0.2f, 0.3f, in});
    tw(star2, {"", Prop::ScaleXY, 0, 0, 0.3f, 0.3f, in});
    tw(star3, {"", Prop::ScaleXY, 0, 0, 0.1f, 0.3f, in});
}

// Clears the three booster choices without starting any tween.
void TargetBoard::MoveTarget() {
    StoreManager::isBooster1_selected = 0;
    StoreManager::isBooster2_selected = 0;
    StoreManager::isBooster3_selected = 0;
}

// Widens the button and books playButtonAnim2, which narrows it and books this one again, so one
// full pulse between 3.35 and 3.13 takes 1.4 s.
void TargetBoard::playButtonAnim1() {
    invoke("playButtonAnim2", 0.7f);
    tw(PlayButton, {"", Prop::ScaleX, 3.35f, 0, 0, 0.7f, Ease::Linear});
}

void TargetBoard::playButtonAnim2() {
    invoke("playButtonAnim1", 0.7f);
    tw(PlayButton, {"", Prop::ScaleX, 3.13f, 0, 0, 0.7f, Ease::Linear});
}

void TargetBoard::ShowBlackImage() {
    if (!BlackImage.alive()) return;
    pf::tween::fadeTo(BlackImage).alpha(1).time(2);
    BlackImage->setActive(true);
}

void TargetBoard::HideBlackImage() {
    if (!BlackImage.alive()) return;
    pf::tween::fadeTo(BlackImage).alpha(0).time(2);
    BlackImage->setActive(false);
}

// Brings the wheel's frame in from the background outwards, the close button last, at 1.0 s. The
// flag is cleared first, so it already reads open when a waiting prize is shown at the end.
void TargetBoard::showSpinWheel() {
    spinCloseBtnClicked = false;
    const Ease spring = Ease::Spring;
    pagetweens::run({
        {"spinbg", Prop::ScaleXY, 3, 3, 0, 0.4f, spring},
        {"spinTitle", Prop::MoveY, 0, 12.3f, 0.3f, 0.4f, spring},
        {"spinWheelTxt", Prop::Fade, 1, 0, 0.5f, 0.4f},
        {"spinpopup", Prop::ScaleXY, 3, 3, 0.5f, 0.4f, spring},
        {"spinIndicator", Prop::ScaleXY, 3, 3, 0.7f, 0.4f, spring},
        {"leftWing", Prop::ScaleX, 3, 0, 0.9f, 0.3f, spring},
        {"rightWing", Prop::ScaleX, 3, 0, 0.9f, 0.3f, spring},
        {"spinbtn", Prop::MoveX, 0, 0, 0.9f, 0.4f, spring},
        {"anotherSpinTxt", Prop::Fade, 1, 0, 0.9f, 0.4f},
        {"spinAgainBuy", Prop::MoveX, 0, 0, 0.9f, 0.4f, spring},
        {"btnclose", Prop::ScaleXY, 3, 3, 1.0f, 0.4f, spring},
    });
    // A prize won while the frame was closed is shown now.
    if (Spinit::mee.alive()) Spinit::mee->showPendingPrize();
}

void TargetBoard::hideSpinWheel() {
    spinCloseBtnClicked = true;
    if (Spinit::mee.alive())
        Spinit::mee->closeSpinFinalDisplay();
    else
        pf::log::warning("no prize wheel in this scene");
    const Ease in = Ease::EaseInBack;
    pagetweens::run({
        {"spinbg", Prop::ScaleXY, 0, 0, 0.9f, 0.3f, in},
        {"spinTitle", Prop::MoveY, 0, 25, 0.6f, 0.3f, in},
        {"spinWheelTxt", Prop::Fade, 0, 0, 0.5f, 0.3f},
        {"spinpopup", Prop::ScaleXY, 0, 0, 0.5f, 0.3f, in},
        {"spinIndicator", Prop::ScaleXY, 0, 0, 0.4f, 0.3f, in},
        {"leftWing", Prop::ScaleX, 0, 0, 0.2f, 0.3f, in},
        {"rightWing", Prop::ScaleX, 0, 0, 0.2f, 0.3f, in},
        {"spinbtn", Prop::MoveX, -25, 0, 0.15f, 0.3f, in},
        {"anotherSpinTxt", Prop::Fade, 0, 0, 0.1f, 0.3f},
        {"spinAgainBuy", Prop::MoveX, 25, 0, 0, 0.3f, in},
        {"btnclose", Prop::ScaleXY, 0, 0, 0, 0.3f, in},
    });
}

// The choice is saved even when no player object exists; with one, it is applied at once. The
// other three switches keep to the same order.
void TargetBoard::SoundOff() {
    SETTINGUTILS::sound = false;
    SETTINGUTILS::saveSoundKey();
    if (RPlayer::obj) RPlayer::obj->DisableSounds();
}

void TargetBoard::SoundOn() {
    SETTINGUTILS::sound = true;
    SETTINGUTILS::saveSoundKey();
    if (RPlayer::obj) RPlayer::obj->EnableSounds();
}

void TargetBoard::MusicOff() {
    pf::log::info("offfffffffffff");
    SETTINGUTILS::music = false;
    SETTINGUTILS::saveMusicKey();
    if (RPlayer::obj) RPlayer::obj->DisableMusic();
}

void TargetBoard::MusicOn() {
    pf::log::info("musiccccccccccc onnn");
    SETTINGUTILS::music = true;
    SETTINGUTILS::saveMusicKey();
    if (RPlayer::obj) {
        RPlayer::obj->EnableMusic();
        // Music needs a start as well as being enabled, which is why this switch has a step that
        // SoundOn lacks.
        RPlayer::obj->PlayBgM(true);
    }
}

// Loads each saved switch and applies it only when it is off; a switch saved as on starts nothing
// here. Going through SoundOff and MusicOff also saves the same value again.
void TargetBoard::setSounds() {
    SETTINGUTILS::GetSaved_SoundStatus();
    if (!SETTINGUTILS::sound) SoundOff();
    SETTINGUTILS::GetSaved_MusicStatus();
    if (!SETTINGUTILS::music) MusicOff();
}
