// Player moves: the drag request, the swap and its play-back, and the
// bookkeeping of a move that stays.
#include <algorithm>

#include "engine/AudioPlayer.h"
#include "engine/BoardEvents.h"
#include "engine/CustomAnimations.h"
#include "engine/GameManager.h"
#include "engine/KRVRelay.h"
#include "engine/KRVUtils.h"
#include "engine/Outbound.h"
#include "engine/PieceTracker.h"
#include "platform/log.h"
#include "platform/rng.h"

using boardevents::Kind;

namespace {

// Only a tracker that exists and is switched off blocks a drag; a cell without a visual or a
// tracker passes.
bool trackerEnabled(const Board& c) {
    if (!c.piece || !c.piece->thisPiece.alive()) return true;
    auto t = c.piece->thisPiece->getComponent<PieceTracker>();
    return t.isNull() || t->enabled();
}

bool gameOverDeclared() { return outbound::levelOver(); }

// The level's moves are all made or underway: the goal check, which comes only
// once a second, would otherwise see moves past the limit.
bool movesUsedUp(const GameManager& gm) { return outbound::outOfMoves(gm.moves + gm.swapsUnderway); }

// checkThisPosition leaves out the side a piece came from, which is wanted before a swap but not
// after it. Trying all values covers this: on a square board the diagonal ones leave out no side,
// on a hexagon board LEFT and RIGHT do the same, so a line with the piece in its middle is found.
constexpr GameManager::Check kAllChecks[] = {GameManager::Check::UP,         GameManager::Check::DOWN,
                                             GameManager::Check::LEFT,       GameManager::Check::RIGHT,
                                             GameManager::Check::TopLeft,    GameManager::Check::TopRight,
                                             GameManager::Check::BottomLeft, GameManager::Check::BottomRight};

}  // namespace

void GameManager::draggedFromHere(CellPos pos, CellPos partner) {
    if ((moveOnlyAfterSettle && !checkedPossibleMove) || !canMove || movesUsedUp(*this)) return;
    const int x1 = pos[0], y1 = pos[1], x2 = partner[0], y2 = partner[1];
    // Both positions are tested before either is used to look up a cell.
    if (!board.inside(x2, y2) || !board.inside(x1, y1)) return;
    Board* c1 = board(x1, y1);
    Board* c2 = board(x2, y2);
    if (!c1->panel || !c1->panel->isSwitchable() || !c2->panel || !c2->panel->isSwitchable()) return;
    if (c1->isFalling || !c1->isFilled() || c2->isFalling || !c2->isFilled()) return;
    if (!trackerEnabled(*c1) || !trackerEnabled(*c2)) return;

    PieceDefinition* pd1 = c1->pd();
    PieceDefinition* pd2 = c2->pd();
    GamePiece* gp1 = c1->piece.get();
    GamePiece* gp2 = c2->piece.get();
    // A combination's probe may change the cells it is asked about, so each is
    // asked only while the one before declined.
    if (pd1->powerMatched(x1, y1, x2, y2, true, pd1, pd2) ||
        pd2->powerMatched(x1, y1, x2, y2, true, pd2, pd1) ||
        pd1->powerMatched(pos, partner, true, gp1, gp2) || pd2->powerMatched(pos, partner, true, gp2, gp1)) {
        boardevents::emit(Kind::Move, x1, y1, x2, y2, "combine");
        // A combination counts as a move at once; it goes through neither the swap nor the line
        // check, so it is not played back.
        playerMadeAMove();
        return;
    }
    startRoutine(switchPositions(x1, y1, x2, y2));
}

void GameManager::exchangePieces(Board& a, Board& b) {
    // Both cells are emptied first, so each piece has one owner at a time. Calling this twice on
    // the same cells restores them, which is how revertMove works.
    auto pa = std::move(a.piece);
    auto pb = std::move(b.piece);
    a.setPiece(std::move(pb));
    b.setPiece(std::move(pa));
    a.applyTweening(gemSwitchSpeed);
    b.applyTweening(gemSwitchSpeed);
}

