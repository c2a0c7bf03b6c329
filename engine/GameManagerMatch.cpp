// Match validation, destruction, scoring and combos of the level loop.
#include <algorithm>
#include <string>

#include "engine/AudioPlayer.h"
#include "engine/BoardEvents.h"
#include "engine/GameManager.h"
#include "engine/Outbound.h"
#include "engine/PieceTracker.h"
#include "platform/log.h"
#include "platform/tween.h"

using boardevents::Kind;

namespace {

// Counts a pending power routine for as long as its frame lives.
struct PowerRoutineCount {
    // Tying the count to a local object covers each exit of a routine, early co_return included.
    PowerRoutineCount() { ++GameManager::outstandingPowerRoutines; }
    ~PowerRoutineCount() { --GameManager::outstandingPowerRoutines; }
    // A copy would be counted down without having been counted up.
    PowerRoutineCount(const PowerRoutineCount&) = delete;
    PowerRoutineCount& operator=(const PowerRoutineCount&) = delete;
};

}  // namespace

// Scores and splashes the cell (x, y) itself but destroys only the linked cells. With scorePerCube
// 10, two cells in linkedCubesX and the other lists empty, the match brings 10 + 20 = 30 points.
void GameManager::matchAccepted(PieceDefinition& t, int checkNum, int x, int y, CellList& linkedCubesX,
                                CellList& linkedCubesY, CellList& linkedCubesTRBL,
                                CellList& linkedCubesTLBR) {
    boardChangedByMatch();
    const int p = t.scorePerCube;
    boardevents::emit(Kind::Match, x, y, checkNum);
    if (AudioPlayer* a = audioScript.get()) a->matchSoundFx.play();
    increaseCombo();
    increaseScore(p, x, y);
    splashFromHere(x, y);
    for (CellList* list : {&linkedCubesX, &linkedCubesY, &linkedCubesTRBL, &linkedCubesTLBR}) {
        for (Board* b : *list) {
            b->destroyBox();
            splashFromHere(b->x(), b->y());
            increaseScore(p, b->x(), b->y());
        }
    }
    // The lists belong to the caller and are handed back empty, so the same cells are not
    // destroyed again on reuse.
    linkedCubesX.clear();
    linkedCubesY.clear();
    linkedCubesTRBL.clear();
    linkedCubesTLBR.clear();
}

void GameManager::increaseCombo() {
    ++currentCombo;
    // From the second match on, a display of the previous count may still be running and is
    // stopped before the new count is announced.
    if (currentCombo >= 2 && comboScript.alive()) comboScript->stopRoutine("displayCombo");
    maxCombo = std::max(maxCombo, currentCombo);
    boardevents::emit(Kind::Combo, -1, -1, currentCombo);
}

void GameManager::increaseScore(int points, int x, int y) {
    const int ssn = outbound::starScore();
    if (ssn > 0) {
        // Without a starBarGain service the value is 0 and no star is reached.
        const float shown = services.starBarGain ? services.starBarGain(points, ssn) : 0.0f;
        auto star = [](int k) {
            if (services.showStar) services.showStar(k);
        };
        // Each flag lets its star show once. The tests are independent, so a jump to 40 with all
        // flags set shows stars one and two in the same call.
        if (shown >= 15 && starOne) {
            star(1);
            starOne = false;
        }
        if (shown >= 35 && starTwo) {
            star(2);
            starTwo = false;
        }
        if (shown >= 60 && starThree) {
            star(3);
            starThree = false;
        }
    } else if (!starBarErrorLogged_) {
        // Without a score scale the bar's step is not a number; the bar stays.
        pf::log::error("level has no star score scale; the star bar does not move");
        starBarErrorLogged_ = true;
    }
    // Points count whether or not the level has a star scale.
    score += points;
    boardevents::emit(Kind::Score, x, y, points, score);
}

void GameManager::splashFromHere(int x, int y) {
    if (!board.inside(x, y)) return;
    for (Board* n : board(x, y)->allNeighbourBoards) n->SplashDamage();
}

// ---- Delayed destroys, locks and merges ----

void GameManager::destroyInTime(CellPos p, float delay, int mScore) {
    startRoutine(destroyInTimeRoutine(p, delay, mScore));
}

void GameManager::destroyInTime(const GamePiece& gp, float delay, int mScore) {
    // A piece without a master sits on no cell, so there is nothing to schedule. The cell is read
    // now, not after the delay.
    if (gp.master) destroyInTime(gp.master->arrayRef, delay, mScore);
}

void GameManager::destroyInTimeMarked(CellPos p, float delay, int mScore) {
    startRoutine(destroyInTimeMarkedRoutine(p, delay, mScore));
}

