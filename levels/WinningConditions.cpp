/*
 * Decides when a level is won or lost and runs what follows. start() sets up the labels and
 * launches three loops: one tests the goals, one counts seconds, one collects treasures that reach
 * a goal cell. The goal loop turns the score, shaded panels, piece counts and treasures into done
 * flags that stay set, and wins once these hold and the obstacles are gone. Running out of moves
 * or time opens a continue offer instead; paying for it restarts the loops, giving up ends the
 * level as lost. Both results pass through gameOver(), which lets the board settle before the
 * result page.
 */
#include "levels/WinningConditions.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "economy/ListenerClass.h"
#include "economy/StoreManager.h"
#include "engine/AudioPlayer.h"
#include "engine/Board.h"
#include "engine/CustomAnimations.h"
#include "engine/GameManager.h"
#include "engine/GamePiece.h"
#include "engine/KRVUtils.h"
#include "engine/LevelRecord.h"
#include "engine/PieceDefinition.h"
#include "engine/SpecialPieces.h"
#include "level_screens/PopUpNavigator.h"
#include "level_screens/bar.h"
#include "levels/LevelVO.h"
#include "levels/VeskLevelParserXML.h"
#include "platform/log.h"
#include "platform/prefs.h"
#include "platform/rng.h"
#include "platform/tween.h"
#include "screen_services/FadeImage.h"
#include "screen_services/RPlayer.h"
#include "screen_services/UIResolutionSet.h"
#include "screen_services/onMouseDownFun.h"

using pf::GameObject;
using pf::Ref;
using pf::Vec3;

namespace {

// Part of the win test on every level, whatever its goal type. The counters live in the shared
// level record, and <= 0 also accepts one that was counted down past zero.
bool obstaclesCleared() {
    const LevelVO& rec = levelRecord();
    return rec.rockCount <= 0 && rec.lockCount <= 0 && rec.FrozenCount <= 0 && rec.BearCount <= 0;
}

// Looked up afresh at each use, because the page controller can go away while a routine waits.
// Callers must handle nullptr.
PopUpNavigator* pages() { return PopUpNavigator::obj.alive() ? PopUpNavigator::obj.get() : nullptr; }

void playFx(GameManager& gm, const char* entry) {
    if (gm.audioScript.alive()) gm.audioScript->play(entry);
}

// The board sound player's music switch, when the scene's player has one.
void toggleBGM(GameManager& gm) {
    if (gm.audioScript.alive()) gm.audioScript->callMethod("toggleBGM", {});
}

}  // namespace

std::string WinningConditions::plainNumber(float v) {
    if (std::floor(v) == v && std::fabs(v) < 1e9f) return std::to_string(static_cast<long long>(v));
    char buf[32];
    std::snprintf(buf, sizeof buf, "%g", static_cast<double>(v));
    return buf;
}

// ---- Lifecycle -------------------------------------------------------------------

void WinningConditions::awake() { FadeImage::SetFadeIfAny(false); }

// treasureList holds shared pointers, so clearing it gives up this object's share in the pieces
// instead of keeping them alive after the level.
void WinningConditions::onDestroy() {
    treasureList.clear();
    TargetRef.clear();
    gm.reset();
}