pf::Routine GameManager::switchPositions(int x1, int y1, int x2, int y2) {
    Board* c1 = board(x1, y1);
    Board* c2 = board(x2, y2);
    Board::setDelaycount = 0;
    if (!gameOverDeclared() && audioScript.alive()) audioScript->switchDropSoundFx.play();
    boardevents::emit(Kind::Move, x1, y1, x2, y2, "swap");
    exchangePieces(*c1, *c2);
    // After the exchange: a cell without a visual clears its flag in the tween step.
    c1->isFalling = c2->isFalling = true;
    // The move is not yet in moves, so it is counted here for the time of the swap. With 9 moves
    // made and one swap underway, movesUsedUp asks about 10, and a second drag cannot slip past
    // the limit.
    ++swapsUnderway;
    co_await pf::seconds(gemSwitchSpeed);
    // There is no suspension between here and playerMadeAMove, so no drag can see the total
    // without this move.
    --swapsUnderway;

    bool line = false;
    for (Board* c : {c1, c2}) {
        // One line from either piece keeps the swap. A cell may have lost its piece during the
        // wait, hence the test before slotNum is read.
        if (line || !c->isFilled()) continue;
        const int colour = c->piece->slotNum;
        for (Check d : kAllChecks)
            if (checkThisPosition(c->x(), c->y(), colour, d)) {
                line = true;
                break;
            }
    }
    // A free switch lets a swap without a line stay. It is used up below only in that case; a swap
    // that makes a line leaves it on.
    if (line || outbound::freeSwitchOn()) {
        c1->isFalling = c2->isFalling = false;
        c1->isActive = c2->isActive = true;
        if (!line) {
            boardevents::emit(Kind::Move, x1, y1, x2, y2, "freeSwitch");
            if (CustomAnimations* a = animScript.alive() ? animScript.get() : nullptr)
                a->startRoutine(a->HandAnimSwitchFree(c1->position, c2->position));
        }
        playerMadeAMove();
        if (!line) outbound::setFreeSwitch(false);
        co_return;
    }
    // The cells are still flagged as falling here; revertMove clears the flags when the pieces are
    // back.
    startRoutine(revertMove(x1, y1, x2, y2));
}

pf::Routine GameManager::revertMove(int x1, int y1, int x2, int y2) {
    Board* c1 = board(x1, y1);
    Board* c2 = board(x2, y2);
    if (audioScript.alive()) audioScript->badMoveSoundFx.play();
    boardevents::emit(Kind::Move, x1, y1, x2, y2, "revert");
    // Drags are refused board-wide until the pieces are back. The move counter is not touched, so
    // a failed swap costs no move.
    canMove = false;
    exchangePieces(*c1, *c2);
    c1->isFalling = c2->isFalling = true;
    co_await pf::seconds(gemSwitchSpeed);
    c1->isFalling = c2->isFalling = false;
    c1->isActive = c2->isActive = true;
    canMove = true;
}

// Shared end of each move that stays, be it a combination or a swap; a reverted swap does not come
// here.
void GameManager::playerMadeAMove() {
    KRVRelay::isStabled = false;
    if (movingResetsCombo) KRVRelay::onComboEnd();
    ++moves;
    boardevents::emit(Kind::Move, -1, -1, moves, 0, "move");
    if (outbound::tutorialRunning()) {
        outbound::tutorialStepCounted();
        if (transparentBg.alive()) transparentBg->setActive(false);
        // The draw is made whether or not the tutorial layer is in the scene.
        randMove = pf::rng::range(0, 2);
        outbound::tutorialMoveAway(randMove);
        // The next message waits 0.4 seconds, while the tutorial layer's move away starts at once.
        invoke("callToNextInstruction", 0.4f);
    }
    KRVRelay::onPlayerMove();
    notifyBoardHasChanged();
}

void GameManager::callToNextInstruction() {
    if (NewUserHelpa.alive()) NewUserHelpa->setActive(false);
    outbound::tutorialNextMessage();
}