void GameManager::destroyInTimeMarked(const GamePiece& gp, float delay, int mScore) {
    if (gp.master) destroyInTimeMarked(gp.master->arrayRef, delay, mScore);
}

void GameManager::lockJustCreated(int x, int y, float time) {
    startRoutine(lockJustCreatedRoutine(x, y, time));
}

void GameManager::mergePieces(CellPos a, CellPos b, bool both) {
    startRoutine(mergePiecesRoutine(a, b, both));
}

// Acts on the cell, not on a piece: whatever lies at p when the delay ends is hit.
// destroyInTimeMarkedRoutine follows the piece instead.
pf::Routine GameManager::destroyInTimeRoutine(CellPos p, float delay, int mScore) {
    PowerRoutineCount pending;
    co_await pf::seconds(delay);
    Board* c = iBoard(p);
    // Scored before destroyBox, while the piece and its type can still be read.
    if (c->isFilled() && c->piece->pd->isDestructible) increaseScore(mScore, p);
    // A locked panel takes the hit in place of its piece: the routine leaves before destroyBox,
    // and the points given above stand.
    if (dynamic_cast<LockedPanel*>(c->panel->pnd)) {
        pf::log::debug("locked panel to destroy");
        c->panelHit();
        co_return;
    }
    c->destroyBox();
    if (!c->panel->isDestructible()) c->panelHit();
}

pf::Routine GameManager::destroyInTimeMarkedRoutine(CellPos p, float delay, int mScore) {
    PowerRoutineCount pending;
    Board* c = iBoard(p);
    if (!c->isFilled()) c->isFalling = false;
    if (!c->piece) co_return;
    // The shared pointer keeps the piece object valid through the wait, even if its cell lets go
    // of it.
    std::shared_ptr<GamePiece> g = c->piece;
    g->markedForDestroy = true;
    if (g->thisPiece.alive())
        if (auto t = g->thisPiece->getComponent<PieceTracker>(); !t.isNull()) t->setEnabled(false);
    co_await pf::seconds(delay);
    // The piece may have changed cells during the wait. If it was marked on A and now lies on B,
    // then B is scored and cleared, and B's panel takes the hit.
    Board* now = g->master;
    if (!now || now->piece != g) {
        // The piece left the board some other way; nothing is left to remove.
        g->markedForDestroy = false;
        co_return;
    }
    if (now->isFilled()) increaseScore(mScore, now->arrayRef);
    now->destroyMarked();
    if (!now->panel->isDestructible()) now->panelHit();
}

pf::Routine GameManager::lockJustCreatedRoutine(int x, int y, float time) {
    Board* c = board(x, y);
    if (!c->isFilled()) co_return;
    std::shared_ptr<GamePiece> g = c->piece;
    g->justCreated = true;
    c->isActive = false;
    co_await pf::seconds(time);
    g->justCreated = false;
    // The cell that holds the piece by now is activated, which need not be the one it was created
    // on.
    if (g->master) g->master->isActive = true;
}

pf::Routine GameManager::mergePiecesRoutine(CellPos a, CellPos b, bool both) {
    PowerRoutineCount pending;
    Board* c1 = iBoard(a);
    Board* c2 = iBoard(b);
    // While isFalling is set, drags and the combination search pass over these cells and the board
    // does not count as settled.
    c1->isFalling = true;
    c2->isFalling = true;
    // Both pieces are taken out before either is set, so neither is lost when the cells are
    // crossed over.
    std::shared_ptr<GamePiece> p1 = std::move(c1->piece);
    std::shared_ptr<GamePiece> p2 = std::move(c2->piece);
    c1->setPiece(std::move(p2));
    c2->setPiece(std::move(p1));
    // The tracker keeps its own copy of the cell position, which has to follow the piece.
    auto retarget = [](Board* c) {
        if (c->piece && c->piece->thisPiece.alive())
            if (auto t = c->piece->thisPiece->getComponent<PieceTracker>(); !t.isNull())
                t->arrayRef = c->arrayRef;
    };
    retarget(c1);
    retarget(c2);
    auto tweenTo = [this](Board* c) {
        if (!c->piece || !c->piece->thisPiece.alive()) return;
        pf::GameObject& v = *c->piece->thisPiece;
        pf::handletween::move(v, {c->position.x, c->position.y, v.transform().position().z}, gemSwitchSpeed);
    };
    // c2 now holds the piece that came from a, so without both only that one is seen to travel.
    if (both) tweenTo(c1);
    tweenTo(c2);
    // Lasts as long as the tweens, so the cells are released when the pieces arrive.
    co_await pf::seconds(gemSwitchSpeed);
    c1->isFalling = false;
    c2->isFalling = false;
}
