// The grid: list order, cell positions, neighbours and distances.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "support/engine_harness.h"

using harness::BoardSetup;
using harness::EngineHarness;

namespace {

// Builds h identical rows of w "." cells parted by single spaces, so plain(4, 3) gives three rows
// reading ". . . .". The space goes before every cell but the first, which keeps the row free of a
// trailing separator.
BoardSetup plain(int w, int h, BoardType type = BoardType::Square) {
    BoardSetup s;
    std::string row;
    for (int x = 0; x < w; ++x) row += x ? " ." : ".";
    s.rows.assign(static_cast<size_t>(h), row);
    s.boardType = type;
    return s;
}

// Reduces cells to their coordinates and keeps the list order, so a test that compares the result
// also pins the order. Each pointer is dereferenced, so the list must hold no null.
std::vector<CellPos> positions(const std::vector<Board*>& cells) {
    std::vector<CellPos> out;
    for (Board* b : cells) out.push_back(b->arrayRef);
    return out;
}

}  // namespace

TEST(Grid, ListIndexCountsRowsFromTheTop) {
    EngineHarness h(plain(4, 3), false);
    // The expected index is (height - 1 - y) * width + x. On this 4 by 3 board (2, 1) gives (3 - 1
    // - 1) * 4 + 2 = 6, and the bottom-left cell gives 8.
    struct Case {
        int x, y, index;
    } cases[] = {{0, 2, 0}, {3, 2, 3}, {0, 1, 4}, {2, 1, 6}, {0, 0, 8}, {3, 0, 11}};
    for (auto c : cases) EXPECT_EQ(h.gm().listIndex(c.x, c.y), c.index) << c.x << "," << c.y;
}

TEST(Grid, ListEntriesLandInTheirCells) {
    // Frost at list index 1 (top row, second column), rock at index 3 (bottom row, first column).
    BoardSetup s;
    // Rows are written top first while y counts from the bottom, so the first string is y = 1 here
    // and the second is y = 0.
    s.rows = {". .:f2 .", "-:r1 . ."};
    EngineHarness h(s, false);
    EXPECT_NE(dynamic_cast<FrostPanel*>(h.cell(1, 1).panel->pnd), nullptr);
    // Durability is one less than the digit in the token: f2 gives 1 here, and r1 gives 0 below.
    EXPECT_EQ(h.cell(1, 1).panel->durability, 1);
    EXPECT_NE(dynamic_cast<RockPanel*>(h.cell(0, 0).panel->pnd), nullptr);
    EXPECT_EQ(h.cell(0, 0).panel->durability, 0);
    EXPECT_NE(dynamic_cast<BasicPanel*>(h.cell(2, 0).panel->pnd), nullptr);
}

TEST(Grid, CellPositionsOnBothBoardTypes) {
    // On a square board a coordinate is its index less half of (size - 1): x = 3 of 4 gives 3 -
    // 1.5 = 1.5. Hexagon columns are 0.865 apart, and a quarter cell is added to y in even columns
    // and taken off in odd ones, so y = 0 of 3 gives -0.75 or -1.25.
    struct Case {
        BoardType type;
        int w, h, x, y;
        float lx, ly;
    } cases[] = {
        {BoardType::Square, 4, 4, 0, 0, -1.5f, -1.5f},
        {BoardType::Square, 4, 4, 3, 2, 1.5f, 0.5f},
        {BoardType::Square, 3, 2, 1, 1, 0.0f, 0.5f},
        {BoardType::Hexagon, 3, 3, 0, 0, -1.0f * 0.865f, -0.75f},  // even column: r = 0.75
        {BoardType::Hexagon, 3, 3, 1, 0, 0.0f, -1.25f},            // odd column sits half a cell lower
        {BoardType::Hexagon, 3, 3, 2, 2, 1.0f * 0.865f, 1.25f},
    };
    for (auto c : cases) {
        EngineHarness h(plain(c.w, c.h, c.type), false);
        pf::Vec3 p = h.cell(c.x, c.y).localPos;
        EXPECT_NEAR(p.x, c.lx, 1e-5) << c.x << "," << c.y;
        EXPECT_NEAR(p.y, c.ly, 1e-5) << c.x << "," << c.y;
    }
}

TEST(Grid, SquareNeighboursInTheirOrder) {
    EngineHarness h(plain(3, 3), false);
    Board& mid = h.cell(1, 1);
    // The order is top, bottom, right, left. Code that walks the list sees neighbours in this
    // sequence, so the comparison is made without sorting.
    EXPECT_EQ(positions(mid.allNeighbourBoards), (std::vector<CellPos>{{1, 2}, {1, 0}, {2, 1}, {0, 1}}));
    // (0, 2) exists, but a square cell keeps no diagonal links.
    EXPECT_EQ(mid.topLeft, nullptr);
    Board& corner = h.cell(0, 0);
    // Sides that lie off the board are left out of the list, not stored as null.
    EXPECT_EQ(positions(corner.allNeighbourBoards), (std::vector<CellPos>{{0, 1}, {1, 0}}));
}

