// Special pieces: the shapes that make them, their powers' timelines, their
// swap combinations and chains of specials that fire each other.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>

#include "engine/ComboPopUp.h"
#include "engine/CustomAnimations.h"
#include "engine/KRVUtils.h"
#include "engine/PieceTracker.h"
#include "engine/PowerChain.h"
#include "levels/WinningConditions.h"
#include "platform/audio.h"
#include "platform/render.h"
#include "platform/rng.h"
#include "platform/tween.h"
#include "screen_services/RPlayer.h"
#include "specials_fixture.h"

using namespace specials_test;

namespace {

// A harness on a stamped board with every other line broken, one frame run.
std::unique_ptr<EngineHarness> build(int w, int h, const std::vector<Stamp>& stamps,
                                     BoardType type = BoardType::Square, bool stampsMakeLines = false) {
    auto e = std::make_unique<EngineHarness>(stamped(w, h, stamps, type), false);
    breakLines(*e, cellsOf(stamps));
    if (!stampsMakeLines) {
        EXPECT_EQ(e->linesOfThree(), 0) << e->colours();
    }
    e->firstFrame();
    return e;
}

bool near(double t, double expected, double tol = 1.5 * kFrame) {
    return t >= 0 && std::abs(t - expected) <= tol;
}

}  // namespace

// ---- Shapes ------------------------------------------------------------------