// islevelfinish is shared by the levels of a run, so a win in the previous level must be cleared
// first. obj is set before the early return, so this object is the current one even on a level
// that tracks no goals.
void WinningConditions::start() {
    islevelfinish = false;
    pf::setCurrent(obj, *this);
    gm = getComponent<GameManager>();
    if (!trackGoals || !gm.alive() || gm->board.cells().empty()) return;

    if (timeLabel.alive()) timeLabel->gameObject().setActive(false);
    // A timed level begins paused: timer() does not count and checkTime() does not test until the
    // flag is cleared, for instance by AfterHelp(). The label shows time left, TimeGiven minus
    // timeKeeper, since timeKeeper counts up.
    if (isTimerGame) {
        if (movesLabel.alive()) movesLabel->text = "TIME";
        GameManager::gamePaused = true;
        if (movesText.alive()) movesText->gameObject().setActive(false);
        if (timeText.alive()) {
            timeText->gameObject().setActive(true);
            timeText->text = plainNumber(TimeGiven - timeKeeper);
        }
    } else {
        if (timeLabel.alive()) timeLabel->gameObject().setActive(false);
        if (timeText.alive()) timeText->gameObject().setActive(false);
        if (movesLabel.alive()) movesLabel->text = "MOVES";
        if (movesText.alive()) movesText->gameObject().setActive(true);
    }
    if (!isTreasureGame) {
        if (treasureLabel.alive()) treasureLabel->gameObject().setActive(false);
        if (treasureText.alive()) treasureText->gameObject().setActive(false);
    }
    if (!isGetTypesGame && !pf::findIncludingInactive("CollectGamePanel"))
        pf::log::error(
            "you have moved/renamed the left panel for \"Get types\" game.please revise Winning Conditions "
            "script!");
    // Goal cells that are already set are kept; only an empty list is filled from the board. This
    // needs the cells, which the early return above has made sure of.
    if (isTreasureGame && treasureGoal.empty()) treasureGoal = bottomRowGoals(*gm);
    // The goal list lives in the holder that the pause and result pages show.
    if (PopUpNavigator* pn = pages(); pn && pn->levelEndTargetHolder.alive())
        LCtargetObjsHolder = pn->levelEndTargetHolder;

    findTargetObjCount();
    setUpTypes();
    LCTargetObjs();
    ShowHintTarget();

    // The goal loop and the clock are started by name so that startGoalRoutines() can stop them
    // later. With a nonzero showhelp the clock is not started here and StartTimer() has to do it.
    startRoutine("routineCheck", routineCheck());
    if (levelRecord().showhelp == 0) startRoutine("timer", timer());
    startRoutine(collectTreasure());
}

// ---- Goal check and clock -----------------------------------------------------------

pf::Routine WinningConditions::routineCheck() {
    // A goal the level does not use is marked done on each pass, so the combined test below needs
    // no knowledge of the level type. The loop ends once isGameOver is set, which both the offer
    // and the end sequence do; a continue therefore has to start it again.
    while (true) {
        if (isGameOver) co_return;
        if (isTimerGame) checkTime();
        if (isScoreGame)
            checkScore();
        else
            bscoredone = true;
        if (isClearShadedGame)
            checkShaded();
        else
            bshadeddone = true;
        if (isGetTypesGame)
            checkNumsOfType();
        else
            btypesdone = true;
        if (isTreasureGame)
            checkTreasures();
        else
            btreasuresdone = true;

        // Goals met by the last allowed move still win: the finish test comes
        // before the moves test, and a pause that only the moves test set does
        // not hold it back.
        const bool goalsMet = bscoredone && bshadeddone && btypesdone && btreasuresdone && obstaclesCleared();
        if (goalsMet && (!GameManager::gamePaused || bmovesdone)) {
            // Set as soon as the goals are met, even while a combo is running. From here on the
            // moves test and the continue offer are skipped, so a decided win cannot turn into an
            // offer.
            islevelfinish = true;
            saveWin();
            // With currentCombo above zero the win is already saved, but the end sequence is left
            // to a later pass that finds the combo finished.
            if (gm->currentCombo == 0) {
                // Lifts the pause that checkMoves() set. Left on, it would keep the loop that pops
                // specials in gameOver() waiting without end.
                if (bmovesdone) GameManager::gamePaused = false;
                startRoutine("gameOver", gameOver(false));
                pf::log::info("----------lvlcomplete");
            }
        }
        if (!islevelfinish) {
            // On a timed level the move count neither ends nor pauses the level.
            if (isMaxMovesGame && !isTimerGame) checkMoves();
            CheckAddMovesTime();
        }
        targetCollectedCount();
        co_await pf::seconds(checkSpeed);
    }
}

// While paused, neither the flag nor the label changes. With TimeGiven 60 and timeKeeper 45 the
// label shows "15"; at 60 btimedone is set and stays so until more time is bought.
void WinningConditions::checkTime() {
    if (GameManager::gamePaused) return;
    if (timeKeeper >= TimeGiven) btimedone = true;
    if (timeText.alive()) timeText->text = plainNumber(TimeGiven - timeKeeper);
}

void WinningConditions::checkScore() {
    if (gm->score >= scoreToReach) bscoredone = true;
    if (LCtargetScore.alive()) LCtargetScore->text = std::to_string(gm->score);
}

// moves counts up towards allowedMoves. With 20 allowed, the 20th move pauses the board, sets
// bmovesdone and shows "0"; GAMECONTINUE() clears both flags again.
void WinningConditions::checkMoves() {
    if (gm->moves >= allowedMoves) {
        GameManager::gamePaused = true;
        bmovesdone = true;
        pf::log::info("movesover");
    }
    if (movesText.alive()) movesText->text = std::to_string(allowedMoves - gm->moves);
}

