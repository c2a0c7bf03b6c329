// The search for possible moves on a settled board, the hint, and the
// re-colouring of a board without moves.
#include <memory>

#include "engine/BoardEvents.h"
#include "engine/CustomAnimations.h"
#include "engine/GameManager.h"
#include "engine/KRVRelay.h"
#include "engine/KRVUtils.h"
#include "engine/Outbound.h"
#include "platform/log.h"
#include "platform/rng.h"
#include "platform/tween.h"

using boardevents::Kind;

// One delayed, falling or active cell is enough to hold back the move search.
bool GameManager::boardIsSettled() const {
    for (const auto& c : board.cells())
        if (c->isBeingDelayed || c->isFalling || c->isActive) return false;
    return true;
}

void GameManager::detectPossibleMoves() {
    // checkedPossibleMove says the search has been done for the board as it stands;
    // isCheckingPossibleMoves shuts out a second entry and, on a board without moves, stays set
    // through the start of the reset.
    if (checkedPossibleMove || isCheckingPossibleMoves) return;
    isCheckingPossibleMoves = true;
    if (!boardIsSettled()) {
        isCheckingPossibleMoves = false;
        return;
    }
    checkedPossibleMove = true;
    boardevents::emit(Kind::Settled);
    KRVRelay::onBoardStabilize();

    suggestedBoards.clear();
    // The piece and panel tests must come first, because the neighbour check reads the piece's
    // slotNum.
    for (const auto& c : board.cells())
        if (c->isFilled() && c->panel && c->panel->isSwitchable() &&
            checkNeighbourMatch(*c, c->piece->slotNum))
            suggestedBoards.push_back(c.get());
    if (suggestedBoards.empty()) {
        pf::log::info("suggest it  ");
        // The flag stays set until the reset clears it, so no settle test runs meanwhile.
        startRoutine("resetBoard", resetBoard());
        return;
    }
    suggestedPieces.clear();
    // The list is not empty here, but the index is valid only if range leaves out its upper bound,
    // since size() is one past the last entry.
    Board* pick =
        suggestedBoards[static_cast<size_t>(pf::rng::range(0, static_cast<int>(suggestedBoards.size())))];
    // pick stays usable after the clear: it points at a board cell, not into this list.
    suggestedBoards.clear();
    if (pick->piece->thisPiece.alive()) {
        suggestedPieces.push_back(pick->piece->thisPiece);
        // The size is taken before the pulse starts. suggestPiece derives its limits from it and
        // suggestPieceScaler restores it, so reading it in mid-pulse would make a wrong scale
        // permanent.
        pieceOriginalSize = pick->piece->thisPiece->transform().localScale();
    }
    boardevents::emit(Kind::Move, pick->x(), pick->y(), 0, 0, "hintChosen");
    startRoutine("suggestPiece", suggestPiece());
    isCheckingPossibleMoves = false;
}

// ---- The search -------------------------------------------------------------------

namespace {

// dir[i] is the direction of travel from the centre cell into cell[i]. The pointers may be null at
// the board's edge, and only the first n entries are filled: 6 on a hexagon board, 4 otherwise.
struct Neighbours {
    Board* cell[6];
    GameManager::Check dir[6];
    int n = 0;
};

Neighbours neighboursOf(const GameManager& g, const Board& o) {
    using C = GameManager::Check;
    Neighbours r;
    auto add = [&](Board* b, C d) {
        r.cell[r.n] = b;
        r.dir[r.n] = d;
        ++r.n;
    };
    add(o.top, C::UP);
    add(o.bottom, C::DOWN);
    if (g.boardType == BoardType::Hexagon) {
        add(o.topLeft, C::TopLeft);
        add(o.topRight, C::TopRight);
        add(o.bottomLeft, C::BottomLeft);
        add(o.bottomRight, C::BottomRight);
    } else {
        add(o.left, C::LEFT);
        add(o.right, C::RIGHT);
    }
    return r;
}

}  // namespace

// Looks for moves of the piece in o, which must be filled, into each neighbour. With out null it
// returns at the first hit; with a list it goes through both loops, so a piece that passes both
// tests for one neighbour adds that pair twice.
bool GameManager::cellHasMove(Board& o, int c, std::vector<PossibleMove>* out) {
    const Neighbours nb = neighboursOf(*this, o);
    bool found = false;
    auto hit = [&](const Board* n) {
        found = true;
        if (out) out->push_back({o.arrayRef, n->arrayRef});
        return !out;  // stop at the first unless every move is wanted
    };
    // Plain type 0 pieces skip the combination test. Nothing is lost on a full scan, as
    // specialToPosition asks both pieces and the pair is met again from the other cell when that
    // one is not plain.
    if (o.pd() != pieceType(0)) {
        for (int i = 0; i < nb.n; ++i)
            if (specialToPosition(nb.cell[i], o) && hit(nb.cell[i])) return true;
    }
    // A special type is judged on its combinations alone; its slot is not tried for a colour line.
    if (o.pd()->isSpecial) return found;
    for (int i = 0; i < nb.n; ++i)
        if (checkThisPosition(nb.cell[i], c, nb.dir[i]) && hit(nb.cell[i])) return true;
    return found;
}

