// Gravity, falling and refill: the fill timelines, landslides, holes, the
// four directions and appear mode.
#include <gtest/gtest.h>

#include <cmath>

#include "support/engine_harness.h"

using boardevents::Kind;
using harness::BoardSetup;
using harness::EngineHarness;
using harness::LoggedEvent;

namespace {

constexpr double kFrame = 1.0 / 60.0;

// Time of the first event of a kind at a cell, or -1.
double firstAt(const harness::EventLog& log, Kind k, int x, int y) {
    for (const auto& e : log.events)
        if (e.kind == k && e.x == x && e.y == y) return e.t;
    return -1;
}

BoardSetup column(std::vector<std::string> rows, int colours = 7) {
    BoardSetup s;
    s.rows = std::move(rows);
    s.colours = colours;
    return s;
}

}  // namespace

TEST(Gravity, ColumnOverOneEmptyCellFillsCellByCell) {
    EngineHarness h(column({"0", "1", "2", "3", "-"}), false);
    h.scriptSpawns({4});
    h.firstFrame();
    const double t0 = h.now();
    ASSERT_TRUE(
        h.runUntil([&] { return firstAt(h.log(), Kind::Land, 0, 4) >= 0; }, 5, "the top cell's new piece"));
    // Each cell waits 0.3 s before pulling the next piece down; each fall takes 0.25 s.
    for (int y = 0; y <= 4; ++y) {
        const double land = firstAt(h.log(), Kind::Land, 0, y) - t0;
        EXPECT_NEAR(land, 0.3 * (y + 1) + 0.25, kFrame + 1e-6) << "cell " << y;
    }
    EXPECT_EQ(h.colours(), "4\n0\n1\n2\n3\n");
    auto spawns = h.log().of(Kind::Spawn);
    ASSERT_EQ(spawns.size(), 1u);
    EXPECT_EQ(spawns[0].y, 4);
    EXPECT_EQ(spawns[0].b, 4);
}

TEST(Gravity, NewPieceEntersOnePitchBeforeTheBoard) {
    struct Case {
        Gravity g;
        std::vector<std::string> rows;
        int x, y;
        pf::Vec3 offset;  // where the new visual starts, from its cell
    } cases[] = {
        {Gravity::DOWN, {"-", "1", "2"}, 0, 2, {0, 1, 0}},
        {Gravity::UP, {"1", "2", "-"}, 0, 0, {0, -1, 0}},
        {Gravity::LEFT, {"1 2 -"}, 2, 0, {1, 0, 0}},
        {Gravity::RIGHT, {"- 1 2"}, 0, 0, {-1, 0, 0}},
    };
    for (const auto& c : cases) {
        BoardSetup s = column(c.rows);
        s.gravity = c.g;
        EngineHarness h(s);
        ASSERT_TRUE(h.runUntil([&] { return h.log().count(Kind::Spawn) > 0; }, 2, "a spawn"));
        auto sp = h.log().of(Kind::Spawn)[0];
        EXPECT_EQ(sp.x, c.x);
        EXPECT_EQ(sp.y, c.y);
        Board& b = h.cell(c.x, c.y);
        ASSERT_TRUE(b.piece && b.piece->thisPiece.alive());
        pf::Vec3 p = b.piece->thisPiece->transform().position();
        // At most one frame of the fall has passed.
        EXPECT_NEAR(p.x, b.position.x + c.offset.x, 0.1);
        EXPECT_NEAR(p.y, b.position.y + c.offset.y, 0.1);
        ASSERT_TRUE(h.runUntilQuiet(5));
        EXPECT_TRUE(b.isFilled());
    }
}

