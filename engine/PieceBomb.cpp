/*
 * Creates bombs from crossing match lines, sets them off, and merges them with line pieces or with
 * each other. Single blasts and both merges go through doBombPower, which schedules the cells in
 * range for destruction. The merges are routines that run on after powerMatched has returned, so
 * they hold a PendingRoutine throughout. What may change during a wait, such as the level loop or
 * a piece's cell, is read again afterwards.
 */
#include "engine/PieceBomb.h"

#include "engine/Board.h"
#include "engine/CustomAnimations.h"
#include "engine/GameManager.h"
#include "engine/GamePiece.h"
#include "engine/PieceClearers.h"
#include "engine/PieceColorClearer.h"
#include "engine/PieceTracker.h"
#include "engine/PowerChain.h"
#include "platform/tween.h"

using powerchain::is;

namespace {

// Null covers three cases alike: no level loop, a position off the board, and an empty cell.
GamePiece* pieceAt(CellPos p) {
    GameManager* g = powerchain::gm();
    if (!g || !g->board.inside(p[0], p[1])) return nullptr;
    Board* c = g->iBoard(p);
    return c->isFilled() ? c->piece.get() : nullptr;
}

// The bombs of a double blast pulse and take no input until they go.
void pulse(GamePiece& gp, const pf::Vec3& toScale) {
    pf::tween::scaleTo(gp.thisPiece).xyz(toScale).time(0.5f).loop(pf::Loop::PingPong);
    if (auto t = gp.thisPiece->getComponent<PieceTracker>(); !t.isNull()) t->setEnabled(false);
}

}  // namespace

void BombPiece::awake() { pf::setCurrent(mee, *this); }

// A direction counts as a line once its list holds at least two cubes, and a bomb needs two such
// directions. Two cubes in X and two in Y make one; four in X alone do not. A refusal returns
// before anything on the board has changed.
bool BombPiece::matchConditions(int x, int y, CellList& linkedCubesX, CellList& linkedCubesY,
                                CellList& linkedCubesTRBL, CellList& linkedCubesTLBR) {
    int lines = 0;
    if (linkedCubesX.size() > 1) ++lines;
    if (linkedCubesY.size() > 1) ++lines;
    if (linkedCubesTLBR.size() > 1) ++lines;
    if (linkedCubesTRBL.size() >= 2) ++lines;
    if (lines < 2) return false;
    GameManager* g = powerchain::gm();
    Board* cell = g->board(x, y);
    cell->convertToSpecial(this);
    cell->panelHit();
    g->lockJustCreated(x, y, 0.3f);
    return true;
}

// The guard is a local, so it covers the whole blast and ends on return. It is given null when the
// cell has no piece.
bool BombPiece::performPower(CellPos arrayRef) {
    powerchain::InProgress guard(pieceAt(arrayRef));
    doBombPower(arrayRef, 1);
    return false;
}

// A centre off the board does nothing, not even the effect or sound.
void BombPiece::doBombPower(CellPos arrayRef, int radius) {
    GameManager* g = powerchain::gm();
    if (!g || !g->board.inside(arrayRef[0], arrayRef[1])) return;
    powerchain::effect(BOMB, arrayRef);
    powerchain::playSound("bombSoundFx");
    for (Board* c : g->getBoardsFromDistance(arrayRef, 1, radius)) {
        // A SpecialFive in range is passed over, so the blast does not schedule its destruction.
        if (is<SpecialFive>(c->pd())) continue;
        g->destroyInTime(c->arrayRef, 0.1f, scorePerCube);
    }
}

// With execute false this only answers whether the pair merges; with true it also starts the
// routine. A line piece gives a radius of 1 plus line passes, a second bomb gives a double blast
// of radius 2, and other partners are refused.
bool BombPiece::powerMatched(CellPos posA, CellPos posB, bool execute, GamePiece* thisGp,
                             GamePiece* otherGp) {
    if (!otherGp || !otherGp->pd) return false;
    if (is<VerticalPiece>(otherGp->pd) || is<HorizontalPiece>(otherGp->pd)) {
        if (execute) startRoutine(doPowerMergeX(posA, posB, 1));
        return true;
    }
    if (is<BombPiece>(otherGp->pd)) {
        // The routine outlasts this call, so it receives shared ownership of both pieces instead
        // of the raw pointers.
        if (execute)
            startRoutine(
                doPowerMergeXX(posA, posB, 2, powerchain::share(thisGp), powerchain::share(otherGp)));
        return true;
    }
    return false;
}

