#pragma once
// The board's one door to the rest of the game. Everything the board asks of the goal tracker,
// the level record, the tutorial, the power-up strip, the chosen boosters and the menu sounds goes
// through these small functions, so the rest of engine/ includes only engine/ and platform/.
// Each one does nothing (or answers "none") when the scene lacks what it reaches.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/core.h"

class GamePiece;

namespace outbound {

// ---- The goal tracker and the level record ----
bool levelOver();  // play has ended (won, lost or given up)
// A moves level (not a timed one) whose moves, made or under way, are all used.
bool outOfMoves(int movesMadeAndUnderway);
std::optional<int> movesAllowed();  // none: no goal tracker
std::optional<int> scoreToReach();
int starScore();  // the level's score for a full star bar
// The tutorial's levels 8 and 9 draw their front panels nearer the camera.
bool tutorialFrontPanels();
// The goal icons a collected piece flies to; none without a goal tracker.
const std::vector<pf::Ref<pf::GameObject>>* goalIcons();

// The blockers and glass the level counts down.
enum class Counter { Rock, Frozen, Lock, Shaded, Bear };
int goalCount(Counter c);
// One fewer left: the level record and the goal tracker's label follow. Returns the count after.
int lowerGoalCount(Counter c);

// Treasures: listed once when made, counted when spawned, taken off by a power-up.
void treasureMade(std::shared_ptr<GamePiece> treasure);
bool treasureMaySpawn();
int nextTreasureLook(int looks);  // counts the spawn; the look slot to use
void treasureTakenOff(const std::shared_ptr<GamePiece>& treasure, bool collected);

// ---- The tutorial ----
bool tutorialRunning();
void tutorialStepCounted();  // a move made during the tutorial
void tutorialMoveAway(int way);
void tutorialNextMessage();
int tutorialStepsLeft();

// ---- Power-ups ----
bool powerUpArmed();
const std::string& armedPowerUp();
bool armedIs(const std::string& id);
bool armedIsLollipop();
bool armedIsRowRocket();
int armedPowerUpIndex();
void clearPowerUpOnPanel();
bool powerUpReady(int index);  // unlocked on the strip and at least one held
void spendPowerUp(int index);
// The lollipop on a panel: armed, unlocked and held.
bool lollipopReadyForPanel();
void lollipopSpentOnPanel();
void powerUpDone();  // the strip's highlight off, nothing armed, the counts shown
bool freeSwitchOn();
void setFreeSwitch(bool on);
int changerColour();            // colour slot the colour changer paints with
void drawChangerColourLater();  // on the strip, 3 s on (the strip outlives the piece)
void drawChangerColourNow();
bool hasPowerUpStrip();
pf::Ref<pf::GameObject> lollipopFigure();
pf::Ref<pf::GameObject> lollipopBurst();

// ---- Boosters chosen on the target board (1 colour clearer, 2 column, 3 bomb) ----
bool boosterChosen(int k);
void spendChosenBooster(int k);

// ---- Menu sounds ----
void sweepTick();
void hintSound();
void comboBannerSound();

}  // namespace outbound
