// Blockers: what breaks each of them, its counter, and what becomes of its cell.
#include <gtest/gtest.h>

#include <functional>

#include "engine/BlockerScripts.h"
#include "engine/LevelRecord.h"
#include "levels/LevelVO.h"
#include "platform/render.h"
#include "specials_fixture.h"

using namespace specials_test;

namespace {

// Puts one blocker on a small board, hits it, and checks together the panel's definition, the
// level's counter and the piece in the cell. The tests that need a match build the harness with
// its first frame held back, so breakLines can clear chance lines before firstFrame lets the board
// act; then they step until a match is logged. A broken blocker is known by its panel's definition
// having become a BasicPanel. The last test drives the bear and floor scripts on their own.
enum class Way { Splash, MatchOnIt, Special };

const char* wayName(Way w) {
    switch (w) {
        case Way::Splash:
            return "a match beside it";
        case Way::MatchOnIt:
            return "a match that takes its piece";
        case Way::Special:
            return "a row clearer's line";
    }
    return "?";
}

// Returns a reference into the level record, not a copy, so a test can take it once and watch it
// change. A name not among the first four ends at BearCount, so a new blocker needs its own line
// here.
int& counter(const std::string& name) {
    LevelVO& r = levelRecord();
    if (name == "FrozenCount") return r.FrozenCount;
    if (name == "lockCount") return r.lockCount;
    if (name == "rockCount") return r.rockCount;
    if (name == "ShaddedpanelCount") return r.ShaddedpanelCount;
    return r.BearCount;
}

}  // namespace

// Each row is one blocker hit one way. The lock shows three outcomes: a match beside it does
// nothing, a match through it opens it and takes the piece, and a row clearer opens it but leaves
// the piece.
TEST(Blockers, EachBlockerBreaksOnlyTheWaysItShould) {
    struct Case {
        const char* blocker;  // the panel part of the cell token
        const char* count;
        Way way;
        bool breaks;
        bool pieceStays;  // the blocker's own piece (none for rock)
    } cases[] = {
        {"f1", "FrozenCount", Way::Splash, true, true},
        {"f1", "FrozenCount", Way::Special, true, true},
        {"l1", "lockCount", Way::Splash, false, true},
        {"l1", "lockCount", Way::MatchOnIt, true, false},
        {"l1", "lockCount", Way::Special, true, true},
        {"r1", "rockCount", Way::Splash, true, true},
        {"r1", "rockCount", Way::Special, true, true},
        {"g1", "ShaddedpanelCount", Way::Splash, false, true},
        {"g1", "ShaddedpanelCount", Way::MatchOnIt, true, false},
        {"g1", "ShaddedpanelCount", Way::Special, true, false},
        {"B1", "BearCount", Way::Splash, false, true},
        {"B1", "BearCount", Way::MatchOnIt, true, false},
        {"B1", "BearCount", Way::Special, true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.blocker) + " by " + wayName(c.way));
        const bool rock = c.blocker[0] == 'r';
        // Colour 3 lets the blocker's piece complete the line through it, as in "3:l1"; colour 1
        // keeps it out of the line below. A rock's cell holds no piece, so its token starts with a
        // dash.
        const std::string cell = std::string(rock                      ? "-"
                                             : c.way == Way::MatchOnIt ? "3"
                                                                       : "1") +
                                 ":" + c.blocker;
        // The blocker sits at (2, 2). A line of three of colour 3 lies under it or
        // through it; a row clearer waits at the row's left end.
        std::vector<Stamp> st;
        if (c.way == Way::Splash) st = {{1, 1, "3"}, {2, 1, "3"}, {3, 1, "3"}, {2, 2, cell}};
        if (c.way == Way::MatchOnIt) st = {{1, 2, "3"}, {2, 2, cell}, {3, 2, "3"}};
        if (c.way == Way::Special) st = {{0, 2, "4h"}, {2, 2, cell}};
        auto h = std::make_unique<EngineHarness>(stamped(6, 6, st), false);
        // The palette leaves out 3 and 4, the stamped colours, so no recoloured piece can lengthen
        // the line or match the row clearer.
        breakLines(*h, cellsOf(st), {0, 1, 2});
        h->firstFrame();
        int& count = counter(c.count);
        ASSERT_EQ(count, 1);
        // Keeps the piece object after the cell lets go of it; a removed piece is then recognised
        // by its cleared pd.
        std::shared_ptr<GamePiece> own = h->cell(2, 2).piece;
        if (c.way == Way::Special) h->cell(0, 2).forceDestroyBox();
        ASSERT_TRUE(h->runUntil([&] { return c.way == Way::Special || h->log().count(Kind::Match) > 0; }, 1));
        // Long enough for the clearer's line to reach column 2, yet shorter than the 0.3 s an
        // empty cell waits before pulling a piece down, so no refill has disturbed the board.
        h->stepSeconds(0.25);
        Board& b = h->cell(2, 2);
        EXPECT_EQ(dynamic_cast<BasicPanel*>(b.panel->pnd) != nullptr, c.breaks);
        EXPECT_EQ(count, c.breaks ? 0 : 1);
        // Holds whether it broke or not: strength 1 starts at durability 0, and the floor left by
        // a break has 0 too.
        EXPECT_EQ(b.panel->durability, 0);
        if (!rock) {
            EXPECT_EQ(own->pd != nullptr, c.pieceStays);
        }
        // The counter moved once, and every hit that took effect sounded.
        int moves = 0;
        for (const auto& e : h->log().of(Kind::Counter)) moves += e.text == c.count;
        EXPECT_EQ(moves, c.breaks ? 1 : 0);
    }
}

