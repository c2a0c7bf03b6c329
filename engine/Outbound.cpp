/*
 * Turns the board's small questions and orders into reads and writes on the goal tracker, the
 * level record, the tutorial, the power-up strip and the store. Goal tracker calls go through
 * goals(), whose null result becomes "no", "none" or no action. The blocker counts live in the
 * level record, so they keep counting without a tracker and only the label is left out. Armed
 * power-ups are compared by their text id, with "None" written when nothing is armed.
 */
#include "engine/Outbound.h"

#include <algorithm>

#include "economy/BoosterStrip.h"
#include "economy/ExtraPack.h"
#include "economy/Extrapack_btns.h"
#include "economy/ListenerClass.h"
#include "economy/StoreManager.h"
#include "engine/KRVUtils.h"
#include "engine/LevelRecord.h"
#include "levels/ButtonsHandler.h"
#include "levels/LevelVO.h"
#include "levels/NewUserHelp.h"
#include "levels/VeskLevelParserXML.h"
#include "levels/WinningConditions.h"
#include "platform/log.h"
#include "screen_services/RPlayer.h"

LevelVO& levelRecord() { return VeskLevelParserXML::currentLevelVo; }

namespace outbound {
namespace {

// Every use of the tracker starts here, so a tracker that has gone is seen as null rather than
// reached through a stale reference.
WinningConditions* goals() { return KRVUtils::wc.alive() ? KRVUtils::wc.get() : nullptr; }

// Ties a count in the level record to its label on the goal tracker through member pointers, so
// one routine can lower any counter.
struct CounterRef {
    int LevelVO::*count;
    pf::Ref<pf::TextLabel> WinningConditions::*label;
};

// Bear leaves the switch and takes the final return, which also gives a value outside the enum a
// valid pair.
CounterRef refOf(Counter c) {
    switch (c) {
        case Counter::Rock:
            return {&LevelVO::rockCount, &WinningConditions::RockCountText};
        case Counter::Frozen:
            return {&LevelVO::FrozenCount, &WinningConditions::FrozenCountText};
        case Counter::Lock:
            return {&LevelVO::lockCount, &WinningConditions::LockCountText};
        case Counter::Shaded:
            return {&LevelVO::ShaddedpanelCount, &WinningConditions::ShadedPanelText};
        case Counter::Bear:
            break;
    }
    return {&LevelVO::BearCount, &WinningConditions::BearCountText};
}

}  // namespace

// ---- The goal tracker and the level record ----

bool levelOver() {
    WinningConditions* w = goals();
    return w && w->isGameOver;
}

// Moves under way count as used: with 20 allowed, 19 made and 1 running already answers true. A
// timed level never runs out of moves here.
bool outOfMoves(int movesMadeAndUnderway) {
    WinningConditions* w = goals();
    return w && w->isMaxMovesGame && !w->isTimerGame && movesMadeAndUnderway >= w->allowedMoves;
}

// None differs from an allowance of 0, so a caller can tell a board without goals from one with no
// moves.
std::optional<int> movesAllowed() {
    WinningConditions* w = goals();
    return w ? std::optional<int>(w->allowedMoves) : std::nullopt;
}

std::optional<int> scoreToReach() {
    WinningConditions* w = goals();
    return w ? std::optional<int>(w->scoreToReach) : std::nullopt;
}

int starScore() { return levelRecord().starsScoreNumber; }

bool tutorialFrontPanels() {
    const LevelVO& rec = levelRecord();
    return rec.showhelp == 1 && (rec.levelName == "lv8" || rec.levelName == "lv9");
}

const std::vector<pf::Ref<pf::GameObject>>* goalIcons() {
    WinningConditions* w = goals();
    return w ? &w->TargetRef : nullptr;
}

int goalCount(Counter c) { return levelRecord().*refOf(c).count; }

// The record is lowered even without a goal tracker. There is no floor, so 0 becomes -1; a caller
// that must stop at 0 checks goalCount first, as counterSplash does.
int lowerGoalCount(Counter c) {
    const CounterRef r = refOf(c);
    int& n = levelRecord().*r.count;
    --n;
    if (WinningConditions* w = goals()) w->setCountText(w->*r.label, n);
    return n;
}

void treasureMade(std::shared_ptr<GamePiece> treasure) {
    WinningConditions* w = goals();
    if (!w || !treasure) return;
    // A visual made again for the same treasure does not list it twice.
    for (const auto& t : w->treasureList)
        if (t == treasure) return;
    // The list shares ownership, so a listed treasure stays alive until treasureTakenOff erases it
    // or the list goes.
    w->treasureList.push_back(std::move(treasure));
}

// Without a goal tracker no treasure may spawn.
bool treasureMaySpawn() {
    WinningConditions* w = goals();
    return w && w->canSpawnTreasure();
}

// The count goes up before the remainder is taken, so with 3 looks and a fresh count of 0 the
// slots run 1, 2, 0, 1. The spawn is counted even when looks is 0, where the test also avoids a
// division by zero.
int nextTreasureLook(int looks) {
    WinningConditions* w = goals();
    if (!w) return 0;
    ++w->treasuresSpawned;
    // A treasure type without looks has only slot 0.
    return looks <= 0 ? 0 : w->treasuresSpawned % looks;
}

// Matches by pointer identity, and erasing a treasure that is not listed changes nothing. The
// collected total rises only when the caller says it was collected.
void treasureTakenOff(const std::shared_ptr<GamePiece>& treasure, bool collected) {
    WinningConditions* w = goals();
    if (!w) return;
    if (collected) ++w->treasuresCollected;
    std::erase(w->treasureList, treasure);
}

// ---- The tutorial ----

bool tutorialRunning() { return NewUserHelp::CurrenthelpNumber != 100; }

// The two counters move in opposite directions together: one step fewer left, one step further on.
void tutorialStepCounted() {
    --NewUserHelp::helpCount;
    ++NewUserHelp::CurrenthelpNumber;
}

void tutorialMoveAway(int way) {
    if (NewUserHelp::mee) NewUserHelp::mee->moveAway(way);
}

void tutorialNextMessage() {
    if (ButtonsHandler::mee) ButtonsHandler::mee->invoke("callnewmessage", 1);
}

int tutorialStepsLeft() { return NewUserHelp::helpCount; }

// ---- Power-ups ----

bool powerUpArmed() { return Extrapack_btns::armed(); }
const std::string& armedPowerUp() { return Extrapack_btns::selectedPowerIs; }
bool armedIs(const std::string& id) { return Extrapack_btns::selectedPowerIs == id; }
bool armedIsLollipop() { return Extrapack_btns::selectedPowerIs == StoreManager::LOLYPOP; }
bool armedIsRowRocket() { return Extrapack_btns::selectedPowerIs == StoreManager::ROCKET_H; }
int armedPowerUpIndex() { return StoreManager::powerUpIndex(Extrapack_btns::selectedPowerIs); }
void clearPowerUpOnPanel() { Extrapack_btns::powerOnpanel = "None"; }

// The index is not range-checked before it is used on powerPacks, so it must be a valid slot. A
// locked power-up answers false without its count being read.
bool powerUpReady(int index) {
    return BoosterStrip::isEnabled(index) && ExtraPack::powerPacks[static_cast<size_t>(index)] >= 1;
}

void spendPowerUp(int index) { ExtraPack::spendOne(index); }

// Slot 0 of powerPacks is the lollipop's, the same slot that lollipopSpentOnPanel takes from.
bool lollipopReadyForPanel() {
    return armedIsLollipop() && BoosterStrip::LolyPopEnabled && ExtraPack::powerPacks[0] >= 1;
}

// The lollipop is spent first, so the test for an empty stock sees the count after this use.
void lollipopSpentOnPanel() {
    ExtraPack::spend(0);
    ListenerClass::sendEventTypeOf(Z3ZEvents::POWERUP_BUY_STATUS, StoreManager::LOLYPOP);
    ExtraPack::showPlusWhenEmpty(0);
}

// The selection is cleared whether or not the strip exists; only the highlight and the count texts
// depend on it.
void powerUpDone() {
    if (BoosterStrip::obj) BoosterStrip::obj->HiLightDownToNorm();
    Extrapack_btns::selectedPowerIs = "None";
    if (ExtraPack::mee) ExtraPack::mee->updatePowerpackText();
    Extrapack_btns::clearSelections();
}

bool freeSwitchOn() { return ExtraPack::Switchfreely; }
void setFreeSwitch(bool on) { ExtraPack::Switchfreely = on; }
int changerColour() { return ExtraPack::ColorPowerNumber; }

// The wait runs on the strip object. Without one nothing is scheduled and the colour stays as it
// was.
void drawChangerColourLater() {
    if (ExtraPack::mee)
        ExtraPack::mee->invoke("colorbomb", 3.0f);
    else
        pf::log::info("no power-up strip: the colour changer keeps its colour");
}

void drawChangerColourNow() {
    if (ExtraPack::mee) ExtraPack::mee->colorbomb();
}

bool hasPowerUpStrip() { return BoosterStrip::obj.alive(); }

// Without a strip the result is an empty reference, so callers test it before use.
pf::Ref<pf::GameObject> lollipopFigure() {
    return BoosterStrip::obj.alive() ? BoosterStrip::obj->lolipopanim : pf::Ref<pf::GameObject>{};
}

pf::Ref<pf::GameObject> lollipopBurst() {
    return BoosterStrip::obj.alive() ? BoosterStrip::obj->lolipopanimeffect : pf::Ref<pf::GameObject>{};
}

// ---- Boosters chosen on the target board ----

bool boosterChosen(int k) {
    // Any k other than 1 or 2 asks about booster 3, while spendChosenBooster ignores values
    // outside 1 to 3.
    if (k == 1) return StoreManager::GET_BOOSTER1_SELECTED() > 0;
    if (k == 2) return StoreManager::GET_BOOSTER2_SELECTED() > 0;
    return StoreManager::GET_BOOSTER3_SELECTED() > 0;
}

void spendChosenBooster(int k) {
    if (k == 1) StoreManager::DEDUCT_A_BOOSTER1();
    if (k == 2) StoreManager::DEDUCT_A_BOOSTER2();
    if (k == 3) StoreManager::DEDUCT_A_BOOSTER3();
}

// ---- Menu sounds ----

void sweepTick() { RPlayer::PlayClipIfAny(3, RPlayer::kDelay); }
void hintSound() { RPlayer::PlaySource5ClipIfAny(1, 1000); }
void comboBannerSound() { RPlayer::PlaySource3ClipIfAny(0, 1000); }

}  // namespace outbound
