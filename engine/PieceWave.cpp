/*
 * The wave piece and the treasure piece. A wave starts from performPower or, after a swap, from
 * the doPower6Merge routine; both end in doPower6Match, which strikes the origin and lets
 * wave::layOut schedule the rest of the board by distance. The treasure piece leaves its spawn
 * decision, its look and its bookkeeping to outbound.
 */
#include "engine/PieceWave.h"

#include "engine/Board.h"
#include "engine/CustomAnimations.h"
#include "engine/GameManager.h"
#include "engine/GamePiece.h"
#include "engine/Outbound.h"
#include "engine/PowerChain.h"

namespace wave {

void layOut(CellPos origin, int score) {
    GameManager* g = powerchain::gm();
    if (!g) return;
    const int x = origin[0], y = origin[1];
    const int w = g->boardWidth, h = g->boardHeight;
    // Offsets up to the full width and height reach the far edge from any origin, even a corner;
    // targets that fall off the board are skipped.
    for (int i = 0; i < w; ++i)
        for (int j = 0; j < h; ++j) {
            // A cell 2 columns and 1 row away is struck after 0.05 * 3 = 0.15 s.
            const float delay = 0.05f * static_cast<float>(i + j);
            // The four mirror images of one offset. They coincide when an offset is zero: cells in
            // the origin's row or column come up twice, the origin itself four times.
            const CellPos cells[4] = {{x - i, y - j}, {x + i, y + j}, {x - i, y + j}, {x + i, y - j}};
            for (const CellPos& c : cells)
                if (g->board.inside(c[0], c[1])) g->destroyInTime(c, delay, score);
        }
}

}  // namespace wave

namespace {
constexpr int kWavePoints = 50;
}

void SpecialSix::awake() { pf::setCurrent(mee, *this); }

bool SpecialSix::matchConditions(int x, int y, CellList& linkedCubesX, CellList& linkedCubesY,
                                 CellList& linkedCubesTRBL, CellList& linkedCubesTLBR) {
    // The lists leave out the cell itself, so five entries on one axis make a line of six.
    if (linkedCubesX.size() <= 4 && linkedCubesY.size() <= 4 && linkedCubesTLBR.size() <= 4 &&
        linkedCubesTRBL.size() < 5)
        return false;
    GameManager* g = powerchain::gm();
    Board* cell = g->board(x, y);
    cell->convertToSpecial(this, 0);
    cell->panelHit();
    g->lockJustCreated(x, y, 0.3f);
    return true;
}

bool SpecialSix::performPower(CellPos arrayRef) {
    doPower6Match(arrayRef);
    // False although the wave has started: a caller such as the lollipop's destroy then goes on to
    // remove this piece itself.
    return false;
}

void SpecialSix::doPower6Match(CellPos pos) {
    GameManager* g = powerchain::gm();
    if (!g || !g->board.inside(pos[0], pos[1])) return;
    powerchain::playSound("bombSoundFx");
    powerchain::effect(BOMB, pos);
    g->destroyInTimeMarked(pos, 0, kWavePoints);
    wave::layOut(pos, kWavePoints);
}

bool SpecialSix::powerMatched(int x1, int y1, int x2, int y2, bool execute, PieceDefinition*,
                              PieceDefinition* pdSub) {
    if (!pdSub || !pdSub->isDestructible) return false;
    // Without execute this only answers whether the pair combines, and nothing on the board
    // changes.
    if (execute) startRoutine(doPower6Merge(x1, y1, x2, y2));
    return true;
}

pf::Routine SpecialSix::doPower6Merge(int posX1, int posY1, int posX2, int posY2) {
    // Held until the routine ends, so the level's end waits for the merge and the wave's launch.
    powerchain::PendingRoutine pending;
    if (!co_await powerchain::mergeThenWait(CellPos{posX1, posY1}, CellPos{posX2, posY2}, false)) co_return;
    doPower6Match(CellPos{posX2, posY2});
}

// ---- TreasurePiece -------------------------------------------------------------

void TreasurePiece::onPieceCreated(GamePiece& gp) { outbound::treasureMade(powerchain::share(&gp)); }

void TreasurePiece::onPieceDestroyed(GamePiece& gp) {
    powerchain::playSound("treasureCollectedFx");
    // A piece that no longer has a cell still gets the sound, but there is no place to show the
    // effect.
    if (gp.master) powerchain::effect(TREASURECOLLECTED, gp.master->arrayRef);
}

PieceDefinition* TreasurePiece::chanceToSpawnThis(int, int) {
    return outbound::treasureMaySpawn() ? this : nullptr;
}

int TreasurePiece::skinToUseDuringSpawn(int, int) {
    return outbound::nextTreasureLook(static_cast<int>(skin.size()));
}

void SpecialSix::resetStatics() { mee = {}; }
