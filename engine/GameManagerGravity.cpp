// Gravity, falling and refill of the level loop.
#include <algorithm>

#include "engine/AudioPlayer.h"
#include "engine/BoardEvents.h"
#include "engine/GameManager.h"
#include "platform/rng.h"

using boardevents::Kind;

// Gravity works by pulling: each cell is asked whether it needs a piece, and dropPieces returns at
// once for those that don't.
void GameManager::gravityCheck() {
    for (auto& c : board.cells()) dropPieces(c->x(), c->y());
}

void GameManager::dropPieces(int x, int y) {
    if (!board.inside(x, y)) return;
    Board* c = board(x, y);
    if (!c->replacementNeeded()) return;
    // Raised before the routine starts and lowered by it: movePieces clears it after its optional
    // wait, appearModePieces only once the new piece has grown.
    c->isBeingDelayed = true;
    if (newPieceMode == NewPieceMethod::Appear)
        startRoutine(appearModePieces(x, y));
    else
        startRoutine(movePieces(x, y));
}

// Returns the cell that feeds t from upstream, or null at the edge where pieces enter. As a side
// effect it refills the shared bd: entries 0 and 1 are the sideways directions tried for a
// diagonal feed, entry 2 is the direction of fall that animateMove and spawnNew follow afterwards.
Board* GameManager::setGravityDirections(Board& t) {
    const bool hex = boardType == BoardType::Hexagon;
    switch (currentGravity) {
        case Gravity::DOWN:
            gravityVector = {0, -size, 0};
            bd = hex ? std::array{BoardDirection::BottomLeft, BoardDirection::BottomRight,
                                  BoardDirection::Bottom}
                     : std::array{BoardDirection::Left, BoardDirection::Right, BoardDirection::Bottom};
            return t.top;
        case Gravity::UP:
            gravityVector = {0, size, 0};
            bd = hex ? std::array{BoardDirection::TopLeft, BoardDirection::TopRight, BoardDirection::Top}
                     : std::array{BoardDirection::Left, BoardDirection::Right, BoardDirection::Top};
            return t.bottom;
        case Gravity::LEFT:
            gravityVector = {-size, 0, 0};
            if (!hex) {
                bd = {BoardDirection::Top, BoardDirection::Bottom, BoardDirection::Left};
                return t.right;
            }
            // Sideways gravity on a hex board has two diagonals to choose from, so one is drawn at
            // random. Source and bd[2] must stay opposite each other: a piece taken from the top
            // right goes on to the bottom left.
            if (pf::rng::range(0, 2) == 0) {
                bd = {BoardDirection::Top, BoardDirection::Bottom, BoardDirection::BottomLeft};
                return t.topRight;
            }
            bd = {BoardDirection::Top, BoardDirection::Bottom, BoardDirection::TopLeft};
            return t.bottomRight;
        case Gravity::RIGHT:
            gravityVector = {size, 0, 0};
            if (!hex) {
                bd = {BoardDirection::Top, BoardDirection::Bottom, BoardDirection::Right};
                return t.left;
            }
            if (pf::rng::range(0, 2) == 0) {
                bd = {BoardDirection::Top, BoardDirection::Bottom, BoardDirection::BottomRight};
                return t.topLeft;
            }
            bd = {BoardDirection::Top, BoardDirection::Bottom, BoardDirection::TopRight};
            return t.bottomLeft;
    }
    return nullptr;
}

namespace {

// Accepts null, so a neighbour beyond the board's edge simply counts as unable to give.
bool canGive(const Board* b) { return b && !b->causesLandslideEffect() && b->allowGravity(); }

}  // namespace

