/*
 * Turns matched lines into row and column clearers and carries out their powers, alone or merged
 * by a swap. Each power ends in linepass::run, which walks outward from a cell, sets off clearers
 * and bombs its rules name, and schedules the cells for destruction one step apart. Because passes
 * can set each other off, a piece is marked through InProgress while its power is laid out, and a
 * pass that meets a marked piece does not fire it again. Swap merges run as routines that wait for
 * the merge before they destroy both pieces and lay out two crossing powers. The sweep effects at
 * the end only draw the lines.
 */
#include "engine/PieceClearers.h"

#include "engine/Board.h"
#include "engine/CustomAnimations.h"
#include "engine/GameManager.h"
#include "engine/GamePiece.h"
#include "engine/PieceBomb.h"
#include "engine/PieceColorClearer.h"
#include "engine/PowerChain.h"
#include "platform/render.h"
#include "platform/tween.h"

using powerchain::is;

namespace linepass {

namespace {

// Fires a clearer or bomb met by a pass: its forced destruction (which runs its
// own power unless it is marked), then its power once more from its cell.
template <class T, class Direct>
void fireAtOnce(Board& c, Direct direct) {
    // Without this test two clearers in each other's path would keep firing one another without
    // end.
    if (powerchain::inProgress(c.piece.get())) return;
    c.forceDestroyBox();
    T* t = powerchain::instance<T>();
    // With no current instance of the type, the piece gets its forced destruction but no second
    // power.
    if (!t) return;
    // A marked piece stays in the cell while its direct call lays out.
    powerchain::InProgress guard(c.isFilled() ? c.piece.get() : nullptr);
    direct(*t, c.arrayRef);
}

}  // namespace

// The step count starts again at 0 for each direction, so all arms grow outward together: the
// first neighbour goes at 0 s, the third at 0.2 s. The origin itself is not scheduled here; its
// destruction is up to the caller. An origin outside the board does nothing.
void run(CellPos origin, std::initializer_list<BoardDirection> dirs, Rules rules, int score) {
    GameManager* g = powerchain::gm();
    if (!g || !g->board.inside(origin[0], origin[1])) return;
    Board* o = g->iBoard(origin);
    for (BoardDirection d : dirs) {
        const std::vector<Board*> cells = o->getAllBoardInDirection(d);
        int step = 0;
        for (Board* c : cells) {
            // The type is read once, before firing, because firing can empty the cell. The cell is
            // scheduled below whether or not it fired.
            PieceDefinition* t = c->pd();
            // The skip comes before the step is counted, so the cell behind a spared colour
            // clearer takes its turn and the line shows no pause.
            if (rules.leaveColourClearers && is<SpecialFive>(t)) continue;
            if (rules.clearers == Fire::ColumnClearers && is<VerticalPiece>(t)) {
                fireAtOnce<VerticalPiece>(*c, [](VerticalPiece& v, CellPos p) { v.doVerticalPower(p); });
            } else if (rules.clearers == Fire::RowClearers && is<HorizontalPiece>(t)) {
                fireAtOnce<HorizontalPiece>(*c,
                                            [](HorizontalPiece& h, CellPos p) { h.doHorizontalPower(p); });
            } else if (rules.bombs && is<BombPiece>(t)) {
                fireAtOnce<BombPiece>(*c, [](BombPiece& b, CellPos p) { b.doBombPower(p, 1); });
            }
            // Counted from the step so that long lines keep exact tenths.
            g->destroyInTime(c->arrayRef, 0.1f * static_cast<float>(step), score);
            ++step;
        }
    }
}

}  // namespace linepass