TEST(SpecialShapes, EachShapeMakesItsSpecialInTheScannedCell) {
    struct Case {
        const char* name;
        std::vector<Stamp> shape;  // colour 3 on a board of other colours
        int sx, sy;                // the cell that keeps the special
        int type, slot;
    } cases[] = {
        {"vertical four", {{2, 1, "3"}, {2, 2, "3"}, {2, 3, "3"}, {2, 4, "3"}}, 2, 1, 1, 3},
        {"horizontal four", {{1, 2, "3"}, {2, 2, "3"}, {3, 2, "3"}, {4, 2, "3"}}, 1, 2, 2, 3},
        {"horizontal five", {{1, 2, "3"}, {2, 2, "3"}, {3, 2, "3"}, {4, 2, "3"}, {5, 2, "3"}}, 1, 2, 4, 0},
        {"vertical five", {{3, 0, "3"}, {3, 1, "3"}, {3, 2, "3"}, {3, 3, "3"}, {3, 4, "3"}}, 3, 0, 4, 0},
        {"L", {{1, 1, "3"}, {2, 1, "3"}, {3, 1, "3"}, {1, 2, "3"}, {1, 3, "3"}}, 1, 1, 3, 3},
        {"T", {{1, 3, "3"}, {2, 3, "3"}, {3, 3, "3"}, {2, 2, "3"}, {2, 1, "3"}}, 2, 3, 3, 3},
        {"plus", {{1, 2, "3"}, {2, 2, "3"}, {3, 2, "3"}, {2, 1, "3"}, {2, 3, "3"}}, 2, 2, 3, 3},
        {"six", {{0, 2, "3"}, {1, 2, "3"}, {2, 2, "3"}, {3, 2, "3"}, {4, 2, "3"}, {5, 2, "3"}}, 0, 2, 5, 0},
        {"three stays plain", {{1, 2, "3"}, {2, 2, "3"}, {3, 2, "3"}}, 1, 2, -1, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto h = build(7, 6, c.shape, BoardType::Square, true);
        h->scriptSpawns(std::vector<int>(12, 4));
        ASSERT_TRUE(h->runUntil([&] { return h->log().count(Kind::Match) > 0; }, 1, "the first match"));
        const auto match = h->log().of(Kind::Match).front();
        EXPECT_EQ(match.x, c.sx);
        EXPECT_EQ(match.y, c.sy);
        EXPECT_EQ(match.a, c.type < 0 ? 0 : c.type);
        if (c.type > 0) {
            EXPECT_EQ(typeAt(*h, c.sx, c.sy), c.type);
            EXPECT_EQ(h->cell(c.sx, c.sy).piece->slotNum, c.slot);
            EXPECT_TRUE(h->cell(c.sx, c.sy).piece->justCreated) << "locked as just created";
        }
        // Every cell of the shape went in that match (the kept one is converted), and nothing else did.
        for (const auto& st : c.shape)
            EXPECT_TRUE(near(firstDestroy(h->log(), st.x, st.y), match.t, 1e-6)) << st.x << "," << st.y;
        int destroyed = 0;
        for (const auto& e : h->log().of(Kind::Destroy)) destroyed += e.t <= match.t + 1e-9;
        // A converted piece counts as destroyed too.
        EXPECT_EQ(destroyed, static_cast<int>(c.shape.size())) << h->log().dump();
    }
}

TEST(SpecialShapes, NewClearerIsMatchableOnlyAfterItsLock) {
    auto h = build(7, 6, {{2, 1, "3"}, {2, 2, "3"}, {2, 3, "3"}, {2, 4, "3"}}, BoardType::Square, true);
    h->scriptSpawns(std::vector<int>(12, 4));
    ASSERT_TRUE(h->runUntil([&] { return h->log().count(Kind::Match) > 0; }, 1));
    const double made = h->now();
    Board& b = h->cell(2, 1);
    EXPECT_FALSE(b.canBeMatched());
    h->runUntil([&] { return !b.piece->justCreated; }, 1);
    EXPECT_TRUE(near(h->now() - made, 0.3, 2 * kFrame));
    EXPECT_EQ(typeAt(*h, 2, 1), 1);
    EXPECT_TRUE(b.isActive) << "flagged for the next match check";
}

// ---- Firing timelines ---------------------------------------------------------

TEST(SpecialTimelines, PowersStrikeOnTheirSchedule) {
    struct Strike {
        int x, y;
        double at;
    };
    struct Case {
        const char* name;
        int w, h;
        std::vector<Stamp> stamps;
        int fx, fy;  // the special that is set off
        std::vector<Strike> struck;
        std::vector<std::pair<int, int>> untouched;  // within the first 0.4 s
        int effect;
    } cases[] = {
        {"row clearer, middle",
         7,
         5,
         {{2, 2, "3h"}},
         2,
         2,
         {{1, 2, 0}, {0, 2, 0.1}, {3, 2, 0}, {4, 2, 0.1}, {5, 2, 0.2}, {6, 2, 0.3}},
         {{2, 3}, {2, 1}, {4, 4}},
         ARROWH},
        {"row clearer at the edge",
         7,
         5,
         {{0, 2, "3h"}},
         0,
         2,
         {{1, 2, 0}, {2, 2, 0.1}, {3, 2, 0.2}, {6, 2, 0.5}},
         {{0, 3}, {0, 1}},
         ARROWH},
        {"column clearer",
         7,
         5,
         {{3, 1, "3v"}},
         3,
         1,
         {{3, 2, 0}, {3, 3, 0.1}, {3, 4, 0.2}, {3, 0, 0}},
         {{2, 1}, {4, 1}},
         ARROWV},
        {"row with a colour clearer",
         7,
         5,
         {{0, 2, "3h"}, {2, 2, "c"}},
         0,
         2,
         {{1, 2, 0}, {3, 2, 0.1}, {4, 2, 0.2}, {6, 2, 0.4}},
         {{2, 2}},
         ARROWH},
        {"bomb",
         7,
         5,
         {{3, 2, "3b"}},
         3,
         2,
         {{2, 1, 0.1},
          {2, 2, 0.1},
          {2, 3, 0.1},
          {3, 1, 0.1},
          {3, 3, 0.1},
          {4, 1, 0.1},
          {4, 2, 0.1},
          {4, 3, 0.1}},
         {{1, 2}, {5, 2}, {3, 0}, {3, 4}},
         BOMB},
        {"bomb in a corner",
         7,
         5,
         {{0, 0, "3b"}},
         0,
         0,
         {{0, 1, 0.1}, {1, 0, 0.1}, {1, 1, 0.1}},
         {{2, 0}, {0, 2}},
         BOMB},
        {"bomb beside a colour clearer",
         7,
         5,
         {{3, 2, "3b"}, {4, 2, "c"}},
         3,
         2,
         {{2, 2, 0.1}, {4, 3, 0.1}},
         {{4, 2}},
         BOMB},
        {"wave",
         7,
         5,
         {{3, 2, "w"}},
         3,
         2,
         {{3, 3, 0.05}, {3, 4, 0.1}, {0, 0, 0.25}, {6, 4, 0.25}, {6, 0, 0.25}, {5, 2, 0.1}},
         {},
         BOMB},
        {"wave in a corner", 6, 5, {{0, 0, "w"}}, 0, 0, {{5, 4, 0.45}, {1, 0, 0.05}, {0, 4, 0.2}}, {}, BOMB},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto h = build(c.w, c.h, c.stamps);
        h->scriptSpawns(std::vector<int>(20, 3));
        const double t0 = h->now();
        h->cell(c.fx, c.fy).forceDestroyBox();
        EXPECT_NE(firstDestroy(h->log(), c.fx, c.fy, t0), -1) << "the special leaves at once";
        bool effect = false;
        for (const auto& e : h->log().of(Kind::Effect))
            effect |= e.a == c.effect && e.x == c.fx && e.y == c.fy;
        EXPECT_TRUE(effect);
        h->stepSeconds(0.6);
        for (const auto& s : c.struck)
            EXPECT_TRUE(near(firstDestroy(h->log(), s.x, s.y, t0) - t0, s.at + kFrame))
                << s.x << "," << s.y << " at " << firstDestroy(h->log(), s.x, s.y, t0) - t0;
        for (auto [x, y] : c.untouched) {
            const double t = firstDestroy(h->log(), x, y, t0);
            EXPECT_TRUE(t < 0 || t - t0 > 0.4) << x << "," << y << " struck at " << t - t0;
        }
    }
}

TEST(SpecialTimelines, HexagonRowClearerStrikesBothDiagonalsAndTheColourClearerOnThem) {
    // On a hexagon board an odd column's upper diagonal neighbours are (x +- 1, y).
    auto h = build(7, 7, {{3, 3, "3h"}, {4, 3, "c"}}, BoardType::Hexagon);
    h->scriptSpawns(std::vector<int>(30, 3));
    const double t0 = h->now();
    h->cell(3, 3).forceDestroyBox();
    h->stepSeconds(0.5);
    std::vector<CellPos> tl, tr, bl, br;
    for (Board* b : h->cell(3, 3).getAllBoardInDirection(BoardDirection::TopLeft)) tl.push_back(b->arrayRef);
    for (Board* b : h->cell(3, 3).getAllBoardInDirection(BoardDirection::BottomRight))
        br.push_back(b->arrayRef);
    ASSERT_FALSE(tl.empty());
    ASSERT_FALSE(br.empty());
    for (size_t i = 0; i < tl.size(); ++i)
        EXPECT_TRUE(
            near(firstDestroy(h->log(), tl[i][0], tl[i][1], t0) - t0, 0.1 * static_cast<double>(i) + kFrame));
    for (size_t i = 0; i < br.size(); ++i)
        EXPECT_TRUE(
            near(firstDestroy(h->log(), br[i][0], br[i][1], t0) - t0, 0.1 * static_cast<double>(i) + kFrame));
    // The colour clearer on the top-right diagonal is struck like any piece and starts its sweep.
    EXPECT_TRUE(near(firstDestroy(h->log(), 4, 3, t0) - t0, kFrame));
    EXPECT_EQ(destroysOf(h->log(), 4, 3, 4), 1);
    EXPECT_GE(h->log().count(Kind::Sound, "matchFiveSoundFx"), 1);
    // Nothing along the row or the column.
    for (auto [x, y] : {std::pair{3, 4}, std::pair{3, 2}, std::pair{1, 3}, std::pair{5, 3}})
        EXPECT_TRUE(firstDestroy(h->log(), x, y, t0) < 0 || firstDestroy(h->log(), x, y, t0) - t0 > 0.45)
            << x << "," << y;
}

TEST(SpecialTimelines, ColourClearerFiredByDestructionSweepsItsDrawnColour) {
    // Set off in the top row, so that its cell is refilled by one scripted piece and no other piece moves.
    auto h = build(7, 6, {{3, 5, "c"}});
    const int colour = 1;
    const int n = plainOfColour(*h, colour);
    ASSERT_GT(n, 3);
    pf::rng::script({static_cast<double>(colour), 3});
    const double t0 = h->now();
    h->cell(3, 5).forceDestroyBox();
    EXPECT_EQ(destroysOf(h->log(), 3, 5, 4), 1) << "the colour clearer leaves at once";
    // Its cell is refilled and the board settles while the sweep still waits: the
    // pending power keeps the end of a level from taking that for the end.
    h->stepSeconds(1.5);
    EXPECT_TRUE(h->settled());
    EXPECT_GT(GameManager::outstandingPowerRoutines, 0);
    auto clearedOne = [&] {
        for (const auto& e : h->log().of(Kind::Destroy))
            if (e.t > t0 && e.b == colour && e.a == 0) return true;
        return false;
    };
    ASSERT_TRUE(h->runUntil(clearedOne, 5, "the colour's clearing"));
    // Sparks 0.03 s apart (two frames each), 1 s, then every piece of the colour in one frame.
    const double clearing = 2.0 + n * 2 * kFrame + 1.0 + kFrame;
    EXPECT_TRUE(near(h->now() - t0, clearing, 3 * kFrame)) << h->now() - t0;
    int cleared = 0;
    for (const auto& e : h->log().of(Kind::Destroy)) cleared += e.t > t0 && e.b == colour && e.a == 0;
    EXPECT_EQ(cleared, n);
    // The piece that stood in the origin cell a frame before, marked then, goes 2 s later wherever it is.
    std::shared_ptr<GamePiece> origin = h->cell(3, 5).piece;
    ASSERT_TRUE(origin && origin->pd);
    EXPECT_TRUE(origin->markedForDestroy);
    const double marked = h->now() - kFrame;
    ASSERT_TRUE(h->runUntil([&] { return origin->pd == nullptr; }, 3, "the origin's piece"));
    EXPECT_TRUE(near(h->now() - marked, 2.0, 2 * kFrame)) << h->now() - marked;
    EXPECT_TRUE(h->runUntilQuiet());
}

// ---- Combinations -------------------------------------------------------------

namespace {

std::set<std::pair<int, int>> rowOf(int y, int w) {
    std::set<std::pair<int, int>> s;
    for (int x = 0; x < w; ++x) s.insert({x, y});
    return s;
}
std::set<std::pair<int, int>> columnOf(int x, int h) {
    std::set<std::pair<int, int>> s;
    for (int y = 0; y < h; ++y) s.insert({x, y});
    return s;
}
std::set<std::pair<int, int>> within(int cx, int cy, int r, int w, int h) {
    std::set<std::pair<int, int>> s;
    for (int x = cx - r; x <= cx + r; ++x)
        for (int y = cy - r; y <= cy + r; ++y)
            if (x >= 0 && y >= 0 && x < w && y < h) s.insert({x, y});
    return s;
}
std::set<std::pair<int, int>> unite(std::initializer_list<std::set<std::pair<int, int>>> parts) {
    std::set<std::pair<int, int>> s;
    for (const auto& p : parts) s.insert(p.begin(), p.end());
    return s;
}

}  // namespace

TEST(SpecialCombinations, LineAndBombCombinationsStrikeTheirPatterns) {
    constexpr int W = 9, H = 9;
    struct Case {
        const char* name;
        std::vector<Stamp> pieces;
        CellPos a, b;  // dragged from, dragged onto
        std::set<std::pair<int, int>> struck;
        std::set<std::pair<int, int>> later = {};
    } cases[] = {
        {"row clearer onto a column clearer beside it",
         {{3, 4, "3h"}, {4, 4, "3v"}},
         {3, 4},
         {4, 4},
         unite({rowOf(4, W), columnOf(3, H), columnOf(4, H)})},
        {"column clearer onto a row clearer below it",
         {{4, 5, "3v"}, {4, 4, "3h"}},
         {4, 5},
         {4, 4},
         unite({columnOf(4, H), rowOf(4, W), rowOf(5, W)})},
        {"two row clearers",
         {{3, 4, "3h"}, {4, 4, "3h"}},
         {3, 4},
         {4, 4},
         unite({rowOf(4, W), columnOf(4, H)})},
        {"two column clearers",
         {{3, 4, "3v"}, {4, 4, "3v"}},
         {3, 4},
         {4, 4},
         unite({rowOf(4, W), columnOf(4, H)})},
        {"bomb onto a row clearer",
         {{3, 4, "3b"}, {4, 4, "3h"}},
         {3, 4},
         {4, 4},
         unite({within(4, 4, 1, W, H), rowOf(4, W), columnOf(4, H)})},
        {"row clearer onto a bomb",
         {{3, 4, "3h"}, {4, 4, "3b"}},
         {3, 4},
         {4, 4},
         unite({within(4, 4, 1, W, H), rowOf(4, W), columnOf(4, H)})},
        {"column clearer onto a bomb",
         {{4, 3, "3v"}, {4, 4, "3b"}},
         {4, 3},
         {4, 4},
         unite({within(4, 4, 1, W, H), rowOf(4, W), columnOf(4, H)})},
        // The two bombs themselves go last (see the next test).
        {"two bombs",
         {{3, 4, "3b"}, {4, 4, "3b"}},
         {3, 4},
         {4, 4},
         unite({within(3, 4, 2, W, H), within(4, 4, 2, W, H)}),
         {{3, 4}, {4, 4}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto h = build(W, H, c.pieces);
        const double t0 = h->now();
        ASSERT_TRUE(combine(*h, c.a, c.b));
        // Every line or blast has struck 0.2 s of merge plus 0.35 s later; no refill
        // can have landed and matched yet.
        h->stepSeconds(0.6);
        for (int x = 0; x < W; ++x)
            for (int y = 0; y < H; ++y) {
                const double t = firstDestroy(h->log(), x, y, t0);
                const bool hit = t >= 0 && t - t0 <= 0.57;
                EXPECT_EQ(hit, c.struck.count({x, y}) > 0 && !c.later.count({x, y}))
                    << x << "," << y << " at " << t - t0;
            }
        EXPECT_TRUE(h->runUntilQuiet(40));
    }
}

TEST(SpecialCombinations, OnAHexagonBoardClearerPairsStrikeTheColumnAndBothDiagonals) {
    // (4, 3) is the upper-right neighbour of (3, 3) on a hexagon board.
    struct Case {
        const char* name;
        const char* dragged;
        const char* partner;
        bool ring;
    } cases[] = {
        {"row clearer onto a column clearer", "3h", "3v", false},
        {"column clearer onto a row clearer", "3v", "3h", false},
        {"bomb onto a column clearer", "3b", "3v", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto h = build(7, 7, {{4, 3, c.dragged}, {3, 3, c.partner}}, BoardType::Hexagon);
        std::set<std::pair<int, int>> expected = {{3, 3}};
        for (auto d : {BoardDirection::Top, BoardDirection::Bottom, BoardDirection::TopLeft,
                       BoardDirection::TopRight, BoardDirection::BottomLeft, BoardDirection::BottomRight})
            for (Board* b : h->cell(3, 3).getAllBoardInDirection(d)) expected.insert({b->x(), b->y()});
        if (c.ring)
            for (Board* b : h->gm().getBoardsFromDistance(CellPos{3, 3}, 1))
                expected.insert({b->x(), b->y()});
        const double t0 = h->now();
        ASSERT_TRUE(combine(*h, {4, 3}, {3, 3}));
        h->stepSeconds(0.6);
        for (int x = 0; x < 7; ++x)
            for (int y = 0; y < 7; ++y) {
                const double t = firstDestroy(h->log(), x, y, t0);
                EXPECT_EQ(t >= 0 && t - t0 <= 0.57, expected.count({x, y}) > 0) << x << "," << y;
            }
        EXPECT_TRUE(h->runUntilQuiet(40));
    }
}

TEST(SpecialCombinations, TwoBombsBlastTwiceAndGoLast) {
    auto h = build(9, 9, {{3, 4, "3b"}, {4, 4, "3b"}});
    std::shared_ptr<GamePiece> dragged = h->cell(3, 4).piece, partner = h->cell(4, 4).piece;
    const double t0 = h->now();
    ASSERT_TRUE(combine(*h, {3, 4}, {4, 4}));
    h->stepSeconds(1.0);
    // First blasts: radius 2 from both, 0.1 s after the 0.2 s merge.
    EXPECT_TRUE(near(firstDestroy(h->log(), 1, 2, t0) - t0, 0.3 + kFrame, 2 * kFrame));
    EXPECT_TRUE(near(firstDestroy(h->log(), 6, 6, t0) - t0, 0.3 + kFrame, 2 * kFrame));
    EXPECT_LT(firstDestroy(h->log(), 7, 4, t0), 0);
    // The bombs pulse, marked and deaf to input, until they go (they may fall meanwhile).
    for (auto* gp : {dragged.get(), partner.get()}) {
        EXPECT_NE(dynamic_cast<BombPiece*>(gp->pd), nullptr);
        EXPECT_TRUE(gp->markedForDestroy);
        EXPECT_TRUE(pf::tween::isTweening(*gp->thisPiece));
        EXPECT_FALSE(gp->thisPiece->getComponent<PieceTracker>()->enabled());
    }
    // Their second blasts and their own removal come 2.1 s after the merge.
    ASSERT_TRUE(h->runUntil([&] { return !dragged->pd && !partner->pd; }, 3, "the bombs' removal"));
    EXPECT_TRUE(near(h->now() - t0, 2.3 + kFrame, 3 * kFrame)) << h->now() - t0;
    EXPECT_TRUE(h->runUntilQuiet(40));
}

TEST(SpecialCombinations, ColourClearerWithAPlainPieceClearsThatColour) {
    auto h = build(8, 8, {{3, 4, "c"}, {4, 4, "3"}});
    const int n = plainOfColour(*h, 3);
    ASSERT_EQ(n, 1);
    // Give the partner's colour a few more pieces in cells that make no line.
    for (auto [x, y] : {std::pair{0, 0}, std::pair{7, 7}, std::pair{0, 7}, std::pair{7, 0}})
        h->cell(x, y).piece->slotNum = 3;
    ASSERT_EQ(h->linesOfThree(), 0);
    const double t0 = h->now();
    ComboPopUp::IsColorBombUsed = false;
    ASSERT_TRUE(combine(*h, {4, 4}, {3, 4}));  // the plain piece dragged onto the colour clearer
    EXPECT_TRUE(ComboPopUp::IsColorBombUsed);
    h->stepSeconds(2.0);
    const double clearing = 0.2 + 0.1 + 5 * 2 * kFrame + 1.0 + kFrame;
    int cleared = 0;
    for (const auto& e : h->log().of(Kind::Destroy))
        if (e.a == 0 && e.b == 3) {
            ++cleared;
            EXPECT_TRUE(near(e.t - t0, clearing, 3 * kFrame)) << e.str();
        }
    EXPECT_EQ(cleared, 5);
    // The colour clearer, now in the cell dragged from, goes 0.1 s after the clearing.
    EXPECT_TRUE(near(firstDestroy(h->log(), 4, 4, t0 + 0.5) - t0, clearing + 0.1, 3 * kFrame));
    EXPECT_EQ(destroysOf(h->log(), 4, 4, 4), 1);
    EXPECT_TRUE(h->runUntilQuiet(40));
}

// Each piece the sweep reaches gets a spark from the clearer and a tick of the
// menu player; the sparks go together once the sweep is over.
TEST(SpecialCombinations, ColourSweepSendsASparkAndATickToEachPieceReached) {
    auto h = build(8, 8, {{3, 4, "c"}, {4, 4, "3"}});
    for (auto [x, y] : {std::pair{0, 0}, std::pair{7, 7}, std::pair{0, 7}, std::pair{7, 0}})
        h->cell(x, y).piece->slotNum = 3;
    ASSERT_EQ(h->linesOfThree(), 0);
    auto* clearer = powerchain::instance<SpecialFive>();
    ASSERT_NE(clearer, nullptr);
    ASSERT_FALSE(clearer->FivepowerAnim.empty());
    ASSERT_TRUE(pf::templateExists(clearer->FivepowerAnim));
    auto sound = pf::GameObject::create("SoundPlayer");
    auto player = sound->addComponent<RPlayer>();
    player->SOUNDSOURCE = sound->addComponent<pf::AudioSource>();
    player->PlayMusicDefault = false;
    player->soundclips = {"click", "star_1", "star_2", "tick"};
    pf::audio::clearEvents();
    ASSERT_TRUE(combine(*h, {4, 4}, {3, 4}));
    h->stepSeconds(0.6);
    EXPECT_EQ(clearer->effGMList.size(), 5u);
    for (const auto& spark : clearer->effGMList) {
        ASSERT_TRUE(spark.alive());
        EXPECT_TRUE(spark->activeInHierarchy());
    }
    EXPECT_EQ(pf::audio::countEvents("play", "tick"), 5);
    h->stepSeconds(1.0);
    EXPECT_TRUE(clearer->effGMList.empty());
    EXPECT_TRUE(h->runUntilQuiet(40));
}

TEST(SpecialCombinations, ColourClearerConvertsItsPartnersColourAndSetsThemOff) {
    struct Case {
        const char* name;
        const char* partner;
        bool bombs;
        double perCell;
    } cases[] = {{"with a row clearer", "3h", false, 0.03}, {"with a bomb", "3b", true, 0.2}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto h = build(9, 9,
                       {{3, 4, "c"},
                        {4, 4, c.partner},
                        {0, 0, "3"},
                        {8, 0, "3"},
                        {0, 8, "3"},
                        {8, 8, "3"},
                        {5, 1, "3:f1"}});
        const double t0 = h->now();
        ASSERT_TRUE(combine(*h, {3, 4}, {4, 4}));
        // The colour clearer goes on the next frame without firing.
        h->stepSeconds(0.3);
        EXPECT_EQ(destroysOf(h->log(), 4, 4, 4), 1) << "it slid onto the partner's cell";
        h->stepSeconds(0.2 + 5 * (c.perCell + 2 * kFrame) + 0.2);
        // Four plain pieces of the colour are converted; the frozen one keeps its type.
        int converted = 0;
        for (const auto& e : h->log().of(Kind::Effect)) converted += e.a == CONVERTSPEC;
        EXPECT_EQ(converted, 4);
        EXPECT_EQ(typeAt(*h, 5, 1), 0);
        for (auto [x, y] : {std::pair{0, 0}, std::pair{8, 0}, std::pair{0, 8}, std::pair{8, 8}}) {
            const int t = typeAt(*h, x, y);
            if (c.bombs) {
                EXPECT_EQ(t, 3);
            } else {
                EXPECT_TRUE(t == 1 || t == 2) << t;
            }
        }
        // The partner special stays in the cell it slid to until a detonation reaches it.
        EXPECT_EQ(typeAt(*h, 3, 4), c.bombs ? 3 : 1);
        // Then they go off one at a time, at least 0.5 s apart.
        ASSERT_TRUE(h->runUntilQuiet(60));
        std::vector<double> goes;
        for (auto [x, y] : {std::pair{0, 0}, std::pair{8, 0}, std::pair{0, 8}, std::pair{8, 8}}) {
            double first = -1;
            for (const auto& e : h->log().of(Kind::Destroy))
                if (e.x == x && e.y == y && e.t > t0 + 0.3 && (e.a == 1 || e.a == 2 || e.a == 3)) {
                    first = e.t;
                    break;
                }
            if (first >= 0) goes.push_back(first);
        }
        std::sort(goes.begin(), goes.end());
        ASSERT_FALSE(goes.empty());
        EXPECT_GE(goes.front() - t0, 0.2 + 5 * c.perCell + (c.bombs ? 0 : 1.0) + 1.5 - 0.05);
        EXPECT_EQ(GameManager::outstandingPowerRoutines, 0);
    }
}

TEST(SpecialCombinations, TwoColourClearersSendAWaveOverTheBoard) {
    auto h = build(9, 9, {{4, 5, "c"}, {4, 4, "c"}});
    const double t0 = h->now();
    ASSERT_TRUE(combine(*h, {4, 5}, {4, 4}));
    h->stepSeconds(0.8);
    EXPECT_TRUE(near(firstDestroy(h->log(), 4, 0, t0) - t0, 0.2 + 0.2 + kFrame, 2 * kFrame));
    EXPECT_TRUE(near(firstDestroy(h->log(), 0, 0, t0) - t0, 0.2 + 0.4 + kFrame, 2 * kFrame));
    EXPECT_TRUE(near(firstDestroy(h->log(), 8, 8, t0) - t0, 0.2 + 0.4 + kFrame, 2 * kFrame));
    // Both colour clearers go without their sweeps.
    EXPECT_EQ(destroysOf(h->log(), 4, 4, 4) + destroysOf(h->log(), 4, 5, 4), 2);
    EXPECT_EQ(h->log().count(Kind::Sound, "matchFiveSoundFx"), 0);
    EXPECT_TRUE(h->runUntilQuiet(40));
}

TEST(SpecialCombinations, WaveTakesAnyDestructiblePartner) {
    struct Case {
        const char* name;
        const char* other;
        bool waveDragged;
        int secondWaves;  // waves fired from the cell dragged from
    } cases[] = {
        {"wave onto a plain piece", "1", true, 0},
        {"plain piece onto a wave", "1", false, 1},
        {"wave onto a colour clearer", "c", true, 0},
        {"two waves", "w", true, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto h = build(7, 7, {{3, 3, c.waveDragged ? "w" : c.other}, {4, 3, c.waveDragged ? c.other : "w"}});
        ComboPopUp::IsColorBombUsed = false;
        const double t0 = h->now();
        ASSERT_TRUE(combine(*h, {3, 3}, {4, 3}));
        h->stepSeconds(0.2 + 0.05 * 12 + 0.2);
        EXPECT_FALSE(ComboPopUp::IsColorBombUsed) << "no colour-clearer combination";
        // The wave centred on the cell dragged onto reaches the far corner at 0.05 s per step.
        EXPECT_TRUE(near(firstDestroy(h->log(), 0, 6, t0) - t0, 0.2 + 0.05 * 7 + kFrame, 2 * kFrame));
        int waves = 0;
        for (const auto& e : h->log().of(Kind::Effect)) waves += e.a == BOMB && e.x == 3 && e.y == 3;
        EXPECT_EQ(waves, c.secondWaves);
        EXPECT_TRUE(h->runUntilQuiet(40));
    }
}

TEST(SpecialCombinations, PairsThatDoNotCombine) {
    auto h = build(
        7, 7, {{1, 1, "3h"}, {2, 1, "1"}, {4, 4, "c"}, {5, 4, "2t"}, {1, 5, "3b"}, {2, 5, "2"}, {5, 5, "w"}});
    ComboPopUp::IsColorBombUsed = false;
    EXPECT_FALSE(combine(*h, {1, 1}, {2, 1}));
    EXPECT_FALSE(combine(*h, {5, 5}, {5, 4})) << "the treasure is not destructible";
    EXPECT_FALSE(combine(*h, {4, 4}, {5, 4})) << "a colour clearer with a treasure is an ordinary swap";
    EXPECT_FALSE(combine(*h, {1, 5}, {2, 5}));
    EXPECT_FALSE(ComboPopUp::IsColorBombUsed);
    // The hint search asks without starting anything.
    Board& cc = h->cell(4, 4);
    Board& t = h->cell(5, 4);
    EXPECT_TRUE(cc.pd()->powerMatched(CellPos{4, 4}, CellPos{1, 1}, false, cc.piece.get(),
                                      h->cell(1, 1).piece.get()));
    EXPECT_FALSE(ComboPopUp::IsColorBombUsed);
    EXPECT_EQ(GameManager::outstandingPowerRoutines, 0);
    (void)t;
}

// ---- Chains -------------------------------------------------------------------

TEST(SpecialChains, PresetSpecialsThatFireEachOtherEndQuiet) {
    struct Case {
        const char* name;
        std::vector<Stamp> specials;
        int fx, fy;
    } cases[] = {
        // The row fires the column clearer at once; its column fires the bomb at once; the blast strikes a
        // row clearer.
        {"row, column, bomb, row", {{0, 6, "3h"}, {4, 6, "3v"}, {4, 2, "3b"}, {5, 1, "3h"}}, 0, 6},
        // A bomb's blast strikes a bomb, whose blast strikes a column clearer.
        {"bomb, bomb, column", {{2, 2, "3b"}, {3, 3, "3b"}, {4, 4, "3v"}}, 2, 2},
        // A column through a bomb and a row clearer; the row clearer's row holds a colour clearer.
        {"column, bomb, row, colour clearer", {{3, 0, "3v"}, {3, 4, "3b"}, {3, 6, "3h"}, {6, 6, "c"}}, 3, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto h = build(8, 8, c.specials);
        const double t0 = h->now();
        h->cell(c.fx, c.fy).forceDestroyBox();
        ASSERT_TRUE(h->runUntilQuiet(40));
        // Each preset special went once, by its own type, in the first second.
        for (const auto& s : c.specials) {
            if (s.token == "c") continue;
            const int type = s.token.back() == 'h' ? 1 : s.token.back() == 'v' ? 2 : 3;
            EXPECT_EQ(destroysOf(h->log(), s.x, s.y, type, t0, t0 + 1.0), 1) << s.x << "," << s.y;
        }
        EXPECT_EQ(GameManager::outstandingPowerRoutines, 0);
        EXPECT_EQ(h->linesOfThree(), 0);
    }
}

TEST(SpecialChains, BombStruckByABlastGoesOffATenthLater) {
    auto h = build(7, 7, {{2, 2, "3b"}, {3, 3, "3b"}});
    const double t0 = h->now();
    h->cell(2, 2).forceDestroyBox();
    h->stepSeconds(0.5);
    EXPECT_TRUE(near(firstDestroy(h->log(), 3, 3, t0) - t0, 0.1 + kFrame));
    // (5, 5) is reached only by the second blast.
    EXPECT_TRUE(near(firstDestroy(h->log(), 4, 4, t0) - t0, 0.2 + 2 * kFrame, 2 * kFrame));
    EXPECT_LT(firstDestroy(h->log(), 5, 5, t0), 0);
}

TEST(SpecialChains, ClearerFiredAtOnceLaysItsLineTwice) {
    // A frost of strength 3 in the column takes one hit per strike.
    auto h = build(7, 7, {{0, 3, "3h"}, {4, 3, "3v"}, {4, 5, "2:f3"}});
    const double t0 = h->now();
    h->cell(0, 3).forceDestroyBox();
    int sweeps = 0;
    for (const auto& e : h->log().of(Kind::Effect)) sweeps += e.a == ARROWV && e.x == 4 && e.y == 3;
    EXPECT_EQ(sweeps, 2);
    EXPECT_EQ(destroysOf(h->log(), 4, 3, 2), 1);
    h->stepSeconds(0.5);
    EXPECT_EQ(h->cell(4, 5).panel->durability, 0);
    EXPECT_TRUE(near(firstDestroy(h->log(), 4, 6, t0) - t0, 0.2 + kFrame));
    EXPECT_TRUE(h->runUntilQuiet(40));
}

TEST(SpecialChains, AlternatingClearersAtTheCornersOfARectangleEnd) {
    for (int first = 0; first < 4; ++first) {
        SCOPED_TRACE(first);
        const std::vector<Stamp> corners = {{1, 1, "3h"}, {6, 1, "3v"}, {6, 6, "3h"}, {1, 6, "3v"}};
        auto h = build(8, 8, corners);
        const double t0 = h->now();
        h->cell(corners[first].x, corners[first].y).forceDestroyBox();
        // All four went at once, each once.
        for (const auto& s : corners)
            EXPECT_EQ(destroysOf(h->log(), s.x, s.y, s.token.back() == 'h' ? 1 : 2, t0, t0), 1)
                << s.x << "," << s.y;
        ASSERT_TRUE(h->runUntilQuiet(40));
        // Both rows and both columns were cleared.
        for (int k = 0; k < 8; ++k)
            for (auto [x, y] : {std::pair{k, 1}, std::pair{k, 6}, std::pair{1, k}, std::pair{6, k}})
                EXPECT_GE(firstDestroy(h->log(), x, y, t0), 0) << x << "," << y;
    }
}

TEST(SpecialChains, CombinationPiecesFiredAtOnceStillLayTheirLines) {
    // A row clearer dragged onto a column clearer beside it: the column clearer
    // sits marked in the cell dragged from, the first cell of the row; its own
    // column is still laid out.
    auto h = build(8, 8, {{3, 4, "3h"}, {4, 4, "3v"}, {3, 7, "3b"}});
    const double t0 = h->now();
    ASSERT_TRUE(combine(*h, {3, 4}, {4, 4}));
    h->stepSeconds(0.8);
    EXPECT_GE(firstDestroy(h->log(), 3, 0, t0), 0);
    EXPECT_GE(firstDestroy(h->log(), 3, 6, t0), 0);
    // The bomb at the top of that column is fired at once and blasts its neighbours.
    EXPECT_EQ(destroysOf(h->log(), 3, 7, 3, t0, t0 + 0.25), 1);
    EXPECT_GE(firstDestroy(h->log(), 2, 7, t0), 0);
    EXPECT_TRUE(h->runUntilQuiet(40));
}

TEST(SpecialChains, JustCreatedSpecialsKeepTheirPlaceUnlessFiredAtOnce) {
    auto h = build(8, 5, {{0, 2, "3h"}, {2, 2, "3v"}, {5, 2, "3h"}});
    h->cell(2, 2).piece->justCreated = true;
    h->cell(5, 2).piece->justCreated = true;
    const double t0 = h->now();
    h->cell(0, 2).forceDestroyBox();
    // The column clearer is fired at once in spite of its lock.
    EXPECT_EQ(destroysOf(h->log(), 2, 2, 2, t0, t0), 1);
    // The row clearer's scheduled destruction falls inside its lock: scored, kept.
    h->stepSeconds(0.45);
    EXPECT_EQ(typeAt(*h, 5, 2), 1);
    bool scored = false;
    for (const auto& e : h->log().of(Kind::Score)) scored |= e.x == 5 && e.y == 2;
    EXPECT_TRUE(scored);
}

TEST(SpecialMagicBall, OnABombWithNoPieceOfItsColourRemovesTheBombAlone) {
    auto h = build(6, 6, {{2, 2, "3b"}});
    const double t0 = h->now();
    powerchain::instance<SpecialFive>()->specialfive_tov_bomb({2, 2}, {2, 2}, 3, 0.5f, true);
    h->stepSeconds(0.3);
    EXPECT_EQ(destroysOf(h->log(), 2, 2, 3, t0, t0 + 0.3), 1);
    EXPECT_LT(firstDestroy(h->log(), 1, 1, t0), 0) << "no blast";
    EXPECT_GT(GameManager::outstandingPowerRoutines, 0) << "the routine waits its 0.5 s";
    h->stepSeconds(0.5);
    EXPECT_TRUE(h->runUntilQuiet());
}

TEST(SweepEffects, StretchAlongTheirLineThenFadeAndStartOverWhenReused) {
    EngineHarness h(stamped(3, 3, {}));
    for (bool column : {false, true}) {
        auto fx = pf::GameObject::create("sweep");
        auto sprite = fx->addComponent<pf::SpriteRenderer>();
        if (column)
            fx->addComponent<verticalAnimScript>();
        else
            fx->addComponent<horizontalAnimScript>();
        h.stepSeconds(0.22);
        const pf::Vec3 s = fx->transform().localScale();
        EXPECT_FLOAT_EQ(s.x, column ? 2 : 70);
        EXPECT_FLOAT_EQ(s.y, column ? 70 : 2);
        EXPECT_GT(sprite->color.a, 0.5f);
        h.stepSeconds(0.25);
        EXPECT_FLOAT_EQ(sprite->color.a, 0);
        // Taken again from a pool: it starts from its own look.
        fx->setActive(false);
        fx->setActive(true);
        EXPECT_FLOAT_EQ(fx->transform().localScale().x, 1);
        EXPECT_FLOAT_EQ(sprite->color.a, 1);
        h.stepSeconds(0.22);
        EXPECT_FLOAT_EQ(fx->transform().localScale().x, column ? 2 : 70);
    }
}

// ---- Treasure ------------------------------------------------------------------

TEST(Treasure, NeverMatchesNorFiresAndCyclesItsSkins) {
    auto h = build(6, 6, {{1, 1, "2t"}, {2, 1, "2"}, {3, 1, "2"}}, BoardType::Square, true);
    auto* treasure = powerchain::instance<TreasurePiece>();
    ASSERT_NE(treasure, nullptr);
    EXPECT_FALSE(treasure->performPower(CellPos{1, 1}));
    WinningConditions& wc = *KRVUtils::wc;
    wc.treasuresSpawned = 0;
    std::vector<int> skins;
    for (int k = 0; k < 6; ++k) skins.push_back(treasure->skinToUseDuringSpawn(0, 0));
    EXPECT_EQ(skins, (std::vector<int>{1, 2, 0, 1, 2, 0}));
    // A refill on a level without treasures is never a treasure.
    wc.isTreasureGame = false;
    EXPECT_EQ(treasure->chanceToSpawnThis(0, 0), nullptr);
    // Its slot joins a line scanned from the plain pieces; the treasure, not destructible, stays.
    h->stepSeconds(0.3);
    EXPECT_GE(firstDestroy(h->log(), 2, 1), 0);
    EXPECT_GE(firstDestroy(h->log(), 3, 1), 0);
    EXPECT_EQ(typeAt(*h, 1, 1), 6);
    EXPECT_EQ(h->log().count(Kind::Sound, "treasureCollectedFx"), 0);
}