TEST(Gravity, TwoEmptyCellsFallThroughWithoutASecondWait) {
    EngineHarness h(column({"0", "1", "2", "-", "-"}));
    const double t0 = h.now();
    ASSERT_TRUE(
        h.runUntil([&] { return firstAt(h.log(), Kind::Land, 0, 0) >= 0; }, 3, "a landing at the bottom"));
    // 0.3 s wait, 0.25 s into the upper cell, 0.25 s on into the lower one.
    EXPECT_NEAR(firstAt(h.log(), Kind::Land, 0, 0) - t0, 0.8, kFrame + 1e-6);
    EXPECT_LT(firstAt(h.log(), Kind::Land, 0, 1), 0);  // it did not stop on the way
    EXPECT_EQ(h.cell(0, 0).piece->slotNum, 2);
}

TEST(Gravity, RemainingFallDistanceSkipsHoles) {
    EngineHarness plain(column({"0", "-", "-"}), false);
    EXPECT_EQ(plain.gm().countBlockedUnfilled(0, 2, false), 2);
    EngineHarness hole(column({"0", "-:e", "-"}), false);
    EXPECT_EQ(hole.gm().countBlockedUnfilled(0, 2, false), 1);
    EXPECT_EQ(hole.gm().countBlockedUnfilled(0, 2, true), 1);
}

TEST(Gravity, PiecePassesThroughAHoleAndSettles) {
    EngineHarness h(column({"0", "1", "-:e", "-"}));
    ASSERT_TRUE(h.runUntilQuiet(5));
    EXPECT_EQ(firstAt(h.log(), Kind::Land, 0, 1), -1);  // never rests in the hole
    EXPECT_FALSE(h.cell(0, 1).isFilled());
    EXPECT_EQ(h.cell(0, 0).piece->slotNum, 1);
    EXPECT_EQ(h.cell(0, 2).piece->slotNum, 0);
    EXPECT_TRUE(h.cell(0, 3).isFilled());
    // The hole takes a piece only while the cell beyond it waits for one.
    EXPECT_FALSE(h.cell(0, 1).panel->allowsGravity());
}

TEST(Gravity, PieceLandingBesideAHoleSettles) {
    BoardSetup s;
    s.colours = 7;
    s.rows = {"0 1 2", "3 -:e 4", "5 - 6"};
    EngineHarness h(s);
    ASSERT_TRUE(h.runUntilQuiet(5));
    EXPECT_TRUE(h.cell(1, 0).isFilled());
    EXPECT_FALSE(h.cell(1, 1).isFilled());
    EXPECT_GE(h.log().count(Kind::Settled), 1);
}

TEST(Gravity, LandslidesAroundASolidPanel) {
    struct Case {
        const char* what;
        std::vector<std::string> rows;
        std::vector<CellPos> filled, empty;
        std::vector<std::pair<CellPos, int>> colour;
    } cases[] = {
        {"from the left of the rock", {"0 -:r1 1", "2 - 3", "4 5 6"}, {{1, 1}}, {}, {{{1, 1}, 0}}},
        {"from the right when the left is frozen",
         {"0:f1 -:r1 1", "2 - 3", "4 5 6"},
         {{1, 1}},
         {},
         {{{1, 1}, 1}}},
        {"the cell below, from beside the empty cell",
         {"0:f1 -:r1 1:f1", "2 - 3", "4 - 6"},
         {{1, 0}},
         {{1, 1}},
         {{{1, 0}, 2}}},
        {"nothing qualifies", {"0:f1 -:r1 1:f1", "2:f1 - 3:f1", "4 5 6"}, {}, {{1, 1}}, {}},
    };
    for (const auto& c : cases) {
        EngineHarness h(column(c.rows));
        h.stepSeconds(1.0);
        for (auto p : c.filled) EXPECT_TRUE(h.gm().iBoard(p)->isFilled()) << c.what;
        for (auto p : c.empty) EXPECT_FALSE(h.gm().iBoard(p)->isFilled()) << c.what;
        for (auto [p, col] : c.colour) {
            ASSERT_TRUE(h.gm().iBoard(p)->isFilled()) << c.what;
            EXPECT_EQ(h.gm().iBoard(p)->piece->slotNum, col) << c.what;
        }
    }
}