void WinningConditions::checkShaded() {
    if (levelRecord().ShaddedpanelCount <= 0) bshadeddone = true;
}

// Only the first NumOfActiveType types count, at most 9. The labels show what is still missing,
// never below zero: a goal of 12 with 9 matched shows "3 ", with 14 matched "0 ". A type with goal
// 0 gets no label text and counts as met from the start.
void WinningConditions::checkNumsOfType() {
    const int types = static_cast<int>(gm->pieceTypes.size());
    const int active = std::min(gm->NumOfActiveType, 9);
    for (int c = 0; c < std::min(types, active); ++c) {
        const size_t i = static_cast<size_t>(c);
        if (numToGet[i] < 1) continue;
        const int remaining = numToGet[i] - gm->matchCount[i];
        if (desc[i].alive()) desc[i]->text = remaining >= 1 ? std::to_string(remaining) + " " : "0 ";
    }
    bool all = true;
    for (int c = 0; c < active; ++c)
        if (gm->matchCount[static_cast<size_t>(c)] < numToGet[static_cast<size_t>(c)]) all = false;
    if (all) btypesdone = true;
}

// Waits for currentCombo to reach 0, because the combo set off by the last move can still meet the
// goals. On a timed level only the time offer can open, otherwise only the moves offer.
void WinningConditions::CheckAddMovesTime() {
    if (bmovesdone && !isTimerGame && gm->currentCombo == 0)
        startRoutine("PopUpCheck", PopUpCheck("moves"));
    else if (btimedone && isTimerGame && gm->currentCombo == 0)
        startRoutine("PopUpCheck", PopUpCheck("time"));
}

// One pass of the goal tests for callers outside the loop. Unlike routineCheck() it neither saves
// the win nor starts the end sequence, though it can start the continue offer. islevelfinish is
// only ever set here, so the result stays true once the level has been won.
bool WinningConditions::checkLevelFinish() {
    if (isTimerGame) checkTime();
    if (isScoreGame)
        checkScore();
    else
        bscoredone = true;
    if (isMaxMovesGame && !isTimerGame) checkMoves();
    if (isClearShadedGame)
        checkShaded();
    else
        bshadeddone = true;
    if (isGetTypesGame)
        checkNumsOfType();
    else
        btypesdone = true;
    if (isTreasureGame)
        checkTreasures();
    else
        btreasuresdone = true;
    CheckAddMovesTime();
    if (bscoredone && bshadeddone && btypesdone && btreasuresdone && obstaclesCleared()) islevelfinish = true;
    return islevelfinish;
}

// Counts before its first wait, so the first second is taken at once. A pause leaves the routine
// running but skips the count, and timeKeeper stops rising once it reaches TimeGiven. isGameOver
// ends the routine.
pf::Routine WinningConditions::timer() {
    while (true) {
        if (isGameOver) co_return;
        if (!GameManager::gamePaused && timeKeeper < TimeGiven) timeKeeper += 1;
        co_await pf::seconds(1);
    }
}

// Starts the clock on levels where start() held it back because showhelp was not 0.
void WinningConditions::StartTimer() { startRoutine("timer", timer()); }

// Callers must clear isGameOver first, or the new loops would end on their first test. The stops
// matter when an old loop is still in its wait and has not seen isGameOver: two clocks would count
// two seconds per second.
void WinningConditions::startGoalRoutines() {
    if (!trackGoals) return;
    stopRoutine("routineCheck");
    stopRoutine("timer");
    startRoutine("routineCheck", routineCheck());
    // Like the level's first clock, a restarted clock counts its first second at once.
    if (levelRecord().showhelp == 0) startRoutine("timer", timer());
    startRoutine(collectTreasure());
}

// A continue is paid before anything changes: with too few coins the offer
// stays open over the paused board and giving up still works.
void WinningConditions::GAMECONTINUE() {
    if (!StoreManager::GETMOVES()) {
        pf::log::info("not enough coins to continue with more moves");
        GameManager::gamePaused = true;
        return;
    }
    // The flags are cleared before the loops restart, because a bmovesdone left set would bring
    // the offer straight back. With 20 allowed and 20 used, the limit becomes 25 and the label
    // shows "5".
    GameManager::gamePaused = false;
    bmovesdone = false;
    isGameOver = false;
    allowedMoves += 5;
    if (movesText.alive() && gm.alive()) movesText->text = std::to_string(allowedMoves - gm->moves);
    startGoalRoutines();
    ListenerClass::sendEventTypeOf(Z3ZEvents::MOVES_BUY_STATUS, pf::Arg{true});
}