bool GameManager::checkNeighbourMatch(Board& o, int c) { return o.isFilled() && cellHasMove(o, c, nullptr); }

// Puts to both pieces the four questions draggedFromHere asks, by type and by piece and from
// either side, but with false where the drag passes true. The chain stops at the first yes. The
// caller must make sure that o holds a piece.
bool GameManager::specialToPosition(Board* n, Board& o) {
    if (!n || !n->isFilled() || n->isFalling || !n->panel || !n->panel->isSwitchable()) return false;
    PieceDefinition* po = o.pd();
    PieceDefinition* pn = n->pd();
    GamePiece* go = o.piece.get();
    GamePiece* gn = n->piece.get();
    const int ox = o.x(), oy = o.y(), nx = n->x(), ny = n->y();
    return po->powerMatched(ox, oy, nx, ny, false, po, pn) ||
           pn->powerMatched(ox, oy, nx, ny, false, pn, po) ||
           po->powerMatched(o.arrayRef, n->arrayRef, false, go, gn) ||
           pn->powerMatched(o.arrayRef, n->arrayRef, false, gn, go);
}

bool GameManager::checkThisPosition(const Board* cell, int c, Check d) const {
    if (!cell || !cell->isFilled()) return false;
    return checkThisPosition(cell->x(), cell->y(), c, d);
}

// Tells whether a piece of colour c arriving at (x, y) by a step in direction d would complete a
// line of three. The piece now on the cell is not compared, since it would be swapped away, but
// the cell must be filled and switchable.
bool GameManager::checkThisPosition(int x, int y, int c, Check d) const {
    if (!board.inside(x, y)) return false;
    const Board* cell = board(x, y);
    if (!cell->isFilled() || !cell->panel || !cell->panel->isSwitchable()) return false;
    // The colour first: most cells fail on it, before the longer matchable test.
    auto member = [c](const Board* b) {
        return b && b->isFilled() && b->piece->slotNum == c && b->canBeMatched(true);
    };
    const int W = boardWidth, H = boardHeight;

    // The side the piece comes from is left out, because during the search its old cell still
    // shows colour c and would count as part of the line. For a step UP from (2, 3) to (2, 4),
    // matching pieces at (2, 5) and (2, 6) give v = 2, while (2, 3) is not looked at.
    int v = 0;
    if (d != Check::UP)
        for (int yy = y - 1; yy >= 0 && member(board(x, yy)); --yy) ++v;
    if (d != Check::DOWN)
        for (int yy = y + 1; yy < H && member(board(x, yy)); ++yy) ++v;
    // Two matches plus the arriving piece make three. Both sides add up, so a step sideways into a
    // gap with one match above and one below also counts.
    if (v >= 2) return true;

    if (boardType == BoardType::Hexagon) {
        auto walk = [&](BoardDirection dir) {
            int k = 0;
            // The walk ends at the board's edge because member rejects a null link.
            for (const Board* b = cell->boardEnumToReference(dir); member(b);
                 b = b->boardEnumToReference(dir))
                ++k;
            return k;
        };
        // k counts along one diagonal and j along the other; they are kept apart, as one match on
        // each does not form a line.
        int k = 0;
        if (d != Check::TopLeft) k += walk(BoardDirection::BottomRight);
        if (d != Check::BottomRight) k += walk(BoardDirection::TopLeft);
        if (k >= 2) return true;
        int j = 0;
        if (d != Check::TopRight) j += walk(BoardDirection::BottomLeft);
        // A piece that moved BottomLeft came from the TopRight side, so that walk must be skipped.
        if (d == Check::BottomLeft) return j >= 2;
        j += walk(BoardDirection::TopRight);
        return j >= 2;
    }
    int h = 0;
    if (d != Check::RIGHT)
        for (int xx = x - 1; xx >= 0 && member(board(xx, y)); --xx) ++h;
    // A piece that moved LEFT came from the right, so only the left count may decide.
    if (d == Check::LEFT) return h >= 2;
    for (int xx = x + 1; xx < W && member(board(xx, y)); ++xx) ++h;
    return h >= 2;
}