namespace {

constexpr float kJustCreatedLock = 0.3f;

// Shared by both clearers once their line test has passed. It returns true so that matchConditions
// can hand the result straight on; the coordinates must lie on the board, as they are not checked
// here.
bool becomeSpecial(PieceDefinition* self, int x, int y) {
    GameManager* g = powerchain::gm();
    Board* cell = g->board(x, y);
    cell->convertToSpecial(self);
    cell->panelHit();
    g->lockJustCreated(x, y, kJustCreatedLock);
    return true;
}

bool isClearer(const PieceDefinition* t) { return is<HorizontalPiece>(t) || is<VerticalPiece>(t); }

// The piece in a cell, or none.
GamePiece* pieceAt(CellPos p) {
    GameManager* g = powerchain::gm();
    if (!g || !g->board.inside(p[0], p[1])) return nullptr;
    Board* c = g->iBoard(p);
    return c->isFilled() ? c->piece.get() : nullptr;
}

void diagonals(CellPos origin, int score) {
    powerchain::effect(ARROWTLBR, origin);
    powerchain::effect(ARROWTRBL, origin);
    linepass::run(origin,
                  {BoardDirection::TopLeft, BoardDirection::TopRight, BoardDirection::BottomLeft,
                   BoardDirection::BottomRight},
                  linepass::diagonalRules, score);
}

}  // namespace

// ---- HorizontalPiece ---------------------------------------------------------

void HorizontalPiece::awake() { pf::setCurrent(mee, *this); }

// A line along Y makes a row clearer, so the new piece clears across the line that made it. The
// diagonal lists are ignored; on VerticalPiece they count.
bool HorizontalPiece::matchConditions(int x, int y, CellList&, CellList& linkedCubesY, CellList&, CellList&) {
    if (linkedCubesY.size() >= 3) return becomeSpecial(this, x, y);
    return false;
}

bool HorizontalPiece::performPower(CellPos arrayRef) {
    // The mark lasts until this call returns, which covers all the firing done while the pass is
    // laid out. For an empty cell pieceAt gives null and nothing is marked.
    powerchain::InProgress guard(pieceAt(arrayRef));
    doHorizontalPower(arrayRef);
    return false;
}

void HorizontalPiece::doHorizontalPower(CellPos arrayRef) {
    GameManager* g = powerchain::gm();
    if (!g) return;
    // A hexagon board has no row pass here, so both diagonals stand in for it. Their rules fire
    // nothing at once and do not spare colour clearers.
    if (g->boardType == BoardType::Hexagon) {
        powerchain::effect(ARROWTLBR, arrayRef);
        powerchain::effect(ARROWTRBL, arrayRef);
        powerchain::playSound("arrowSoundFx");
        linepass::run(arrayRef,
                      {BoardDirection::TopLeft, BoardDirection::TopRight, BoardDirection::BottomLeft,
                       BoardDirection::BottomRight},
                      linepass::diagonalRules, scorePerCube);
        return;
    }
    powerchain::effect(ARROWH, arrayRef);
    powerchain::playSound("arrowSoundFx");
    linepass::run(arrayRef, {BoardDirection::Left, BoardDirection::Right}, linepass::rowRules, scorePerCube);
}

// With execute false this only answers whether the two pieces combine, and changes nothing. With
// execute true it also starts the merge, passing both cells as they are now, before the merge
// begins.
bool HorizontalPiece::powerMatched(CellPos posA, CellPos posB, bool execute, GamePiece* thisGp,
                                   GamePiece* otherGp) {
    if (!otherGp || !otherGp->pd) return false;
    if (!isClearer(otherGp->pd)) return false;
    if (execute && thisGp && thisGp->master)
        startRoutine(doPowerMergeHV(posA, posB, thisGp->master->arrayRef, otherGp->master->arrayRef));
    return true;
}

pf::Routine HorizontalPiece::doPowerMergeHV(CellPos posA, CellPos posB, CellPos thisBd, CellPos otherBd) {
    powerchain::PendingRoutine pending;
    // A false result from the merge ends the routine before anything is destroyed.
    if (!co_await powerchain::mergeThenWait(posA, posB, false)) co_return;
    GameManager* g = powerchain::gm();
    g->destroyInTimeMarked(thisBd, 0.1f, scorePerCube);
    g->destroyInTimeMarked(otherBd, 0.1f, scorePerCube);
    powerchain::playSound("arrowSoundFx");
    // The mark is held to the end of the routine, so it covers the row and the column pass alike.
    powerchain::InProgress guard(pieceAt(posB));
    doHorizontalPower(posB);
    powerchain::effect(ARROWV, posB);
    linepass::run(posB, {BoardDirection::Top, BoardDirection::Bottom}, linepass::comboColumnRules,
                  scorePerCube);
}

// ---- VerticalPiece -----------------------------------------------------------