void WinningConditions::TIME_GAMECONTINUE() {
    if (!StoreManager::GETTIME()) {
        pf::log::info("not enough coins to continue with more time");
        GameManager::gamePaused = true;
        return;
    }
    GameManager::gamePaused = false;
    btimedone = false;
    isGameOver = false;
    // Leaves 15 seconds on the clock whatever TimeGiven is: 60 puts timeKeeper at 45, and 10 puts
    // it at -5.
    timeKeeper = TimeGiven - 15;
    startGoalRoutines();
}

void WinningConditions::GAMEOVER() {
    // Giving up is the end click, also when a page calls this directly: the end
    // sequence then goes straight to its result and no offer reopens.
    onMouseDownFun::EndCLick = true;
    // Uses up time and moves together, so the same code serves both kinds of level: with moves and
    // allowedMoves at 0, checkMoves() finds the limit reached and shows "0". checkLevelFinish()
    // may then start PopUpCheck(), which stops at the end click set above.
    btimedone = true;
    if (gm.alive()) gm->moves = 0;
    allowedMoves = 0;
    startRoutine("gameOver", gameOver(true));
    const bool done = gm.alive() && checkLevelFinish();
    pf::log::info(std::string("Is level finished : ") + (done ? "True" : "False"));
}

void WinningConditions::AfterHelp() { GameManager::gamePaused = false; }

// Sets the time left to secs, whatever was left before: TimeGiven 60 and secs 20 put timeKeeper at
// 40.
void WinningConditions::AddExtraTime(int secs) { timeKeeper = TimeGiven - static_cast<float>(secs); }

// Takes the won branch without testing the goals; gameOver() saves the win itself if that has not
// happened yet.
void WinningConditions::CallGameOver() { startRoutine("gameOver", gameOver(false)); }

// ---- End of level ------------------------------------------------------------------

pf::Routine WinningConditions::PopUpCheck(std::string kind) {
    // Ends the goal loop and the clock, so the offer is not started again on the next pass.
    // GAMECONTINUE() and TIME_GAMECONTINUE() undo this.
    isGameOver = true;
    pf::log::info("POPUPCHEK RUNN");
    if (onMouseDownFun::EndCLick) co_return;
    co_await pf::seconds(1);
    // An end sequence that began meanwhile owns the pages.
    if (islevelfinish || (gm.alive() && gm->gameState != GameState::GameActive)) co_return;
    PopUpNavigator* pn = pages();
    if (!pn) {
        pf::log::warning("no page controller for the continue offer");
        co_return;
    }
    // kind is taken by value because the routine still reads it after its wait, when the caller's
    // temporary string is gone.
    if (kind == "moves")
        pn->showNoMovesPop();
    else if (kind == "time")
        pn->showNoTimePop();
}

// Settled for the end sequence: the level loop's settle test has passed and no
// power routine is still pending (a pending one would score after the result).
bool WinningConditions::boardSettledForEnd() const {
    return gm.alive() && gm->checkedPossibleMove && GameManager::outstandingPowerRoutines <= 0;
}

// The win is saved when it is decided, so closing the game during the end sequence
// loses nothing: stars and best score by the score so far, the next level opened, in
// one transaction. The result page raises them again by the final score.
void WinningConditions::saveWin() {
    // Reached from both the goal loop and gameOver(); the flag lets only the first call through.
    if (winSaved_) return;
    winSaved_ = true;
    // Must be read before the save below, which opens the next level. gameOver() later compares
    // against this earlier value to tell a first win from a replay.
    unlockedBefore_ = pf::prefs::getInt(StoreManager::levelsUnlockedStr, 1);
    const std::int64_t score = gm.alive() ? gm->score : 0;
    PopUpNavigator::saveLevelResult(PopUpNavigator::currentLevelNo(),
                                    PopUpNavigator::starsForBar(bar::barDisplay), score);
}