// Lists moves from each cell's own point of view: a swap that works for both pieces appears twice,
// with its two cells reversed.
std::vector<GameManager::PossibleMove> GameManager::possibleMoves() {
    std::vector<PossibleMove> out;
    for (const auto& c : board.cells())
        if (c->isFilled() && c->panel && c->panel->isSwitchable()) cellHasMove(*c, c->piece->slotNum, &out);
    return out;
}

// Same scan as possibleMoves, but without a list, so it ends at the first move found.
bool GameManager::hasPossibleMove() {
    for (const auto& c : board.cells())
        if (c->isFilled() && c->panel && c->panel->isSwitchable() &&
            cellHasMove(*c, c->piece->slotNum, nullptr))
            return true;
    return false;
}

// ---- The hint ---------------------------------------------------------------------

pf::Routine GameManager::suggestPiece() {
    co_await pf::seconds(suggestionTimer);
    outbound::hintSound();
    boardevents::emit(Kind::Move, -1, -1, 0, 0, "hint");
    // The sound and the event have already gone out; with tutorial steps left only the pulse is
    // dropped.
    if (outbound::tutorialStepsLeft() >= 1) co_return;
    // The tween may outlive the manager, so its callback holds a weak pointer and does nothing
    // once the manager is gone.
    std::weak_ptr<GameManager> self = selfAs<GameManager>().shared();
    for (const auto& g : suggestedPieces) {
        if (!g.alive()) continue;
        const float x = pieceOriginalSize.x;
        pf::Ref<pf::GameObject> visual = g;
        // The callback needs the id of its own tween, which is known only after the tween has been
        // built; the shared slot is filled in afterwards. With an original x of 1.5 the pulse runs
        // between 1.2 and 1.8.
        auto id = std::make_shared<pf::handletween::Id>(0);
        *id = pf::handletween::value(*g, 0.8f * x, 1.2f * x, 0.5f)
                  .loop(pf::Loop::PingPong)
                  .onUpdate([self, visual, id](float s) {
                      auto gm = self.lock();
                      if (!gm) return;
                      // The scaler runs before the cancel: once checkedPossibleMove has dropped,
                      // this last call puts the original size back, and cancelling first would
                      // leave the piece at a pulse size.
                      gm->suggestPieceScaler(s, visual);
                      if (!gm->checkedPossibleMove) pf::handletween::cancel(*id);
                  })
                  .id();
    }
}

void GameManager::suggestPieceScaler(float s, const pf::Ref<pf::GameObject>& g) {
    if (!g.alive()) return;
    if (checkedPossibleMove) {
        g->transform().setLocalScale({s, s, 1});
        return;
    }
    // Only the pulse ends here: the visual may be falling or swapping by now,
    // and those tweens must run on.
    g->transform().setLocalScale(pieceOriginalSize);
    g->transform().setLocalEulerAngles({0, 0, 0});
    KRVUtils::autoScalePadded(*g);
}

// ---- The no-moves reset -------------------------------------------------------------

pf::Routine GameManager::resetBoard() {
    if (animScript.alive()) animScript->doAnim(NOMOREMOVES, 0, 0);
    KRVRelay::onNoMoreMoves();
    boardevents::emit(Kind::Move, -1, -1, 0, 0, "noMoves");
    co_await pf::seconds(noMoreMoveResetTime);
    // Comes after the wait, so the old board stays as it is while the no-moves animation is shown.
    notifyBoardHasChanged();
    PieceDefinition* plain = pieceType(0);
    // Only filled cells of type 0 get a new random colour; pieces of other types keep their place
    // and kind.
    for (const auto& c : board.cells())
        if (c->isFilled() && c->pd() == plain) c->reset(plain, ranType());
    boardevents::emit(Kind::Move, -1, -1, 0, 0, "reset");
    // Held as a reference and tested again after the wait, since the object may be destroyed in
    // the meantime.
    pf::Ref<pf::GameObject> rotator =
        animScript.alive() ? animScript->ShuffleRotator : pf::Ref<pf::GameObject>{};
    if (rotator.alive()) rotator->setActive(true);
    pf::log::info("On Board reset..");
    KRVRelay::onComboEnd();
    KRVRelay::onBoardReset();
    // From here detectPossibleMoves can get past its guard again; the remaining wait only concerns
    // the rotator.
    isCheckingPossibleMoves = false;
    co_await pf::seconds(1.5);
    if (rotator.alive()) rotator->setActive(false);
}