void VerticalPiece::awake() { pf::setCurrent(mee, *this); }

bool VerticalPiece::matchConditions(int x, int y, CellList& linkedCubesX, CellList&,
                                    CellList& linkedCubesTRBL, CellList& linkedCubesTLBR) {
    // All three tests ask for at least three linked cells; "> 2" and ">= 3" mean the same for a
    // size.
    if (linkedCubesX.size() > 2 || linkedCubesTLBR.size() > 2 || linkedCubesTRBL.size() >= 3)
        return becomeSpecial(this, x, y);
    return false;
}

bool VerticalPiece::performPower(CellPos arrayRef) {
    powerchain::InProgress guard(pieceAt(arrayRef));
    doVerticalPower(arrayRef);
    return false;
}

void VerticalPiece::doVerticalPower(CellPos arrayRef) {
    powerchain::effect(ARROWV, arrayRef);
    powerchain::playSound("arrowSoundFx");
    linepass::run(arrayRef, {BoardDirection::Top, BoardDirection::Bottom}, linepass::columnRules,
                  scorePerCube);
}

bool VerticalPiece::powerMatched(CellPos posA, CellPos posB, bool execute, GamePiece* thisGp,
                                 GamePiece* otherGp) {
    if (!otherGp || !otherGp->pd) return false;
    if (!isClearer(otherGp->pd)) return false;
    if (execute && thisGp && thisGp->master)
        startRoutine(doPowerMergeHV(posA, posB, thisGp->master->arrayRef, otherGp->master->arrayRef));
    return true;
}

pf::Routine VerticalPiece::doPowerMergeHV(CellPos posA, CellPos posB, CellPos thisBd, CellPos otherBd) {
    powerchain::PendingRoutine pending;
    if (!co_await powerchain::mergeThenWait(posA, posB, false)) co_return;
    GameManager* g = powerchain::gm();
    g->destroyInTimeMarked(thisBd, 0.1f, scorePerCube);
    g->destroyInTimeMarked(otherBd, 0.1f, scorePerCube);
    powerchain::playSound("arrowSoundFx");
    powerchain::InProgress guard(pieceAt(posB));
    doVerticalPower(posB);
    // The column is already laid out on both board kinds; only the crossing part differs, the
    // diagonals on a hexagon board and the row on a square one.
    if (g->boardType == BoardType::Hexagon) {
        diagonals(posB, scorePerCube);
    } else {
        powerchain::effect(ARROWH, posB);
        linepass::run(posB, {BoardDirection::Left, BoardDirection::Right}, linepass::comboRowRules,
                      scorePerCube);
    }
}

// ---- Sweep effects -------------------------------------------------------------

void horizontalAnimScript::awake() { restScale_ = transform().localScale(); }

void horizontalAnimScript::start() {
    started_ = true;
    animate();
}

// A pooled sweep is enabled again for its next use: it starts over from its rest look.
void horizontalAnimScript::onEnable() {
    // Before start has run there is nothing to restart, and start will play the sweep itself;
    // without this test it would be played twice.
    if (!started_) return;
    transform().setLocalScale(restScale_);
    pf::tween::stopAll(gameObject());
    // The last fade left alpha at 0, so the sweep would stay invisible on reuse.
    if (auto r = getComponent<pf::SpriteRenderer>(); !r.isNull()) r->color.a = 1;
    animate();
}

void horizontalAnimScript::animate() {
    pf::tween::scaleTo(object()).xyz(stretched()).time(0.2f).ease(pf::Ease::Linear);
    // The delay equals the stretch time, so the fade begins as the stretch ends and the whole
    // sweep takes 0.4 s.
    pf::tween::fadeTo(object()).alpha(0).time(0.2f).delay(0.2f);
}

void horizontalAnimScript::init() {
    pf::tween::scaleTo(object()).x(0).y(0).time(0.1f).ease(pf::Ease::Linear);
    pf::tween::fadeTo(object()).alpha(1).time(0.1f);
    // The method is found by its name, so this string must match the entry in PF_METHODS.
    invoke("animate", 0.8f);
}

void HorizontalPiece::resetStatics() { mee = {}; }

void VerticalPiece::resetStatics() { mee = {}; }