// isOverd true means lost, false means won. Leaving GameActive also makes an offer still in its
// one-second wait give up. After an end click the leftovers and specials are skipped and the
// result follows directly.
pf::Routine WinningConditions::gameOver(bool isOverd) {
    pf::log::info("----- gameOver 1111");
    if (!gm.alive()) co_return;
    gm->canMove = false;
    gm->gameState = GameState::GameFinalizing;
    isGameOver = true;
    if (!isOverd) saveWin();
    co_await pf::seconds(1);

    pf::log::info(isOverd ? "level result: lost" : "level result: won");
    if (!onMouseDownFun::EndCLick) {
        if (specialTheLeftovers) {
            while (!boardSettledForEnd()) co_await pf::seconds(0.5);
            // Turns leftover seconds or moves into special pieces, one every half second, until
            // the convert call returns false. Time is worked off in remainingTime, so timeKeeper
            // itself stays as it was.
            if (isTimerGame) {
                remainingTime = TimeGiven - timeKeeper;
                while (convertTime()) co_await pf::seconds(0.5);
            } else if (isMaxMovesGame) {
                while (convertMoves()) co_await pf::seconds(0.5);
            }
        }
        if (popSpecialsBeforeEnd) {
            pf::log::info("----popSpecialsBeforeEnd");
            // Pops one special at a time and lets the board settle before looking again, since a
            // pop can remove or set off others. A pause holds the popping back but keeps the
            // routine yielding between tests.
            while (true) {
                while (!boardSettledForEnd()) co_await pf::seconds(0.5);
                if (GameManager::gamePaused) {
                    co_await pf::seconds(gm->gameUpdateSpeed);
                    continue;
                }
                if (!hasRemainingSpecials()) break;
                popASpecialPiece();
                co_await pf::seconds(gm->gameUpdateSpeed);
            }
        } else {
            while (!boardSettledForEnd()) co_await pf::seconds(1);
        }
    }

    gm->gameState = GameState::GameOver;
    PopUpNavigator* pn = pages();
    if (isOverd) {
        toggleBGM(*gm);
        playFx(*gm, "gameOverSoundFx");
        bar::barDisplay = 0;
        // The end click is shared state: left set, it would make later runs of PopUpCheck() and
        // gameOver() skip the offer and the leftovers.
        onMouseDownFun::EndCLick = false;
        if (pn)
            pn->ShowLevelFail();
        else
            pf::log::warning("no page controller for the level-failed page");
        co_return;
    }
    if (GameManager::gamePaused) {
        if (pn) pn->callMethod("hideQuickPause", {});
        co_await pf::seconds(1);
        // Fetched again because the page controller may have been destroyed during the one-second
        // wait.
        pn = pages();
        if (pn) pn->callMethod("hideTransparentBG", {});
    }
    toggleBGM(*gm);
    playFx(*gm, "gameCompleteSoundFx");
    targetCollectedCount();
    if (pn) {
        pn->ShowLeveComplete();  // saves the result again, with the next level's unlock
    } else {
        pf::log::warning("no page controller for the level-complete page");
        // Without a result page nobody else would store the final score, which the leftovers may
        // have raised since saveWin().
        PopUpNavigator::saveLevelResult(PopUpNavigator::currentLevelNo(),
                                        PopUpNavigator::starsForBar(bar::barDisplay), gm->score);
    }
    const int level = VeskLevelParserXML::currentLevel;
    // Reports only a win that opened something new. If 12 was the highest unlocked level, winning
    // 12 sends 13, while replaying 5 sends nothing.
    if (level >= unlockedBefore_ && VeskLevelParserXML::services.saveUserData)
        VeskLevelParserXML::services.saveUserData(StoreManager::levelsUnlockedStr, level + 1);
}

// Returns whether the caller should go on. With 12 seconds left and 5 per special the label shows
// 7, 2 and then "0" for -3, so three specials are made; the fourth call finds less than a second
// and stops.
bool WinningConditions::convertTime() {
    if (remainingTime < 1) return false;
    startRoutine(randomSpecialABoard());
    remainingTime -= secondsPerSpecial;
    if (!timeText.alive()) return false;
    timeText->text = remainingTime < 0 ? "0" : plainNumber(remainingTime);
    return true;
}

// Lowers allowedMoves and leaves moves alone. With 7 moves left and 3 per special the label shows
// 4, 1 and then "0", which makes three specials, the last one for an incomplete share.
bool WinningConditions::convertMoves() {
    if (allowedMoves - gm->moves <= 0) return false;
    startRoutine(randomSpecialABoard());
    allowedMoves -= movesPerSpecial;
    if (!movesText.alive()) return false;
    const int left = allowedMoves - gm->moves;
    movesText->text = left < 0 ? "0" : std::to_string(left);
    return true;
}