// Fills one empty cell by moving a single piece into it or spawning one. The vacancy then passes
// to the source cell, so a whole column shifts through a chain of these routines.
pf::Routine GameManager::movePieces(int x, int y) {
    Board* t = board(x, y);
    // mustWait is set where a piece came to rest or was spawned, so the pause comes before such a
    // cell refills; clearing it below lets later pulls go without delay.
    if (delayedGravity && t->mustWait) co_await pf::seconds(gravityDelayTime);
    t->mustWait = false;
    t->isBeingDelayed = false;
    Board* s = setGravityDirections(*t);
    if (!s) {
        startRoutine(spawnNew(x, y, gravityVector));
        co_return;
    }
    Board* source = nullptr;
    Board* target = t;
    // A straight feed wins. If the upstream cell causes a landslide, its side neighbours are
    // tried, bd[0] first: with square DOWN gravity and t at (2,3), that cell is (2,4) and the
    // candidates are (1,4), then (3,4).
    if (!s->causesLandslideEffect()) {
        source = s;
    } else {
        Board* l0 = s->boardEnumToReference(bd[0]);
        Board* l1 = s->boardEnumToReference(bd[1]);
        if (canGive(l0)) {
            source = l0;
        } else if (canGive(l1)) {
            source = l1;
        } else {
            // Deeper: the empty cells beyond t, each fed from beside the cell before it.
            for (Board* c = t; c;) {
                Board* n = c->boardEnumToReference(bd[2]);
                if (!n) break;
                // The target moves along with the search: from t at (2,3) under DOWN gravity, the
                // first round aims at (2,2) and looks for a giver at (1,3), then (3,3).
                target = n;
                if (!n->replacementNeeded()) break;
                Board* a = c->boardEnumToReference(bd[0]);
                Board* b = c->boardEnumToReference(bd[1]);
                if (canGive(a)) {
                    source = a;
                    break;
                }
                if (canGive(b)) {
                    source = b;
                    break;
                }
                c = n;
            }
            if (!source) {
                source = s;
                // Only ever move into a cell that waits for a piece: a filled
                // target would lose its piece.
                if (target != t && !target->replacementNeeded()) co_return;
            }
        }
    }
    if (!source->allowGravity()) co_return;
    if (target->piece) target->piece->removePiece();
    target->setPiece(std::move(source->piece));
    // The source has to be empty before dropPieces tests it below, otherwise the vacancy would not
    // travel upstream.
    source->piece.reset();
    startRoutine(animateMove(target->x(), target->y()));
    dropPieces(source->x(), source->y());
}

pf::Routine GameManager::animateMove(int x, int y) {
    Board* c = board(x, y);
    c->isFalling = true;
    // Measured after the piece was handed to this cell, so it counts what still lies ahead. The
    // same value sets the speed and, after the wait, decides between landing and falling on.
    const int distance = countBlockedUnfilled(x, y, false);
    float fall = gravityDropSpeed;
    // With the default 0.25 s, three open cells ahead give about 0.083 s for this step and one
    // gives 0.25 s. The max guards against a count of zero or below.
    if (acceleratedVelocity) fall /= static_cast<float>(std::max(distance, 1));
    c->applyTweening(fall);
    notifyBoardHasChanged();
    co_await pf::seconds(fall);
    c->isFalling = false;
    c->isActive = true;
    if (distance <= 0) {
        c->mustWait = true;
        boardevents::emit(Kind::Land, x, y);
        if (pieceDropExtraEffect) c->applyTweeningAfterEffects(gravityDropSpeed, getVectorEffect(*c));
        if (AudioPlayer* a = audioScript.get()) a->DropSoundFx.play();
    } else if (Board* n = c->boardEnumToReference(bd[2])) {
        // The piece is not pushed on; the next cell is asked to pull it, which starts that cell's
        // own movePieces.
        dropPieces(n->x(), n->y());
    }
}

std::pair<PieceDefinition*, int> GameManager::chooseSpawn(int x, int y) {
    // The order of pieceTypes is the priority, as the first claim ends the search. The fallback
    // needs at least one entry in the list.
    for (auto& t : pieceTypes)
        if (PieceDefinition* chosen = t->chanceToSpawnThis(x, y))
            return {chosen, chosen->skinToUseDuringSpawn(x, y)};
    PieceDefinition* plain = pieceTypes[0].get();
    return {plain, ranType()};
}

pf::Routine GameManager::spawnNew(int x, int y, pf::Vec3 offset) {
    Board* c = board(x, y);
    c->isFalling = true;
    const int distance = countBlockedUnfilled(x, y, false);
    float fall = gravityDropSpeed;
    if (acceleratedVelocity) fall /= static_cast<float>(std::max(distance, 1));
    const auto [type, slot] = chooseSpawn(x, y);
    boardevents::emit(Kind::Spawn, x, y, typeIndex(type), slot);
    c->spawnNew(type, offset, fall, slot);
    notifyBoardHasChanged();
    co_await pf::seconds(fall);
    c->isFalling = false;
    c->isActive = true;
    // Set even when the piece falls on, unlike in animateMove, so with delayedGravity the entry
    // cell pauses before its next refill.
    c->mustWait = true;
    if (distance <= 0) {
        boardevents::emit(Kind::Land, x, y);
        if (pieceDropExtraEffect) c->applyTweeningAfterEffects(gravityDropSpeed, getVectorEffect(*c));
        if (AudioPlayer* a = audioScript.get()) a->DropSoundFx.play();
    } else if (Board* n = c->boardEnumToReference(bd[2])) {
        dropPieces(n->x(), n->y());
    }
}