TEST(Grid, HexagonNeighboursFollowTheColumnOffset) {
    EngineHarness h(plain(4, 4, BoardType::Hexagon), false);
    // Even column: the diagonals are on its own row and the row above.
    Board& even = h.cell(2, 1);
    // Top and bottom come first, then the lower pair of diagonals and the upper pair, right before
    // left in each.
    EXPECT_EQ(positions(even.allNeighbourBoards),
              (std::vector<CellPos>{{2, 2}, {2, 0}, {3, 1}, {1, 1}, {3, 2}, {1, 2}}));
    // Odd column: its own row and the row below.
    Board& odd = h.cell(1, 1);
    EXPECT_EQ(positions(odd.allNeighbourBoards),
              (std::vector<CellPos>{{1, 2}, {1, 0}, {2, 0}, {0, 0}, {2, 1}, {0, 1}}));
    // Odd column at the bottom has no lower diagonals; even column at the top no upper ones.
    EXPECT_EQ(h.cell(1, 0).bottomLeft, nullptr);
    // Both lower diagonals of (1, 0) would be in row -1.
    EXPECT_EQ(h.cell(1, 0).bottomRight, nullptr);
    EXPECT_EQ(h.cell(2, 3).topLeft, nullptr);
    EXPECT_EQ(h.cell(2, 3).topRight, nullptr);
    // Column 1 does exist beside this cell. A hexagon cell has only diagonal links to the columns
    // next to it, so left stays null even in the middle of the board.
    EXPECT_EQ(h.cell(2, 1).left, nullptr);
}

TEST(Grid, DirectionWalks) {
    EngineHarness h(plain(4, 4), false);
    Board& c = h.cell(1, 1);
    EXPECT_EQ(c.getBoardFromDirection(BoardDirection::Top, 0), &h.cell(1, 2));  // 0 steps once
    EXPECT_EQ(c.getBoardFromDirection(BoardDirection::Top, 2), &h.cell(1, 3));
    // Three steps up from y = 1 would be y = 4, one past the top row of this board.
    EXPECT_EQ(c.getBoardFromDirection(BoardDirection::Top, 3), nullptr);
    // The walk starts with the next cell, leaves out its own, and ends at the edge.
    EXPECT_EQ(positions(c.getAllBoardInDirection(BoardDirection::Right)),
              (std::vector<CellPos>{{2, 1}, {3, 1}}));
    EXPECT_TRUE(c.getAllBoardInDirection(BoardDirection::TopLeft).empty());
}

TEST(Grid, SquareRingsAndDistances) {
    EngineHarness h(plain(5, 5), false);
    GameManager& g = h.gm();
    auto ring = g.getBoardsFromDistance(CellPos{2, 2}, 1);
    // The ring comes column by column from the left, each from the bottom up, with the centre left
    // out.
    EXPECT_EQ(positions(ring),
              (std::vector<CellPos>{{1, 1}, {1, 2}, {1, 3}, {2, 1}, {2, 3}, {3, 1}, {3, 2}, {3, 3}}));
    EXPECT_EQ(positions(g.getBoardsFromDistance(CellPos{2, 2}, 0)), (std::vector<CellPos>{{2, 2}}));
    // Distances 1 to 2 together: a corner has 3 cells at distance 1 and 5 at distance 2, the rest
    // of each ring being off the board.
    EXPECT_EQ(g.getBoardsFromDistance(CellPos{0, 0}, 1, 2).size(), 3u + 5u);
    // A range whose start is above its end is empty, not swapped round.
    EXPECT_TRUE(g.getBoardsFromDistance(CellPos{0, 0}, 2, 1).empty());
    // Square distance is the larger of the two offsets, so diagonal steps count as one: max(3, 1)
    // = 3, not 4.
    EXPECT_EQ(g.boardRadiusDistance(CellPos{0, 0}, CellPos{3, 1}), 3);
}

TEST(Grid, HexagonRingsAgreeWithNeighbours) {
    EngineHarness h(plain(9, 9, BoardType::Hexagon), false);
    GameManager& g = h.gm();
    // One centre is in an even column and one in an odd, as their diagonals differ. Both are at
    // least two cells from every edge, so neither ring is cut short.
    for (CellPos centre : {CellPos{4, 4}, CellPos{3, 4}}) {
        EXPECT_EQ(g.getBoardsFromDistance(centre, 1).size(), 6u);
        EXPECT_EQ(g.getBoardsFromDistance(centre, 2).size(), 12u);
        auto ring = positions(g.getBoardsFromDistance(centre, 1));
        auto nb = positions(g.iBoard(centre)->allNeighbourBoards);
        // Only membership has to agree, so both lists are sorted before they are compared.
        std::sort(ring.begin(), ring.end());
        std::sort(nb.begin(), nb.end());
        EXPECT_EQ(ring, nb);
    }
    // Every neighbour of every cell is one step away.
    for (auto& c : g.board.cells())
        for (Board* n : c->allNeighbourBoards) EXPECT_EQ(g.boardRadiusDistance(*c, *n), 1);
}
