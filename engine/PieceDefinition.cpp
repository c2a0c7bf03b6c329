/*
 * Default behaviour of a piece type, plus the line scan that match checks start from. checkPattern
 * gathers the same-coloured neighbours of a cell into four lists, one per axis, and hands them to
 * GameManager::validateMatch; matchConditions is where a type judges such lists. The lists come
 * either from the manager's cache for the current pass or from its scratch lists, which each
 * uncached scan overwrites. Most hooks here do nothing, so a type overrides just what it needs.
 */
#include "engine/PieceDefinition.h"

#include "engine/Board.h"
#include "engine/GameManager.h"
#include "engine/KRVUtils.h"
#include "platform/log.h"

GameManager& PieceDefinition::gm() { return *KRVUtils::gm; }

bool PieceDefinition::performPower(CellPos) { return false; }
bool PieceDefinition::powerMatched(int, int, int, int, bool, PieceDefinition*, PieceDefinition*) {
    return false;
}
bool PieceDefinition::powerMatched(CellPos, CellPos, bool, GamePiece*, GamePiece*) { return false; }
void PieceDefinition::onGameStart(Board&) {}
void PieceDefinition::onPieceCreated(GamePiece&) {}
void PieceDefinition::onPieceDestroyed(GamePiece&) {}
void PieceDefinition::onPieceClicked(GamePiece&) {}
void PieceDefinition::onPlayerMove(Board&) {}
void PieceDefinition::onBoardStabilize(Board&) {}
void PieceDefinition::splashDamage(Board&) {}
std::string PieceDefinition::getSkin(int c) {
    if (c < 0 || c >= static_cast<int>(skin.size())) return {};
    return skin[static_cast<size_t>(c)];
}
PieceDefinition* PieceDefinition::chanceToSpawnThis(int, int) { return nullptr; }
int PieceDefinition::skinToUseDuringSpawn(int, int) { return 0; }
void PieceDefinition::extraPiecePositioning(pf::GameObject&) {}

namespace {

// Adds the matchable cells holding colour c met walking from `from` in
// direction d, stopping at the first that is not. An emptied cell keeps its old
// colour slot but holds no piece, so it ends the line.
inline void walk(Board* from, BoardDirection d, int c, CellList& out) {
    for (Board* b = from->boardEnumToReference(d); b; b = b->boardEnumToReference(d)) {
        if (!b->isFilled() || b->piece->slotNum != c || !b->canBeMatched()) return;
        out.push_back(b);
    }
}

// Both arms go into one list and the starting cell is not in it, so a size of 2 means three in a
// row. One match above and one below gives 2 and is kept; a single match above gives 1 and is
// cleared. The list must arrive empty, since the size test counts whatever it already holds.
inline void scanLine(Board* cell, BoardDirection a, BoardDirection b, int c, CellList& out) {
    walk(cell, a, c, out);
    walk(cell, b, c, out);
    if (out.size() < 2) out.clear();
}

}  // namespace

// True says only that the cell could start a line; all four lists may still be empty.
bool PieceDefinition::scanLines(Board& cell, CellList& lx, CellList& ly, CellList& ltrbl, CellList& ltlbr) {
    if (!cell.isFilled() || cell.piece->pd->isSpecial || !cell.canBeMatched()) return false;
    const int c = cell.piece->slotNum;
    // walk only appends, and callers reuse their lists, so cells from the previous scan must go
    // first.
    lx.clear();
    ly.clear();
    ltrbl.clear();
    ltlbr.clear();
    const BoardType shape = gm().boardType;
    scanLine(&cell, BoardDirection::Top, BoardDirection::Bottom, c, ly);
    // Lists of axes the board shape lacks stay empty: lx on a hexagonal board, both diagonals on a
    // square one.
    if (shape == BoardType::Hexagon) {
        scanLine(&cell, BoardDirection::TopLeft, BoardDirection::BottomRight, c, ltlbr);
        scanLine(&cell, BoardDirection::TopRight, BoardDirection::BottomLeft, c, ltrbl);
    } else if (shape == BoardType::Square) {
        scanLine(&cell, BoardDirection::Left, BoardDirection::Right, c, lx);
    }
    return true;
}

void PieceDefinition::checkPattern(int x, int y, int checkNum) {
    // Types that matches do not create, such as TreasurePiece, opt out here before any scanning.
    if (!createdByMatch) return;
    GameManager& g = gm();
    // Within one pass of the match check the cell's answer is the same for every
    // type until a match changes the board, and without a line no rule can match.
    if (GameManager::ScanLists* cached = g.cachedScan(x, y)) {
        // The cached lists are indexed in the order validateMatch takes them: X, Y, TRBL, TLBR.
        auto& l = g.passScan(*g.board(x, y), *cached).lists;
        if (cached->hasLine) g.validateMatch(checkNum, x, y, l[0], l[1], l[2], l[3]);
        return;
    }
    if (scanLines(*g.board(x, y), g.scanX, g.scanY, g.scanTRBL, g.scanTLBR))
        g.validateMatch(checkNum, x, y, g.scanX, g.scanY, g.scanTRBL, g.scanTLBR);
}

bool NormalPiece::matchConditions(int x, int y, CellList& linkedCubesX, CellList& linkedCubesY,
                                  CellList& linkedCubesTRBL, CellList& linkedCubesTLBR) {
    // Two neighbours on a single axis are enough; counts from different axes are not added, so one
    // beside and one above is no match.
    if (linkedCubesX.size() >= 2 || linkedCubesY.size() >= 2 || linkedCubesTRBL.size() >= 2 ||
        linkedCubesTLBR.size() >= 2) {
        gm().board(x, y)->destroyBox();
        return true;
    }
    return false;
}

bool NormalPiece::performPower(CellPos) { return false; }
bool NormalPiece::powerMatched(int, int, int, int, bool, PieceDefinition*, PieceDefinition*) { return false; }

void aTemplate1::checkPattern(int x, int y, int checkNum) {
    pf::log::info(" manual delete ??");
    PieceDefinition::checkPattern(x, y, checkNum);
}