namespace {
// isFilled() has to be tested before the piece is touched. A piece marked for destruction is left
// out because it is about to vanish.
bool convertible(const Board* b) {
    return b && b->isFilled() && !b->piece->pd->isSpecial && !b->piece->markedForDestroy;
}
}  // namespace

// Draws cells until one holds a plain piece; none when the board has no such
// cell, so a board full of specials cannot make the draw loop for ever.
Board* WinningConditions::getRandomBoard() {
    if (!gm.alive()) return nullptr;
    // The scan makes sure the draw below can end: at least one cell is known to qualify before
    // random cells are tried.
    bool any = false;
    for (const auto& c : gm->board.cells())
        if (convertible(c.get())) any = true;
    if (!any) return nullptr;
    while (true) {
        const int x = pf::rng::range(0, gm->boardWidth);
        const int y = pf::rng::range(0, gm->boardHeight);
        Board* b = gm->board(x, y);
        if (convertible(b)) return b;
    }
}

pf::Routine WinningConditions::randomSpecialABoard() {
    Board* cell = getRandomBoard();
    if (!cell) {
        pf::log::info("no plain piece left to convert; the leftover is skipped");
        co_return;
    }
    // Keeps coordinates across the wait instead of relying on the cell found now; the board is
    // asked again afterwards.
    const CellPos at = cell->arrayRef;
    playFx(*gm, "convertingSpecialFx");
    if (gm->animScript.alive()) gm->animScript->doAnim(CONVERTSPEC, at);
    Ref<GameObject> copy;
    // Only for show: a copy of the first piece type flies from above to the cell in 0.2 s, as long
    // as the wait below. If it cannot be made, the conversion still happens.
    if (PieceDefinition* plain = gm->pieceType(0)) {
        const std::string skin = plain->getSkin(0);
        if (!skin.empty()) copy = pf::instantiate(skin, {0, 8, 0});
        if (copy) pf::tween::moveTo(copy).xyz(cell->position).time(0.2f).ease(pf::Ease::Linear);
    }
    co_await pf::seconds(0.2);
    if (copy.alive()) pf::destroy(copy);
    // The wait can outlast the manager, so it and the position are tested again before the board
    // is used.
    if (!gm.alive() || !gm->board.inside(at[0], at[1])) co_return;
    Board* target = gm->board(at[0], at[1]);
    // The piece may have gone meanwhile; another plain piece takes the special.
    if (!convertible(target)) target = getRandomBoard();
    // The upper bound is not drawn, so pick is 0 to 2 and the type index 1 to 3.
    const int pick = pf::rng::range(0, 3);
    PieceDefinition* type = gm->pieceType(1 + pick);  // row clearer, column clearer, bomb
    if (!target || !type) co_return;
    target->convertToSpecialNoDestroy(type, gm->ranType());
    gm->notifyBoardHasChanged();
}

namespace {
// Pieces that cannot be destroyed must not count, or hasRemainingSpecials() would stay true and
// the popping in gameOver() would never end.
bool poppable(const Board* b) {
    if (!b || !b->isFilled()) return false;
    PieceDefinition* t = b->piece->pd;
    return !dynamic_cast<NormalPiece*>(t) && t->isDestructible && !b->piece->markedForDestroy;
}
}  // namespace

// Uses the same test as popASpecialPiece(), so true means that the next pop finds a piece.
bool WinningConditions::hasRemainingSpecials() {
    if (!gm.alive()) return false;
    for (const auto& c : gm->board.cells())
        if (poppable(c.get())) return true;
    return false;
}

void WinningConditions::popASpecialPiece() {
    for (const auto& c : gm->board.cells())
        if (poppable(c.get())) {
            // Returns after one piece, which lets gameOver() wait for the board to settle between
            // pops.
            c->forceDestroyBox();
            gm->notifyBoardHasChanged();
            return;
        }
}

// ---- Treasures -------------------------------------------------------------------