pf::Routine BombPiece::doPowerMergeX(CellPos posA, CellPos posB, int radius) {
    powerchain::PendingRoutine pending;
    // A false answer ends the merge before anything is marked. The lines below use the level loop
    // untested, relying on a true answer.
    if (!co_await powerchain::mergeThenWait(posA, posB, false)) co_return;
    GameManager* g = powerchain::gm();
    g->destroyInTimeMarked(posA, 0.1f, scorePerCube);
    g->destroyInTimeMarked(posB, 0.1f, scorePerCube);
    // The blast and the line passes all centre on posB; at posA only the merged piece is marked
    // for destruction.
    doBombPower(posB, radius);
    powerchain::playSound("arrowSoundFx");
    powerchain::effect(ARROWV, posB);
    linepass::run(posB, {BoardDirection::Top, BoardDirection::Bottom}, linepass::quietRules, scorePerCube);
    // A hexagon board has no left and right pass: it adds the four diagonals to the vertical one,
    // where other boards add the horizontal.
    if (g->boardType == BoardType::Hexagon) {
        powerchain::effect(ARROWTLBR, posB);
        powerchain::effect(ARROWTRBL, posB);
        linepass::run(posB,
                      {BoardDirection::TopLeft, BoardDirection::TopRight, BoardDirection::BottomLeft,
                       BoardDirection::BottomRight},
                      linepass::diagonalRules, scorePerCube);
    } else {
        powerchain::effect(ARROWVH, posB);
        linepass::run(posB, {BoardDirection::Left, BoardDirection::Right}, linepass::quietRules,
                      scorePerCube);
    }
}

pf::Routine BombPiece::doPowerMergeXX(CellPos posA, CellPos posB, int radius,
                                      std::shared_ptr<GamePiece> thisGp, std::shared_ptr<GamePiece> otherGp) {
    powerchain::PendingRoutine pending;
    if (!co_await powerchain::mergeThenWait(posA, posB, true)) co_return;
    GameManager* g = powerchain::gm();
    // The 2.1 s delay is longer than the 2 s wait below, so both bombs are still due to be there
    // for the second round of blasts.
    g->destroyInTimeMarked(posA, 2.1f, scorePerCube);
    g->destroyInTimeMarked(posB, 2.1f, scorePerCube);
    // Both pulse to 1.45 times the dragged bomb's own size, each keeping its depth scale.
    pf::Vec3 s{1.45f, 1.45f, 1};
    // An own scale of 0.4 gives a target of 0.58. If the dragged visual has gone, the plain 1.45
    // set above is used.
    if (thisGp && thisGp->thisPiece.alive()) {
        const pf::Vec3 own = thisGp->thisPiece->transform().localScale();
        s = {own.x * 1.45f, own.y * 1.45f, own.z};
    }
    for (GamePiece* gp : {thisGp.get(), otherGp.get()})
        if (gp && gp->thisPiece.alive()) pulse(*gp, {s.x, s.y, gp->thisPiece->transform().localScale().z});
    // The first round has radius 2 around both merge cells; the second, after the wait, has radius
    // 1.
    doBombPower(posA, radius);
    doBombPower(posB, radius);
    co_await pf::seconds(2);
    // The level may have ended during the wait, so the loop is fetched again and the second round
    // dropped if it is gone.
    if (!(g = powerchain::gm())) co_return;
    // The centre comes from the piece's present cell, not posA, since the piece may have moved
    // meanwhile. A piece without a cell sets off nothing.
    if (thisGp && thisGp->master) doBombPower(thisGp->master->arrayRef, 1);
    if (otherGp && otherGp->master) doBombPower(otherGp->master->arrayRef, 1);
}

void BombPiece::resetStatics() { mee = {}; }