TEST(Gravity, BlockedSourceNeverDropsAPiece) {
    // A piece that falls and also blocks like a rock sits over an empty cell
    // above a filled one: the search ends on the filled cell, which keeps its piece.
    BoardSetup s = column({"0", "-", "1"});
    s.beforeFirstFrame = [](GameManager& gm) {
        gm.pieceTypes[3]->landslideEffect = true;
        gm.board(0, 2)->piece->pd = gm.pieceTypes[3].get();
    };
    EngineHarness h(s);
    h.stepSeconds(1.5);
    ASSERT_TRUE(h.cell(0, 0).isFilled());
    EXPECT_EQ(h.cell(0, 0).piece->slotNum, 1);
    EXPECT_EQ(h.gm().typeIndex(h.cell(0, 0).piece->pd), 0);
    EXPECT_EQ(h.log().count(Kind::Destroy), 0);
}

TEST(Gravity, AppearModeGrowsPiecesInPlace) {
    BoardSetup s = column({"0", "1", "-"});
    s.mode = NewPieceMethod::Appear;
    EngineHarness h(s, false);
    h.scriptSpawns({3});
    h.firstFrame();
    const double t0 = h.now();
    ASSERT_TRUE(h.runUntil([&] { return h.log().count(Kind::Spawn) > 0; }, 2, "the appear spawn"));
    EXPECT_NEAR(h.log().of(Kind::Spawn)[0].t - t0, 0.6, kFrame + 1e-6);
    Board& b = h.cell(0, 0);
    ASSERT_TRUE(b.piece->thisPiece.alive());
    EXPECT_LT(b.piece->thisPiece->transform().localScale().x, 0.1f);
    EXPECT_TRUE(b.isFalling);
    ASSERT_TRUE(h.runUntil([&] { return !b.isFalling; }, 2, "the end of the appear"));
    EXPECT_NEAR(h.now() - t0, 1.4, kFrame + 1e-6);
    EXPECT_NEAR(b.piece->thisPiece->transform().localScale().x, h.gm().boxPadding, 0.02);
    // Nothing above moved.
    EXPECT_EQ(h.colours(), "0\n1\n3\n");
    EXPECT_EQ(h.log().count(Kind::Sound, "DropSoundFx"), 0);
}

TEST(Gravity, UnknownRefillModeFallsByGravity) {
    BoardSetup s = column({"0", "1", "-"});
    s.mode = static_cast<NewPieceMethod>(7);
    EngineHarness h(s);
    EXPECT_EQ(h.gm().newPieceMode, NewPieceMethod::FallByGravity);
    ASSERT_TRUE(h.runUntilQuiet(5));
    EXPECT_TRUE(h.cell(0, 0).isFilled());
    EXPECT_EQ(h.cell(0, 0).piece->slotNum, 1);
}

// A second landing while the landing squash still swings starts it again from
// the piece's own scale, so the piece always settles at that scale.
TEST(Gravity, LandingSquashAlwaysSettlesOnThePiecesOwnScale) {
    // A board with a move left, so no shuffle rescales the pieces meanwhile.
    EngineHarness h(column({"1 2 3 4", "0 0 1 0"}));
    ASSERT_TRUE(h.runUntilQuiet(5));
    Board& b = h.cell(1, 1);
    ASSERT_TRUE(b.piece && b.piece->thisPiece.alive());
    pf::GameObject& v = *b.piece->thisPiece;
    const pf::Vec3 own = v.transform().localScale();
    ASSERT_GT(own.x, 0.1f);
    for (double gap : {0.05, 0.12, 0.3}) {
        b.applyTweeningAfterEffects(0, {});
        h.stepSeconds(gap);
        b.applyTweeningAfterEffects(0, {});
        h.stepSeconds(0.7);
        EXPECT_NEAR(v.transform().localScale().x, own.x, 1e-4) << "second landing after " << gap << " s";
        EXPECT_NEAR(v.transform().localScale().y, own.y, 1e-4) << "second landing after " << gap << " s";
    }
}
