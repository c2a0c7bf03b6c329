#include "engine/PanelDefinition.h"

#include <string>
#include <typeinfo>

#include "economy/BoosterStrip.h"
#include "economy/ExtraPack.h"
#include "economy/Extrapack_btns.h"
#include "economy/ListenerClass.h"
#include "economy/StoreManager.h"
#include "engine/AudioPlayer.h"
#include "engine/Board.h"
#include "engine/BoardEvents.h"
#include "engine/CustomAnimations.h"
#include "engine/GameManager.h"
#include "engine/KRVUtils.h"
#include "engine/LevelRecord.h"
#include "engine/PieceTracker.h"
#include "levels/LevelVO.h"
#include "levels/WinningConditions.h"
#include "platform/log.h"

GameManager& PanelDefinition::gm() { return *KRVUtils::gm; }

namespace {

const char* typeText(const PanelDefinition& t) {
    const char* n = typeid(t).name();
    while (*n >= '0' && *n <= '9') ++n;
    return n;
}

}  // namespace

bool PanelDefinition::gotHit(BoardPanel& p) {
    pf::log::debug(std::string(typeText(*this)) + " panel");
    playAudioVisuals(p);
    --p.durability;
    return true;
}

void PanelDefinition::onGameStart(Board&) {}
void PanelDefinition::onPanelCreate(BoardPanel&) {}

void PanelDefinition::onPanelDestroy(BoardPanel& p) {
    pf::log::debug("destroy lock??");
    GameManager& g = gm();
    LevelVO& rec = levelRecord();
    auto at = [&](size_t i) { return i < g.panelTypes.size() ? g.panelTypes[i].get() : nullptr; };
    WinningConditions* wc = KRVUtils::wc.get();
    if (p.pnd == at(3)) {
        --rec.lockCount;
        if (wc) wc->setCountText(wc->LockCountText, rec.lockCount);
        boardevents::emit(boardevents::Kind::Counter, p.master->x(), p.master->y(), rec.lockCount, 0,
                          "lockCount");
    }
    if (p.pnd == at(5)) {
        --rec.ShaddedpanelCount;
        if (wc) wc->setCountText(wc->ShadedPanelText, rec.ShaddedpanelCount);
        boardevents::emit(boardevents::Kind::Counter, p.master->x(), p.master->y(), rec.ShaddedpanelCount, 0,
                          "ShaddedpanelCount");
    }
    if (p.pnd == at(8)) {
        --rec.BearCount;
        if (wc) wc->setCountText(wc->BearCountText, rec.BearCount);
        boardevents::emit(boardevents::Kind::Counter, p.master->x(), p.master->y(), rec.BearCount, 0,
                          "BearCount");
    }
}

void PanelDefinition::onPanelClicked(BoardPanel& p) {
    pf::log::debug("panel clicked with " + Extrapack_btns::selectedPowerIs + " armed");
    // Only the lollipop acts on a panel, and only when it may be used and is owned.
    if (Extrapack_btns::selectedPowerIs != StoreManager::LOLYPOP) return;
    if (!BoosterStrip::LolyPopEnabled || ExtraPack::powerPacks[0] < 1 || GameManager::gamePaused) return;
    if (!p.splashDamage()) return;  // a panel that takes no splash keeps the lollipop armed
    Board* cell = p.master;
    cell->isActive = true;
    ExtraPack::spend(0);
    ListenerClass::sendEventTypeOf(Z3ZEvents::POWERUP_BUY_STATUS, StoreManager::LOLYPOP);
    ExtraPack::showPlusWhenEmpty(0);
    PieceTracker::commonCodeForPowerUps();
    PieceTracker::showLollipopAt(cell->position);
    gm().notifyBoardHasChanged();
}
void PanelDefinition::onPlayerMove(BoardPanel&) {}
void PanelDefinition::onBoardStabilize(BoardPanel&) {}
bool PanelDefinition::splashDamage(BoardPanel&) { return false; }

bool EmptyPanel::allowsGravity(BoardPanel& p) {
    Board* c = p.master;
    return gm().countBlockedUnfilled(c->x(), c->y(), true) > 0;
}

void BlockerPanel::playAudioVisuals(BoardPanel& p) {
    GameManager& g = gm();
    if (AudioPlayer* a = g.audioScript.get()) a->play(sound_);
    if (CustomAnimations* an = g.animScript.get()) an->doAnim(effect_, p.master->x(), p.master->y());
}

namespace {

// The splash of rock and frost: one step, and the counter only while it is above 0.
bool counterSplash(BlockerPanel& self, BoardPanel& p, int& counter,
                   pf::Ref<pf::TextLabel> WinningConditions::*text, const char* name, bool debugLine) {
    --p.durability;
    if (counter >= 1 && p.durability < 0) {
        --counter;
        if (WinningConditions* wc = KRVUtils::wc.get()) wc->setCountText(wc->*text, counter);
        boardevents::emit(boardevents::Kind::Counter, p.master->x(), p.master->y(), counter, 0, name);
        if (debugLine)
            pf::log::debug(std::string(name) + " " + std::to_string(counter) + " durability " +
                           std::to_string(p.durability));
    }
    self.playAudioVisuals(p);
    return true;
}

}  // namespace

bool RockPanel::splashDamage(BoardPanel& p) {
    return counterSplash(*this, p, levelRecord().rockCount, &WinningConditions::RockCountText, "rockCount",
                         true);
}

bool FrostPanel::splashDamage(BoardPanel& p) {
    return counterSplash(*this, p, levelRecord().FrozenCount, &WinningConditions::FrozenCountText,
                         "FrozenCount", false);
}

bool dummyFrostPanel::splashDamage(BoardPanel& p) {
    --p.durability;
    playAudioVisuals(p);
    return true;
}

bool aTemplate2::gotHit(BoardPanel& p) {
    PanelDefinition::gotHit(p);
    playAudioVisuals(p);
    --p.durability;
    return true;
}
