// Player moves: the drag request's guards and outcomes, the play-back, the
// settle search, the hint and the re-colouring of a board without moves.
#include <gtest/gtest.h>

#include <memory>

#include "economy/ExtraPack.h"
#include "economy/Extrapack_btns.h"
#include "engine/CustomAnimations.h"
#include "engine/KRVUtils.h"
#include "engine/PieceTracker.h"
#include "engine/ShuffleAnimation.h"
#include "levels/NewUserHelp.h"
#include "levels/WinningConditions.h"
#include "specials_fixture.h"

using namespace specials_test;

namespace {

// A board whose only lines are the stamped ones; colour 5 appears nowhere else.
std::unique_ptr<EngineHarness> board(int w, int h, const std::vector<Stamp>& stamps, bool settle = true) {
    BoardSetup s = stamped(w, h, stamps);
    // A board without moves is re-coloured after a delay, and most of the stamped boards may have
    // none. Raising the delay to 100 keeps that reset out of the short spans these tests run.
    s.beforeFirstFrame = [](GameManager& g) { g.noMoreMoveResetTime = 100; };
    auto e = std::make_unique<EngineHarness>(s, false);
    // Chance lines have to go before the first frame, while no piece has been matched yet. The
    // stamped cells are passed in so that their colours are kept.
    breakLines(*e, cellsOf(stamps));
    e->firstFrame();
    EXPECT_EQ(e->linesOfThree(), 0) << e->colours();
    if (settle) e->runUntil([&] { return e->settled(); }, 5, "settle");
    return e;
}

// Counts log entries of one kind with exactly this text, from the given time on. The small
// tolerance keeps an entry logged at that very moment from being lost to rounding.
int events(EngineHarness& h, Kind k, const char* text, double from = 0) {
    int n = 0;
    for (const auto& e : h.log().events) n += e.kind == k && e.text == text && e.t >= from - 1e-9;
    return n;
}

// Reads through the cell's piece without a check, so the cell must have one.
int colourAt(EngineHarness& h, int x, int y) { return h.cell(x, y).piece->slotNum; }

// These values are static and outlive a harness, so a test that changes them would leak into the
// next. The destructor puts them back even when an ASSERT leaves the test early. Declare it before
// the board, so that it is destroyed after it.
struct ResetPowerUps {
    ~ResetPowerUps() {
        ExtraPack::Switchfreely = false;
        Extrapack_btns::selectedPowerIs = "None";
        NewUserHelp::helpCount = 0;
        NewUserHelp::CurrenthelpNumber = 100;
    }
};

}  // namespace