TEST(Blockers, StrongerBlockersStepThroughTheirLooks) {
    // A rock of strength 2 beside two matches one after the other; a glass of
    // strength 2 under two removals.
    std::vector<Stamp> st = {{2, 2, "-:r2"}, {1, 1, "3"}, {2, 1, "3"}, {3, 1, "3"}};
    auto h = std::make_unique<EngineHarness>(stamped(6, 6, st), false);
    breakLines(*h, cellsOf(st), {0, 1, 2});
    h->firstFrame();
    ASSERT_TRUE(h->runUntil([&] { return h->log().count(Kind::Match) > 0; }, 1));
    Board& rock = h->cell(2, 2);
    // Strength 2 starts at durability 1 and the one splash takes it to 0. A rock at 0 still stands
    // and goes only with the next hit, so the counter has not moved yet.
    EXPECT_EQ(rock.panel->durability, 0);
    EXPECT_NE(dynamic_cast<RockPanel*>(rock.panel->pnd), nullptr);
    EXPECT_EQ(levelRecord().rockCount, 1);
    ASSERT_TRUE(rock.panel->backPanel.alive());
    EXPECT_EQ(rock.panel->backPanel->getComponent<pf::SpriteRenderer>()->sprite, "rock_0");
    // A second splash breaks it.
    rock.SplashDamage();
    EXPECT_NE(dynamic_cast<BasicPanel*>(rock.panel->pnd), nullptr);
    EXPECT_EQ(levelRecord().rockCount, 0);
}

TEST(Blockers, FrozenPieceIsFreeOnceTheFrostBreaks) {
    std::vector<Stamp> st = {{2, 3, "1:f1"}, {1, 4, "3"}, {2, 4, "3"}, {3, 4, "3"}};
    auto h = std::make_unique<EngineHarness>(stamped(6, 6, st), false);
    breakLines(*h, cellsOf(st), {0, 1, 2, 4});
    h->firstFrame();
    Board& b = h->cell(2, 3);
    std::shared_ptr<GamePiece> frozen = b.piece;
    // Frost holds the piece in three ways, each with its own query: it cannot fall, match or be
    // swapped. All three must be lifted once the frost is gone.
    EXPECT_FALSE(b.allowGravity());
    EXPECT_FALSE(b.canBeMatched());
    EXPECT_FALSE(b.panel->isSwitchable());
    ASSERT_TRUE(h->runUntil([&] { return h->log().count(Kind::Match) > 0; }, 1));
    EXPECT_NE(dynamic_cast<BasicPanel*>(b.panel->pnd), nullptr);
    EXPECT_EQ(b.piece, frozen);
    EXPECT_TRUE(b.allowGravity());
    EXPECT_TRUE(b.canBeMatched());
    EXPECT_TRUE(b.panel->isSwitchable());
    EXPECT_TRUE(h->runUntilQuiet());
}

TEST(Blockers, DummyFrostTakesSplashesWithoutACounter) {
    std::vector<Stamp> st = {{1, 1, "3"}, {2, 1, "3"}, {3, 1, "3"}, {2, 2, "1:f2"}};
    BoardSetup level = stamped(6, 6, st);
    level.beforeFirstFrame = [](GameManager& g) {
        auto d = g.panelManager->addComponent<dummyFrostPanel>();
        d->skin = {"frost_0", "frost_1", "frost_2"};
        d->isInFront = true;
        // Only the definition is swapped; the panel keeps durability 1 from the "f2" token, so it
        // takes two splashes to break.
        g.board(2, 2)->panel->pnd = d.get();
    };
    auto h = std::make_unique<EngineHarness>(level, false);
    breakLines(*h, cellsOf(st), {0, 1, 2});
    h->firstFrame();
    // Taken as a baseline instead of a fixed number, since the cell's token was an ordinary frost
    // before the swap.
    const int frozenBefore = levelRecord().FrozenCount;
    ASSERT_TRUE(h->runUntil([&] { return h->log().count(Kind::Match) > 0; }, 1));
    Board& b = h->cell(2, 2);
    EXPECT_EQ(b.panel->durability, 0);
    EXPECT_EQ(h->log().count(Kind::Sound, "icePanelHitFx"), 1);
    b.SplashDamage();
    b.panelHit();  // broken by the splash already; a hit on the floor does nothing
    EXPECT_NE(dynamic_cast<BasicPanel*>(b.panel->pnd), nullptr);
    EXPECT_EQ(levelRecord().FrozenCount, frozenBefore);
}

TEST(BlockerScripts, RescuedBearRestsTwoSecondsAndFloorShowsOneState) {
    EngineHarness h(stamped(3, 3, {}));
    auto bear = pf::GameObject::create("bear");
    auto player = bear->addComponent<pf::SpriteRenderer>();
    auto rescue = bear->addComponent<RescueObject>();
    rescue->animationPlayer = player;
    EXPECT_TRUE(pf::sendMessage(bear, "RescueEnd"));
    EXPECT_FALSE(player->enabled());
    h.stepSeconds(1.9);
    EXPECT_FALSE(player->enabled());
    h.stepSeconds(0.2);
    EXPECT_TRUE(player->enabled());

    for (bool broken : {false, true}) {
        auto floor = pf::GameObject::create("floor");
        auto whole = pf::GameObject::create("FullFloor");
        auto cracked = pf::GameObject::create("BreckFloor");
        auto fb = floor->addComponent<FloorBreak>();
        fb->isBreak = broken;
        fb->FullFloor = whole;
        fb->BreckFloor = cracked;
        h.stepSeconds(kFrame);
        EXPECT_EQ(whole->activeSelf(), !broken);
        EXPECT_EQ(cracked->activeSelf(), broken);
    }
}