bool WinningConditions::canSpawnTreasure() {
    if (!isTreasureGame) return false;
    const int onBoard = static_cast<int>(treasureList.size());
    // Treasures on the board count as already spent: with a goal of 5, three collected and two on
    // the board, no more appear. maxOnScreen limits those present at the same time.
    if (treasuresCollected + onBoard >= numOfTreasures) return false;
    if (onBoard >= maxOnScreen) return false;
    // A chance outside 1..100 would make the draw's range empty or meaningless.
    const int chance = std::clamp(chanceToSpawn, 1, 100);
    // Turns a percentage into a one-in-k draw with the fraction cut off: 25 gives k = 4, 30 gives
    // 3.33 and so k = 3. At 100, k is 1 and the draw always succeeds.
    const int k = static_cast<int>(1.0 / (static_cast<double>(chance) / 100.0));
    return pf::rng::range(0, k) == 0;
}

// Our treasure goal cells: in every column, the lowest cell that can hold a
// piece (holes and rocks skipped). Treasure levels of our level file keep the
// bottom row plain floor, so this is the bottom row there.
std::vector<std::array<int, 2>> WinningConditions::bottomRowGoals(const GameManager& gm) {
    std::vector<std::array<int, 2>> goals;
    for (int x = 0; x < gm.board.width(); ++x)
        for (int y = 0; y < gm.board.height(); ++y) {
            Board* b = gm.board(x, y);
            if (b && b->panel && b->panel->pnd && b->panel->pnd->isFillable(*b->panel)) {
                // The break keeps the goal to one cell per column, the first from y = 0. A column
                // with no fillable cell adds none.
                goals.push_back({x, y});
                break;
            }
        }
    return goals;
}

pf::Routine WinningConditions::collectTreasure() {
    while (true) {
        for (const auto& g : treasureGoal) {
            for (auto it = treasureList.begin(); it != treasureList.end(); ++it) {
                // This copy keeps the piece alive through removePiece() and the erase below.
                std::shared_ptr<GamePiece> gp = *it;
                Board* cell = gp ? gp->master : nullptr;
                // A treasure counts only when it rests on the goal cell: the cell must still hold
                // this very piece and must not be falling.
                if (!cell || cell->piece != gp || cell->x() != g[0] || cell->y() != g[1] || cell->isFalling)
                    continue;
                if (gm.alive()) {
                    // The flying copies come from 20 reused objects taken in turn, index 19 being
                    // followed by 0. They are only for show; the treasure is counted even when the
                    // object is gone.
                    gm->_DummyCount = (gm->_DummyCount + 1) % 20;
                    Ref<GameObject> dummy = gm->_dummypieces[static_cast<size_t>(gm->_DummyCount)];
                    if (dummy.alive()) {
                        auto to = dummy->getComponent<pf::SpriteRenderer>();
                        auto from = gp->thisPiece.alive() ? gp->thisPiece->getComponent<pf::SpriteRenderer>()
                                                          : Ref<pf::SpriteRenderer>{};
                        if (to && from) to->sprite = from->sprite;
                        if (!TargetRef.empty() && TargetRef[0].alive())
                            dummy->transform().setLocalScale(TargetRef[0]->transform().localScale());
                        if (gp->pd) dummy->transform().setPosition(gp->pd->transform().position());
                        dummy->setName("treasure");
                        pf::tween::moveTo(dummy).xyz(treasurepos).time(0.6f);
                        // Starts just before the 0.6 s flight ends, so the copy shrinks away as it
                        // arrives.
                        pf::tween::scaleTo(dummy).xy(0, 0).time(0.1f).delay(0.55f);
                    }
                }
                ++treasuresCollected;
                if (gp->pd) gp->pd->onPieceDestroyed(*gp);
                gp->removePiece();
                if (gm.alive()) gm->notifyBoardHasChanged();
                // The erase invalidates the iterator, so the inner loop must end here. Each goal
                // cell thus takes at most one treasure per pass.
                treasureList.erase(it);
                break;
            }
        }
        if (treasureText.alive()) treasureText->text = std::to_string(numOfTreasures - treasuresCollected);
        co_await pf::seconds(checkSpeed);
    }
}

void WinningConditions::checkTreasures() {
    // An exact match is enough because canSpawnTreasure() refuses once collected and present
    // treasures together reach numOfTreasures.
    if (treasuresCollected == numOfTreasures) btreasuresdone = true;
    setTick(LCTreasureAchTickMark, treasuresCollected == numOfTreasures);
    pf::log::info("treasures " + std::to_string(treasuresCollected) + " of " +
                  std::to_string(numOfTreasures));
}

// These two are shared across levels and would otherwise carry over into the next run or test.
void WinningConditions::resetStatics() {
    obj = {};
    islevelfinish = false;
}
