/*
 * Holds the behaviour panel types share when they are hit, splashed, clicked or destroyed. Hits
 * and splashes wear down the panel's durability and play the type's own sound and effect through a
 * virtual call. Rock and frost lower their goal counter during the splash, while lock, shaded and
 * bear panels lower theirs when the panel is destroyed. A true result from a hit or splash means
 * the panel took it.
 */
#include "engine/PanelDefinition.h"

#include <string>
#include <typeinfo>

#include "engine/AudioPlayer.h"
#include "engine/Board.h"
#include "engine/BoardEvents.h"
#include "engine/CustomAnimations.h"
#include "engine/GameManager.h"
#include "engine/KRVUtils.h"
#include "engine/Outbound.h"
#include "engine/PieceTracker.h"
#include "platform/log.h"

// Dereferences without a test, so it may be called only while a level loop exists.
GameManager& PanelDefinition::gm() { return *KRVUtils::gm; }

namespace {

// Some compilers put the name's length in front, as in "9RockPanel"; skipping the digits leaves
// "RockPanel". The text serves the log only.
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
    // Types are recognised by the address of their shared component at a fixed index. An index
    // beyond the list gives null, so a short list matches no real type.
    auto at = [&](size_t i) { return i < g.panelTypes.size() ? g.panelTypes[i].get() : nullptr; };
    auto lower = [&](outbound::Counter c, const char* name) {
        const int left = outbound::lowerGoalCount(c);
        boardevents::emit(boardevents::Kind::Counter, p.master->x(), p.master->y(), left, 0, name);
    };
    if (p.pnd == at(3)) lower(outbound::Counter::Lock, "lockCount");
    if (p.pnd == at(5)) lower(outbound::Counter::Shaded, "ShaddedpanelCount");
    if (p.pnd == at(8)) lower(outbound::Counter::Bear, "BearCount");
}

void PanelDefinition::onPanelClicked(BoardPanel& p) {
    pf::log::debug("panel clicked with " + outbound::armedPowerUp() + " armed");
    // Only the lollipop acts on a panel, and only when it may be used and is owned.
    if (!outbound::lollipopReadyForPanel() || GameManager::gamePaused) return;
    // This call is the test and the blow in one: when it answers true the panel has already worn
    // down. It therefore comes after the other conditions and before the lollipop is spent.
    if (!p.splashDamage()) return;  // a panel that takes no splash keeps the lollipop armed
    Board* cell = p.master;
    cell->isActive = true;
    outbound::lollipopSpentOnPanel();
    PieceTracker::commonCodeForPowerUps();
    PieceTracker::showLollipopAt(cell->position);
    gm().notifyBoardHasChanged();
}
void PanelDefinition::onPlayerMove(BoardPanel&) {}
void PanelDefinition::onBoardStabilize(BoardPanel&) {}
bool PanelDefinition::splashDamage(BoardPanel&) { return false; }

// Replaces the constant false passed to the constructor: the answer follows the count for this
// cell at the moment of the call.
bool EmptyPanel::allowsGravity(BoardPanel& p) {
    Board* c = p.master;
    return gm().countBlockedUnfilled(c->x(), c->y(), true) > 0;
}

// Sound and effect are independent, so a scene lacking one still gets the other.
void BlockerPanel::playAudioVisuals(BoardPanel& p) {
    GameManager& g = gm();
    if (AudioPlayer* a = g.audioScript.get()) a->play(sound_);
    if (CustomAnimations* an = g.animScript.get()) an->doAnim(effect_, p.master->x(), p.master->y());
}

namespace {

// The splash of rock and frost: one step, and the counter only while it is above 0.
bool counterSplash(BlockerPanel& self, BoardPanel& p, outbound::Counter which, const char* name,
                   bool debugLine) {
    // Durability drops before the test, so a panel at 1 goes to 0 and is not counted, and one at 0
    // goes to -1 and is.
    --p.durability;
    if (outbound::goalCount(which) >= 1 && p.durability < 0) {
        const int counter = outbound::lowerGoalCount(which);
        boardevents::emit(boardevents::Kind::Counter, p.master->x(), p.master->y(), counter, 0, name);
        if (debugLine)
            pf::log::debug(std::string(name) + " " + std::to_string(counter) + " durability " +
                           std::to_string(p.durability));
    }
    // Plays for every splash, whether or not the counter moved.
    self.playAudioVisuals(p);
    return true;
}

}  // namespace

bool RockPanel::splashDamage(BoardPanel& p) {
    return counterSplash(*this, p, outbound::Counter::Rock, "rockCount", true);
}

bool FrostPanel::splashDamage(BoardPanel& p) {
    return counterSplash(*this, p, outbound::Counter::Frozen, "FrozenCount", false);
}

// Wears like FrostPanel but leaves the goal counters alone.
bool dummyFrostPanel::splashDamage(BoardPanel& p) {
    --p.durability;
    playAudioVisuals(p);
    return true;
}

// The base hit already takes one step and this adds a second, so durability 3 becomes 1.
bool aTemplate2::gotHit(BoardPanel& p) {
    PanelDefinition::gotHit(p);
    playAudioVisuals(p);
    --p.durability;
    return true;
}
