#pragma once
// Fixtures shared by the special-piece, blocker and portal tests: boards with
// no line of three but the ones a test stamps in, event-log queries, and the
// swap handler's combination probes.
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "engine/SpecialPieces.h"
#include "support/engine_harness.h"

namespace specials_test {

using boardevents::Kind;
using harness::BoardSetup;
using harness::EngineHarness;

constexpr double kFrame = 1.0 / 60.0;

struct Stamp {
    int x, y;
    std::string token;
};

// A w x h board of any colours with the stamps written over it.
inline BoardSetup stamped(int w, int h, const std::vector<Stamp>& stamps,
                          BoardType type = BoardType::Square) {
    BoardSetup s;
    s.boardType = type;
    s.colours = 5;
    std::vector<std::vector<std::string>> grid(static_cast<size_t>(h),
                                               std::vector<std::string>(static_cast<size_t>(w), "."));
    for (const auto& st : stamps)
        grid[static_cast<size_t>(h - 1 - st.y)][static_cast<size_t>(st.x)] = st.token;
    for (auto& row : grid) {
        std::string r;
        for (size_t i = 0; i < row.size(); ++i) r += (i ? " " : "") + row[i];
        s.rows.push_back(r);
    }
    return s;
}

// Axes through a cell on the board's kind: pairs of opposite directions.
inline std::vector<std::pair<BoardDirection, BoardDirection>> axes(const GameManager& g) {
    if (g.boardType == BoardType::Hexagon)
        return {{BoardDirection::Top, BoardDirection::Bottom},
                {BoardDirection::TopLeft, BoardDirection::BottomRight},
                {BoardDirection::TopRight, BoardDirection::BottomLeft}};
    return {{BoardDirection::Top, BoardDirection::Bottom}, {BoardDirection::Left, BoardDirection::Right}};
}

inline int run(Board* from, BoardDirection d, int c) {
    int n = 0;
    for (Board* b = from->boardEnumToReference(d); b && b->isFilled() && b->piece->slotNum == c;
         b = b->boardEnumToReference(d))
        ++n;
    return n;
}

// Recolours every plain piece outside `keep` from the palette so that no line of
// three stands anywhere (the stamped shapes use colours outside the palette).
inline void breakLines(EngineHarness& h, const std::set<std::pair<int, int>>& keep,
                       const std::vector<int>& palette = {0, 1, 2, 4}) {
    GameManager& g = h.gm();
    for (int x = 0; x < g.boardWidth; ++x)
        for (int y = 0; y < g.boardHeight; ++y) {
            Board* b = g.board(x, y);
            if (keep.count({x, y}) || !b->isFilled() || b->piece->pd->isSpecial) continue;
            for (size_t k = 0; k < palette.size(); ++k) {
                // Start from a colour that varies over the board, so the result is not striped.
                const int c = palette[(k + static_cast<size_t>(x * 7 + y * 3)) % palette.size()];
                bool ok = true;
                for (auto [a, o] : axes(g))
                    if (run(b, a, c) + run(b, o, c) >= 2) ok = false;
                if (ok) {
                    b->piece->slotNum = c;
                    break;
                }
            }
        }
}

inline std::set<std::pair<int, int>> cellsOf(const std::vector<Stamp>& stamps) {
    std::set<std::pair<int, int>> s;
    for (const auto& st : stamps) s.insert({st.x, st.y});
    return s;
}

// Time of the first destroy at a cell at or after `after`; -1 when none.
inline double firstDestroy(const harness::EventLog& log, int x, int y, double after = 0) {
    for (const auto& e : log.events)
        if (e.kind == Kind::Destroy && e.x == x && e.y == y && e.t >= after - 1e-9) return e.t;
    return -1;
}

inline int destroysOf(const harness::EventLog& log, int x, int y, int type, double from = 0,
                      double to = 1e9) {
    int n = 0;
    for (const auto& e : log.events)
        n += e.kind == Kind::Destroy && e.x == x && e.y == y && e.a == type && e.t >= from - 1e-9 &&
             e.t <= to + 1e-9;
    return n;
}

inline int typeAt(EngineHarness& h, int x, int y) {
    Board& b = h.cell(x, y);
    return b.isFilled() ? h.gm().typeIndex(b.pd()) : -1;
}

// The swap handler's combination probes, in drag order; true when one started.
inline bool combine(EngineHarness& h, CellPos a, CellPos b) {
    Board& c1 = h.cell(a[0], a[1]);
    Board& c2 = h.cell(b[0], b[1]);
    PieceDefinition* pd1 = c1.pd();
    PieceDefinition* pd2 = c2.pd();
    GamePiece* g1 = c1.piece.get();
    GamePiece* g2 = c2.piece.get();
    if (!pd1 || !pd2) return false;
    return pd1->powerMatched(a[0], a[1], b[0], b[1], true, pd1, pd2) ||
           pd2->powerMatched(a[0], a[1], b[0], b[1], true, pd2, pd1) ||
           pd1->powerMatched(a, b, true, g1, g2) || pd2->powerMatched(a, b, true, g2, g1);
}

// The plain pieces of one colour on the board.
inline int plainOfColour(EngineHarness& h, int c) {
    int n = 0;
    for (auto& b : h.gm().board.cells()) n += b->isFilled() && !b->pd()->isSpecial && b->piece->slotNum == c;
    return n;
}

}  // namespace specials_test