// Creates the piece in place, without a source cell or a fall. The cell counts as falling through
// both waits, 0.6 s plus 0.8 s by default.
pf::Routine GameManager::appearModePieces(int x, int y) {
    Board* c = board(x, y);
    c->isFalling = true;
    co_await pf::seconds(appearModeDelay);
    const auto [type, slot] = chooseSpawn(x, y);
    boardevents::emit(Kind::Spawn, x, y, typeIndex(type), slot);
    c->spawnNewAppear(type, appearModeSpeed, slot);
    notifyBoardHasChanged();
    co_await pf::seconds(appearModeSpeed);
    c->isFalling = false;
    c->isBeingDelayed = false;
    // The match check clears the flag of cells it skips while they grow; the
    // grown piece must still be checked.
    c->isActive = true;
    boardevents::emit(Kind::Land, x, y);
}

// Changes the caller's x and y, which is how the counting loops advance, and returns null once off
// the board to end them. It steps along the grid axes on hex boards too.
Board* GameManager::stepAlongGravity(int& x, int& y) const {
    switch (currentGravity) {
        case Gravity::DOWN:
            --y;
            break;
        case Gravity::UP:
            ++y;
            break;
        case Gravity::LEFT:
            --x;
            break;
        case Gravity::RIGHT:
            ++x;
            break;
    }
    return board.inside(x, y) ? board(x, y) : nullptr;
}

// Occupied cells don't stop the count, but a panel that isn't stealable does, after its own cell
// was counted. With first set, the result is just 0 or 1.
int GameManager::countUnfilled(int x, int y, bool first) {
    int count = 0;
    for (Board* c = stepAlongGravity(x, y); c; c = stepAlongGravity(x, y)) {
        if (c->replacementNeeded()) {
            ++count;
            if (first) return count;
        }
        if (!c->panel->isStealable()) break;
    }
    return count;
}

int GameManager::countBlockedUnfilled(int x, int y, bool first) {
    if (!board(x, y)->panel->isStealable()) return 0;
    int count = 0;
    for (Board* c = stepAlongGravity(x, y); c; c = stepAlongGravity(x, y)) {
        if (c->replacementNeeded()) {
            ++count;
            if (first) return count;
        }
        if (!c->panel->allowsGravity() || !c->panel->isStealable()) break;
        // A cell whose panel has no starting piece takes one off, so an empty one nets zero and a
        // filled one can push the total below zero. Callers therefore test for <= 0.
        if (!c->panel->pnd->hasStartingPiece) --count;
    }
    return count;
}

int GameManager::emptyBoxesBeyond(int x, int y) {
    int count = 0;
    // Unlike the two counts above, this stops at the first cell that needs no piece, giving the
    // length of the unbroken gap.
    for (Board* c = stepAlongGravity(x, y); c && c->replacementNeeded(); c = stepAlongGravity(x, y)) ++count;
    return count;
}

std::vector<pf::Vec3> GameManager::getVectorEffect(const Board& c) const {
    pf::Vec3 p = c.position;
    // Keeps the live piece's own depth, so the landing bounce moves it only within the board
    // plane.
    if (c.isFilled() && c.piece->thisPiece.alive()) p.z = c.piece->thisPiece->transform().position().z;
    // With the default size of 4 this is 1.4: DOWN dips by the full 1.4, UP overshoots by 0.56 and
    // the sideways cases by about 0.47, before returning to the cell's position.
    const float a = 0.35f * size;
    switch (currentGravity) {
        case Gravity::UP:
            return {p + pf::Vec3{0, a / 2.5f, 0}, p, p, p};
        case Gravity::LEFT:
            return {p - pf::Vec3{a / 3, 0, 0}, p, p, p};
        case Gravity::RIGHT:
            return {p + pf::Vec3{a / 3, 0, 0}, p, p, p};
        case Gravity::DOWN:
            break;
    }
    return {p, p - pf::Vec3{0, a, 0}, p, p};
}