TEST(Swap, LineTestDecidesWhetherTheSwapStays) {
    // Row 0: 3 5 3 3 — the 3 beside the gap completes a line from either side.
    const std::vector<Stamp> row = {{0, 0, "3"}, {1, 0, "5"}, {2, 0, "3"}, {3, 0, "3"}};
    // The drag goes from a to b. The first two cases drag the same pair in opposite directions,
    // since the line may be completed by either of the two pieces: 3 5 3 3 becomes 5 3 3 3 both
    // times.
    struct Case {
        const char* name;
        std::vector<Stamp> stamps;
        CellPos a, b;
        bool stays;
    } cases[] = {
        {"the piece moved into cell 2 completes a row", row, {0, 0}, {1, 0}, true},
        {"the piece moved into cell 1 completes a row", row, {1, 0}, {0, 0}, true},
        {"a column completed from the side",
         {{1, 1, "3"}, {2, 1, "5"}, {2, 2, "3"}, {2, 3, "3"}},
         {1, 1},
         {2, 1},
         true},
        {"the line would need a special member",
         {{0, 0, "3"}, {1, 0, "5"}, {2, 0, "3h"}, {3, 0, "3"}},
         {0, 0},
         {1, 0},
         false},
        {"no line", {{0, 0, "3"}, {1, 0, "5"}}, {0, 0}, {1, 0}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto h = board(6, 6, c.stamps);
        // Taken before the drag, because the exchange shows in the cells well before the line test
        // has decided.
        const int ca = colourAt(*h, c.a[0], c.a[1]), cb = colourAt(*h, c.b[0], c.b[1]);
        h->gm().draggedFromHere(c.a, c.b);
        // Long enough for both outcomes: 0.2 s for the swap and, without a line, another 0.2 s for
        // the play-back.
        h->stepSeconds(0.5);
        EXPECT_EQ(h->gm().moves, c.stays ? 1 : 0);
        EXPECT_EQ(events(*h, Kind::Move, "revert"), c.stays ? 0 : 1);
        // The swap sound comes with both outcomes; a refused line adds the bad-move sound to it.
        EXPECT_EQ(events(*h, Kind::Sound, "switchDropSoundFx"), 1);
        EXPECT_EQ(events(*h, Kind::Sound, "badMoveSoundFx"), c.stays ? 0 : 1);
        // Colours are compared only after a play-back. A swap that stays clears its line, so other
        // pieces may be in these cells by now.
        if (!c.stays) {
            EXPECT_EQ(colourAt(*h, c.a[0], c.a[1]), ca);
            EXPECT_EQ(colourAt(*h, c.b[0], c.b[1]), cb);
        }
        EXPECT_TRUE(h->runUntilQuiet(30));
    }
}

TEST(Swap, PlayBackTakesTwoSwapTimesAndBlocksEveryOtherSwap) {
    // Two separate pairs without a line: the first is played back, the second serves for a drag
    // attempted meanwhile.
    auto h = board(6, 6, {{0, 0, "3"}, {1, 0, "5"}, {4, 4, "3"}, {4, 3, "5"}});
    GameManager& g = h->gm();
    const double t0 = h->now();
    g.draggedFromHere({0, 0}, {1, 0});
    h->stepSeconds(0.15);
    EXPECT_EQ(colourAt(*h, 1, 0), 3);  // exchanged, line test not yet run
    EXPECT_TRUE(h->cell(0, 0).isFalling && h->cell(1, 0).isFalling);
    // During the first 0.2 s only the two cells are busy and canMove stays set. It is cleared when
    // the play-back begins, which is what blocks the rest of the board.
    EXPECT_TRUE(g.canMove);
    h->runUntil([&] { return !g.canMove; }, 1, "play-back");
    EXPECT_NEAR(h->now() - t0, 0.2, 0.02);
    EXPECT_EQ(colourAt(*h, 1, 0), 5);   // played back at once, tweened over the next 0.2 s
    g.draggedFromHere({4, 4}, {4, 3});  // refused during the play-back
    h->runUntil([&] { return g.canMove; }, 1, "play-back end");
    EXPECT_NEAR(h->now() - t0, 0.4, 0.02);
    EXPECT_FALSE(h->cell(0, 0).isFalling || h->cell(1, 0).isFalling);
    // Had the second drag been accepted or queued, there would be two swap events by now.
    EXPECT_EQ(events(*h, Kind::Move, "swap"), 1);
    // A swap that is played back does not count as a move.
    EXPECT_EQ(g.moves, 0);
}

TEST(Swap, FreeSwitchKeepsASwapWithoutALineAndIsSpentOnlyThen) {
    // Needed here because the second block ends with the switch still armed.
    ResetPowerUps reset;
    {
        auto h = board(6, 6, {{0, 0, "3"}, {1, 0, "5"}});
        ExtraPack::Switchfreely = true;
        h->gm().draggedFromHere({0, 0}, {1, 0});
        h->stepSeconds(0.5);
        EXPECT_EQ(h->gm().moves, 1);
        // The 3 is still in its new cell after 0.5 s, so no play-back took place although no line
        // was made.
        EXPECT_EQ(colourAt(*h, 1, 0), 3);
        EXPECT_EQ(events(*h, Kind::Move, "freeSwitch"), 1);
        EXPECT_FALSE(ExtraPack::Switchfreely);
    }
    {
        auto h = board(6, 6, {{0, 0, "3"}, {1, 0, "5"}, {2, 0, "3"}, {3, 0, "3"}});
        ExtraPack::Switchfreely = true;
        h->gm().draggedFromHere({0, 0}, {1, 0});
        h->stepSeconds(0.5);
        EXPECT_EQ(h->gm().moves, 1);
        EXPECT_TRUE(ExtraPack::Switchfreely);  // a swap with a line leaves it armed
    }
}

// The events are checked straight after the call, without stepping time, because an accepted drag
// logs its swap or combination within the call itself.
TEST(Swap, RefusedDragsDoNothing) {
    struct Case {
        const char* name;
        std::vector<Stamp> stamps;
        CellPos a, b;
        // Sets up states that stamps do not express. It runs on the settled board just before the
        // drag, and is null where the stamps or the coordinates are enough.
        std::function<void(EngineHarness&)> before;
    } cases[] = {
        {"partner left of the board", {}, {0, 2}, {-1, 2}, nullptr},
        {"partner above the board", {}, {2, 5}, {2, 6}, nullptr},
        {"origin outside the board", {}, {6, 0}, {5, 0}, nullptr},
        {"locked origin", {{2, 2, "3:l1"}}, {2, 2}, {3, 2}, nullptr},
        {"locked partner", {{3, 2, "3:l1"}}, {2, 2}, {3, 2}, nullptr},
        {"empty partner", {}, {2, 2}, {3, 2}, [](EngineHarness& h) { h.cell(3, 2).piece->removePiece(); }},
        {"falling partner", {}, {2, 2}, {3, 2}, [](EngineHarness& h) { h.cell(3, 2).isFalling = true; }},
        {"partner marked (tracker off)",
         {},
         {2, 2},
         {3, 2},
         [](EngineHarness& h) {
             h.cell(3, 2).piece->thisPiece->getComponent<PieceTracker>()->setEnabled(false);
         }},
        {"settle required after a change",
         {},
         {2, 2},
         {3, 2},
         [](EngineHarness& h) {
             h.gm().moveOnlyAfterSettle = true;
             // The change makes the settle test due again, and with the flag set drags are refused
             // until it has run.
             h.gm().notifyBoardHasChanged();
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto h = board(6, 6, c.stamps);
        // Calling an empty std::function throws, hence the test.
        if (c.before) c.before(*h);
        h->gm().draggedFromHere(c.a, c.b);
        // An accepted drag logs one of the two, depending on the pieces, so both have to be
        // absent.
        EXPECT_EQ(events(*h, Kind::Move, "swap") + events(*h, Kind::Move, "combine"), 0);
        EXPECT_EQ(events(*h, Kind::Sound, "switchDropSoundFx"), 0);
        // Undoes the flag that the falling-partner case set by hand.
        h->cell(3, 2).isFalling = false;
    }
}

TEST(Swap, MoveOnlyAfterSettleWaitsForTheSettleTest) {
    auto h = board(6, 6, {{0, 0, "3"}, {1, 0, "5"}, {2, 0, "3"}, {3, 0, "3"}});
    GameManager& g = h->gm();
    g.moveOnlyAfterSettle = true;
    g.notifyBoardHasChanged();
    g.draggedFromHere({0, 0}, {1, 0});
    EXPECT_EQ(events(*h, Kind::Move, "swap"), 0);
    // checkedPossibleMove turns true once the settle test has run. The same drag as before is then
    // accepted, which shows that nothing but the pending test held it back.
    h->runUntil([&] { return g.checkedPossibleMove; }, 1, "settle test");
    g.draggedFromHere({0, 0}, {1, 0});
    EXPECT_EQ(events(*h, Kind::Move, "swap"), 1);
}

TEST(Swap, AMoveEndsTheComboOnlyWhenAskedTo) {
    for (bool resets : {true, false}) {
        SCOPED_TRACE(resets);
        auto h = board(6, 6, {{0, 0, "3"}, {1, 0, "5"}, {2, 0, "3"}, {3, 0, "3"}});
        GameManager& g = h->gm();
        g.movingResetsCombo = resets;
        // Set directly, so that a combo end carrying 7 can only be this combo and not one from the
        // board's own matches.
        g.currentCombo = 7;
        g.draggedFromHere({0, 0}, {1, 0});
        // Stops as soon as the move is counted, before the clearing of the line can alter the
        // combo.
        h->runUntil([&] { return g.moves == 1; }, 1, "move");
        EXPECT_EQ(g.currentCombo, resets ? 0 : 7);
        int sevens = 0;
        for (const auto& e : h->log().of(Kind::ComboEnd)) sevens += e.a == 7;
        EXPECT_EQ(sevens, resets ? 1 : 0);
        EXPECT_EQ(events(*h, Kind::Sound, "comboMidFx"), resets ? 1 : 0);
    }
}

TEST(Swap, NoSwapSoundOnceTheGameIsOver) {
    auto h = board(6, 6, {{0, 0, "3"}, {1, 0, "5"}});
    // Set once the board is ready. The drag is still carried out and played back, so the bad-move
    // sound is heard and only the swap sound is dropped.
    KRVUtils::wc->isGameOver = true;
    h->gm().draggedFromHere({0, 0}, {1, 0});
    h->stepSeconds(0.5);
    EXPECT_EQ(events(*h, Kind::Sound, "switchDropSoundFx"), 0);
    EXPECT_EQ(events(*h, Kind::Sound, "badMoveSoundFx"), 1);
}

TEST(Swap, CombinationsFollowTheProbeOrder) {
    constexpr int W = 9, H = 9;
    struct Case {
        const char* name;
        std::vector<Stamp> stamps;
        CellPos a, b;
        // For the bomb case this is (5, 5), which lies off row 4 and off columns 3 and 4, so a
        // clearer working through either cell could not reach it.
        CellPos struck;  // a cell only this combination strikes
    } cases[] = {
        // The row clearer's combination strikes its own column too.
        {"row clearer onto a column clearer", {{3, 4, "3h"}, {4, 4, "3v"}}, {3, 4}, {4, 4}, {3, 0}},
        {"column clearer onto a row clearer", {{4, 5, "3v"}, {4, 4, "3h"}}, {4, 5}, {4, 4}, {0, 5}},
        // The clearer declines a bomb; the bomb's blast around the target follows.
        {"row clearer onto a bomb", {{3, 4, "3h"}, {4, 4, "3b"}}, {3, 4}, {4, 4}, {5, 5}},
        {"plain piece onto a wave", {{3, 4, "2"}, {4, 4, "3w"}}, {3, 4}, {4, 4}, {4, 4}},
        {"wave onto a plain piece", {{3, 4, "3w"}, {4, 4, "2"}}, {3, 4}, {4, 4}, {3, 4}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto h = board(W, H, c.stamps);
        const double t0 = h->now();
        h->gm().draggedFromHere(c.a, c.b);
        // Checked before time is stepped: a combination replaces the swap and counts as a move at
        // once, while an ordinary swap waits for its line test.
        EXPECT_EQ(events(*h, Kind::Move, "combine"), 1);
        EXPECT_EQ(events(*h, Kind::Move, "swap"), 0);
        EXPECT_EQ(h->gm().moves, 1);
        h->stepSeconds(1.5);
        // A negative result means the cell was not destroyed after t0.
        EXPECT_GE(firstDestroy(h->log(), c.struck[0], c.struck[1], t0), 0);
        EXPECT_TRUE(h->runUntilQuiet(40));
    }
}

// ---- The settle search ---------------------------------------------------------------

TEST(PossibleMoves, SearchFindsLinesAndCombinationsOnly) {
    struct Case {
        const char* name;
        std::vector<Stamp> stamps;
        // Compared as a sequence, so the search order matters: for the wave, up comes before
        // right. A plain line move is listed once, from the piece that completes the line, while
        // two combining specials are listed from both sides.
        std::vector<GameManager::PossibleMove> expected;
    } cases[] = {
        {"one plain line move", {{0, 0, "3"}, {1, 0, "5"}, {2, 0, "3"}, {3, 0, "3"}}, {{{0, 0}, {1, 0}}}},
        {"two specials that combine", {{2, 2, "3h"}, {2, 3, "3v"}}, {{{2, 2}, {2, 3}}, {{2, 3}, {2, 2}}}},
        {"a wave with any piece", {{0, 0, "3w"}}, {{{0, 0}, {0, 1}}, {{0, 0}, {1, 0}}}},
        {"a line that needs a special member", {{0, 0, "3"}, {1, 0, "5"}, {2, 0, "3h"}, {3, 0, "3"}}, {}},
        {"a locked partner is no partner", {{0, 0, "3"}, {1, 0, "5:l1"}, {2, 0, "3"}, {3, 0, "3"}}, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<Stamp> st = c.stamps;
        auto h = board(6, 6, st, false);
        // Only the stamped moves: the other cells take colours 6 to 8 by (x + 2y) mod 3,
        // which neither lines up nor offers a move.
        auto keep = cellsOf(st);
        // Along a row the colours run 6, 7, 8 and up a column 6, 8, 7, so direct neighbours
        // differ. Empty cells and specials are left as they are.
        for (auto& b : h->gm().board.cells())
            if (!keep.count({b->x(), b->y()}) && b->isFilled() && !b->pd()->isSpecial)
                b->piece->slotNum = 6 + (b->x() + 2 * b->y()) % 3;
        auto moves = h->gm().possibleMoves();
        std::vector<GameManager::PossibleMove> mine;
        for (auto& m : moves)
            if (keep.count({m.from[0], m.from[1]}) || keep.count({m.to[0], m.to[1]})) mine.push_back(m);
        EXPECT_EQ(mine, c.expected);
        // The quick test has to agree with the whole list, not with the filtered one.
        EXPECT_EQ(h->gm().hasPossibleMove(), !moves.empty());
    }
}

TEST(PossibleMoves, LineTestCountsOnlyAheadOfTheMove) {
    // Column 1: 3 at rows 0 and 1; a 3 moving up into (1, 2) from (1, 1) must not count (1, 1).
    auto h = board(6, 6, {{1, 0, "3"}, {1, 1, "3"}, {1, 3, "3"}, {1, 4, "3"}}, false);
    GameManager& g = h->gm();
    using C = GameManager::Check;
    EXPECT_TRUE(g.checkThisPosition(1, 2, 3, C::DOWN));  // counts below: rows 1, 0
    EXPECT_TRUE(g.checkThisPosition(1, 2, 3, C::UP));    // counts above: rows 3, 4
    // Rows 4 and 3 below do hold colour 3, so a test that looked both ways would wrongly find a
    // line here.
    EXPECT_FALSE(g.checkThisPosition(1, 5, 3, C::UP));   // nothing above row 5
    // Positions off the board, left of column 0 or above row 5, simply give false.
    EXPECT_FALSE(g.checkThisPosition(-1, 0, 3, C::UP));
    EXPECT_FALSE(g.checkThisPosition(1, 6, 3, C::DOWN));
}

// ---- Hint ------------------------------------------------------------------------------

TEST(Hint, PulsesAfterFiveIdleSecondsAndStopsAtTheNextChange) {
    ResetPowerUps reset;
    // Not settled in advance, so that the wait below stops on the very frame the hint is chosen
    // and the five seconds can be timed from there.
    auto h = board(6, 6, {{0, 0, "3"}, {1, 0, "5"}, {2, 0, "3"}, {3, 0, "3"}}, false);
    GameManager& g = h->gm();
    h->runUntil([&] { return events(*h, Kind::Move, "hintChosen") == 1; }, 5, "hint chosen");
    const double ts = h->now();
    // An ASSERT, because the first element is read next.
    ASSERT_EQ(g.suggestedPieces.size(), 1u);
    auto visual = g.suggestedPieces[0];
    const pf::Vec3 own = g.pieceOriginalSize;
    h->stepSeconds(4.9);
    EXPECT_EQ(events(*h, Kind::Move, "hint"), 0);
    h->runUntil([&] { return events(*h, Kind::Move, "hint") == 1; }, 0.5, "hint");
    EXPECT_NEAR(h->now() - ts, 5.0, 0.05);
    h->stepSeconds(0.3);
    EXPECT_NE(visual->transform().localScale().x, own.x);  // pulsing
    g.notifyBoardHasChanged();
    // Gives the pulse a moment to notice the change and restore the size.
    h->stepSeconds(2 * kFrame);
    EXPECT_FLOAT_EQ(visual->transform().localScale().x, own.x);
    // A second look half a second later tells a pulse that has stopped from one that was just
    // passing through the original size.
    h->stepSeconds(0.5);
    EXPECT_FLOAT_EQ(visual->transform().localScale().x, own.x);
}

TEST(Hint, WaitsForTheTutorialAndIsCancelledByAChange) {
    ResetPowerUps reset;
    {
        auto h = board(6, 6, {{0, 0, "3"}, {1, 0, "5"}, {2, 0, "3"}, {3, 0, "3"}});
        NewUserHelp::helpCount = 1;  // tutorial steps left: the sound but no pulse
        auto visual = h->gm().suggestedPieces.at(0);
        const pf::Vec3 own = visual->transform().localScale();
        h->stepSeconds(5.5);
        EXPECT_EQ(events(*h, Kind::Move, "hint"), 1);
        EXPECT_FLOAT_EQ(visual->transform().localScale().x, own.x);
    }
    {
        // helpCount is still 1 here, but the check keeps its worth: the first block shows that the
        // hint event is logged even then.
        auto h = board(6, 6, {{0, 0, "3"}, {1, 0, "5"}, {2, 0, "3"}, {3, 0, "3"}});
        h->stepSeconds(3);
        h->gm().notifyBoardHasChanged();
        // 3 + 2.5 = 5.5 s after settling but only 2.5 s after the change, so a countdown that had
        // not been cancelled would have logged its hint by now.
        h->stepSeconds(2.5);
        EXPECT_EQ(events(*h, Kind::Move, "hint"), 0);
    }
}

// ---- No-moves reset ----------------------------------------------------------------------

TEST(NoMoves, BannerThenReColourAfterTwoSecondsKeepingSpecialsAndLockedPieces) {
    // Colours by (x + 2y) mod 5 give neither a line nor a move.
    BoardSetup s;
    for (int row = 0; row < 6; ++row) {
        std::string r;
        // Rows are listed from the top, so the first string is y = 5 and reads 0 1 2 3 4 0.
        const int y = 5 - row;
        for (int x = 0; x < 6; ++x) {
            std::string tok = std::to_string((x + 2 * y) % 5);
            // Colour 8 is outside the pattern's 0 to 4, so the special cannot line up with its
            // neighbours.
            if (x == 2 && y == 2) tok = "8h";
            if (x == 4 && y == 4) tok += ":l1";
            r += (x ? " " : "") + tok;
        }
        s.rows.push_back(r);
    }
    // Built without board(), whose delay of 100 would put off the very reset this test waits for.
    EngineHarness h(s);
    GameManager& g = h.gm();
    // If the pattern offered a move, the banner would not come and the rest would mean nothing.
    ASSERT_TRUE(g.possibleMoves().empty());
    h.runUntil([&] { return events(h, Kind::Move, "noMoves") == 1; }, 5, "no moves");
    const double ts = h.now();
    const int lockedColour = colourAt(h, 4, 4);
    EXPECT_EQ(h.log().count(Kind::Settled), 1);
    int banners = 0;
    for (const auto& e : h.log().of(Kind::Effect)) banners += e.a == NOMOREMOVES;
    EXPECT_EQ(banners, 1);
    // Stops just short of the two seconds, to show that the reset does not come early.
    h.stepSeconds(1.9);
    EXPECT_EQ(events(h, Kind::Move, "reset"), 0);
    EXPECT_EQ(h.log().count(Kind::Settled), 1);  // no settle test meanwhile
    auto banner = ShuffleAnimation::Instance();
    ASSERT_TRUE(banner.alive());
    EXPECT_GT(banner->transform().localScale().x, 0.5f * banner->defaultScale.x);
    h.runUntil([&] { return events(h, Kind::Move, "reset") == 1; }, 0.5, "reset");
    EXPECT_NEAR(h.now() - ts, 2.0, 0.05);
    EXPECT_FALSE(g.isCheckingPossibleMoves);
    EXPECT_EQ(typeAt(h, 2, 2), 1);
    EXPECT_EQ(colourAt(h, 2, 2), 8);
    EXPECT_EQ(colourAt(h, 4, 4), lockedColour);
    // About 2.0 + 1.2 = 3.2 s after the start, just past the banner's end.
    h.stepSeconds(1.2);
    EXPECT_LT(banner->transform().localScale().x, 1e-3f);  // gone 3 s after the start
    EXPECT_TRUE(
        h.runUntil([&] { return h.settled() && !g.isCheckingPossibleMoves; }, 30, "settle after reset"));
}
