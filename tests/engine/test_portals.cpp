// Portals: pairing by strength, the transfer from an entrance to its exit, and
// levels whose portals lead into each other.
#include <gtest/gtest.h>

#include "engine/Portals.h"
#include "specials_fixture.h"

using namespace specials_test;

namespace {

PortalA& entrances(EngineHarness& h) {
    for (auto& t : h.gm().panelTypes)
        if (auto* p = dynamic_cast<PortalA*>(t.get())) return *p;
    throw std::runtime_error("no portal type");
}

std::unique_ptr<EngineHarness> build(int w, int hgt, const std::vector<Stamp>& st) {
    auto h = std::make_unique<EngineHarness>(stamped(w, hgt, st), false);
    breakLines(*h, cellsOf(st));
    h->firstFrame();
    return h;
}

std::vector<CellPos> cells(const std::vector<Board*>& v) {
    std::vector<CellPos> out;
    for (Board* b : v) out.push_back(b->arrayRef);
    return out;
}

int filledCells(EngineHarness& h) {
    int n = 0;
    for (auto& b : h.gm().board.cells()) n += b->isFilled();
    return n;
}

}  // namespace

TEST(Portals, EntrancesPairWithExitsOfEqualStrength) {
    struct Case {
        const char* name;
        std::vector<Stamp> portals;
        std::vector<CellPos> a, b;
    } cases[] = {
        {"equal strength pairs, another does not",
         {{0, 0, "1:p2"}, {3, 5, "-:q2"}, {4, 5, "-:q3"}},
         {{0, 0}},
         {{3, 5}}},
        {"two exits in column order",
         {{0, 0, "1:p1"}, {4, 5, "-:q1"}, {2, 5, "-:q1"}},
         {{0, 0}, {0, 0}},
         {{2, 5}, {4, 5}}},
        {"two entrances share an exit",
         {{1, 0, "1:p1"}, {0, 0, "1:p1"}, {3, 5, "-:q1"}},
         {{0, 0}, {1, 0}},
         {{3, 5}, {3, 5}}},
        {"an entrance without an exit", {{0, 0, "1:p4"}, {3, 5, "-:q1"}}, {}, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto h = build(5, 6, c.portals);
        PortalA& p = entrances(*h);
        EXPECT_EQ(cells(p.boardA), c.a);
        EXPECT_EQ(cells(p.boardB), c.b);
    }
}

TEST(Portals, RestingPieceJumpsToTheExitAndFallsOn) {
    // The exit tops the right column, whose cell below is empty; nothing else can feed it.
    auto h = build(5, 6, {{1, 0, "2:p1"}, {4, 5, "-:q1"}, {4, 4, "-"}});
    std::shared_ptr<GamePiece> gp = h->cell(1, 0).piece;
    ASSERT_TRUE(h->runUntil([&] { return gp->master == &h->cell(4, 5); }, 1, "the transfer"));
    // Shown on the exit at once, with no travel.
    pf::Vec3 at = gp->thisPiece->transform().position();
    EXPECT_FLOAT_EQ(at.x, h->cell(4, 5).position.x);
    EXPECT_FLOAT_EQ(at.y, h->cell(4, 5).position.y);
    EXPECT_FALSE(h->cell(1, 0).isFilled());
    // Then it falls on with the normal fall.
    const double jumped = h->now();
    ASSERT_TRUE(
        h->runUntil([&] { return gp->master == &h->cell(4, 4) && !h->cell(4, 4).isFalling; }, 2, "the fall"));
    EXPECT_GE(h->now() - jumped, 0.25 - 2 * kFrame);
    // With the exit side full the entrance asks for nothing: it stays empty.
    EXPECT_TRUE(h->runUntilQuiet());
    EXPECT_FALSE(h->cell(1, 0).isFilled());
    EXPECT_FALSE(h->cell(4, 5).isFilled());
}

TEST(Portals, TheRuleRefusesWhatItShould) {
    struct Case {
        const char* name;
        std::vector<Stamp> stamps;
        Gravity gravity;
        bool falling;
        bool moves;
    } cases[] = {
        {"a resting piece moves", {{1, 0, "2:p1"}, {4, 5, "-:q1"}, {4, 4, "-"}}, Gravity::DOWN, false, true},
        {"a piece still falling waits",
         {{1, 0, "2:p1"}, {4, 5, "-:q1"}, {4, 4, "-"}},
         Gravity::DOWN,
         true,
         false},
        {"a taken exit waits", {{1, 0, "2:p1"}, {4, 5, "3:q1"}, {4, 4, "-"}}, Gravity::DOWN, false, false},
        {"an exit on the bottom row under gravity down",
         {{1, 3, "2:p1"}, {4, 0, "-:q1"}},
         Gravity::DOWN,
         false,
         false},
        {"the exit side follows the gravity",
         {{1, 3, "2:p1"}, {4, 0, "-:q1"}, {4, 1, "-"}},
         Gravity::UP,
         false,
         true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto h = std::make_unique<EngineHarness>(stamped(5, 6, c.stamps), false);
        breakLines(*h, cellsOf(c.stamps));
        h->firstFrame();  // pairs the portals
        const Stamp& e = c.stamps[0];
        Board& entrance = h->cell(e.x, e.y);
        h->gm().currentGravity = c.gravity;
        entrance.isFalling = c.falling;
        std::shared_ptr<GamePiece> gp = entrance.piece;
        entrances(*h).allowsGravity(*entrance.panel);
        EXPECT_EQ(gp->master != &entrance, c.moves);
        entrance.isFalling = false;
    }
}

TEST(Portals, PortalsThatLeadIntoEachOtherStillPlay) {
    // Each exit sits right above the other pair's entrance.
    auto h = build(5, 6, {{1, 2, "2:p1"}, {3, 3, "-:q1"}, {3, 2, "3:p2"}, {1, 3, "-:q2"}});
    const int pieces = filledCells(*h);
    h->stepSeconds(5);
    EXPECT_TRUE(h->runUntilQuiet());
    EXPECT_EQ(filledCells(*h), pieces) << h->colours();
    // Both pieces went through once and rest on the exits.
    EXPECT_TRUE(h->cell(3, 3).isFilled());
    EXPECT_TRUE(h->cell(1, 3).isFilled());
}

TEST(Portals, PortalsTakeNoHitsAndShowMirrored) {
    auto h = build(5, 6, {{1, 0, "2:p1"}, {4, 5, "-:q1"}, {0, 0, "3h"}});
    Board& e = h->cell(1, 0);
    ASSERT_TRUE(e.panel->backPanel.alive());
    EXPECT_FLOAT_EQ(e.panel->backPanel->transform().localEulerAngles().y, 180);
    EXPECT_FLOAT_EQ(e.panel->backPanel->transform().localPosition().z, 0);
    // A line through the entrance removes its piece (the entrance is destructible) and leaves the portal.
    h->cell(0, 0).forceDestroyBox();
    h->stepSeconds(0.2);
    EXPECT_NE(dynamic_cast<PortalA*>(e.panel->pnd), nullptr);
    int hits = 0;
    for (const auto& ev : h->log().of(Kind::PanelHit))
        if (ev.x == 1 && ev.y == 0) {
            ++hits;
            EXPECT_EQ(ev.a, 0) << "refused";
        }
    EXPECT_GE(hits, 1);
    e.SplashDamage();
    EXPECT_NE(dynamic_cast<PortalA*>(e.panel->pnd), nullptr);
}
