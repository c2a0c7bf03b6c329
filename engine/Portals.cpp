/*
 * Portals that carry pieces from an entrance (PortalA) to an exit (PortalB). At game start each
 * entrance is paired with the exits whose panel has the same durability, stored at equal indexes
 * in boardA and boardB. Later allowsGravity looks up the pair, moves a waiting piece across and
 * restarts the fall beyond the exit, so asking it can change the board.
 */
#include "engine/Portals.h"

#include "engine/Board.h"
#include "engine/BoardPanel.h"
#include "engine/GameManager.h"
#include "engine/GamePiece.h"
#include "engine/KRVUtils.h"
#include "engine/PieceTracker.h"
#include "platform/tween.h"

namespace {

// Portal looks show mirrored, flat on the cell.
void mirrorBack(BoardPanel& p) {
    if (!p.backPanel.alive()) return;
    pf::Transform& t = p.backPanel->transform();
    t.setLocalPositionZ(0);
    t.setLocalEulerAngles({0, 180, 0});
}

GameManager* level() { return KRVUtils::gm.alive() ? KRVUtils::gm.get() : nullptr; }

}  // namespace

void PortalA::awake() {
    if (auto o = pf::find(KRVUtils::gmPanelName); o.alive()) gm = o->getComponent<GameManager>();
    boardA.clear();
    boardB.clear();
}

void PortalA::onGameStart(Board& cell) {
    GameManager* g = level();
    if (!g || !cell.panel) return;
    if (!gm.alive()) gm = KRVUtils::gm;
    const int d = cell.panel->durability;
    // Durability serves as the pair's number. Should several exits share it, all are recorded, but
    // allowsGravity uses the first found: lowest x, then lowest y.
    for (int x = 0; x < g->boardWidth; ++x)
        for (int y = 0; y < g->boardHeight; ++y) {
            Board* c = g->board(x, y);
            if (c->panel && dynamic_cast<PortalB*>(c->panel->pnd) && c->panel->durability == d) {
                boardA.push_back(&cell);
                boardB.push_back(c);
            }
        }
}

void PortalA::onPanelCreate(BoardPanel& p) { mirrorBack(p); }
void PortalB::onPanelCreate(BoardPanel& p) { mirrorBack(p); }

// The cell one step past the given one in the direction of gravity; it may lie off the board, so
// callers must check. With gravity DOWN, (3, 0) gives (3, -1).
CellPos PortalA::getExitPath(const Board& cell) const {
    GameManager* g = level();
    CellPos p = cell.arrayRef;
    if (!g) return p;
    switch (g->currentGravity) {
        case Gravity::UP:
            ++p[1];
            break;
        case Gravity::DOWN:
            --p[1];
            break;
        case Gravity::LEFT:
            --p[0];
            break;
        case Gravity::RIGHT:
            ++p[0];
            break;
    }
    return p;
}

// Answers whether the entrance can take another piece, after first passing on the one it holds.
bool PortalA::allowsGravity(BoardPanel& p) {
    // Two portals whose exits lead into each other's entrance would ask each
    // other without end; a question asked while the rule is answering gets no.
    if (asking_) return false;
    GameManager* g = level();
    Board* e = p.master;
    if (!g || !e) return false;
    size_t i = 0;
    while (i < boardA.size() && boardA[i] != e) ++i;
    if (i == boardA.size()) return false;
    Board* x = boardB[i];
    const CellPos far = getExitPath(*x);
    if (!g->board.inside(far[0], far[1])) return false;

    // Set only after the early returns, so that each path that sets the flag also clears it.
    asking_ = true;
    if (e->isFilled() && !x->isFilled() && !e->isFalling) {
        // This copy keeps the piece alive while it changes cells.
        std::shared_ptr<GamePiece> gp = e->piece;
        // An unfilled exit can still hold a piece object, which is removed before the new one
        // takes its place.
        if (x->piece) x->piece->removePiece();
        x->setPiece(gp);
        e->piece.reset();
        gp->position = x->position;
        if (gp->thisPiece.alive()) {
            pf::GameObject& v = *gp->thisPiece;
            // Running tweens would otherwise go on pulling the visual towards its old target.
            pf::handletween::cancelAll(v);
            pf::tween::stopAll(v);
            v.transform().setPosition(x->position);
            // The tracker reports presses and drags by this cell, so it must follow the piece.
            if (auto t = v.getComponent<PieceTracker>(); !t.isNull()) t->arrayRef = x->arrayRef;
        }
        x->isFalling = false;
        g->dropPieces(far[0], far[1]);
    }
    // Judged after the move: an exit that is still filled refuses more pieces, while one emptied
    // again by dropPieces can accept.
    const bool wants = g->countUnfilled(x->x(), x->y(), true) >= 1 && !x->isFilled();
    asking_ = false;
    return wants;
}
