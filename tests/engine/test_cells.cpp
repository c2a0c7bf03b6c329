// Cell layers: panel hits, skins by durability, breaking into floor and the
// obstacle counters; floor tiles; the piece visual and its pool name.
#include <gtest/gtest.h>

#include "engine/LevelRecord.h"
#include "levels/LevelVO.h"
#include "platform/render.h"
#include "support/engine_harness.h"

using boardevents::Kind;
using harness::BoardSetup;
using harness::EngineHarness;

namespace {

// Hits the layers of single cells through panelHit and reads the results straight from the board:
// the panel's sprite, its definition, its durability and the level's counter. Blockers are written
// into one-row boards as tokens such as "2:f2", a frost of strength 2 on a piece of colour 2. The
// sprite is taken from the front visual when there is one and from the back visual otherwise, and
// is empty when there is nothing to read. Floor tiles and piece visuals are checked as the board
// builds them.
std::string skinOf(const BoardPanel& p) {
    pf::Ref<pf::GameObject> v = p.frontPanel.alive() ? p.frontPanel : p.backPanel;
    if (!v.alive()) return "";
    auto r = v->getComponent<pf::SpriteRenderer>();
    return r.isNull() ? "" : r->sprite;
}

}  // namespace

// From 1 up, strength n starts at durability n - 1 and shows the skin of that number. For "2:f2"
// the sprite is frost_1, the first hit leaves frost_0, and the second turns the panel into floor
// and takes one off the counter.
TEST(Panels, HitsCountDownThroughTheSkinsAndBreakIntoFloor) {
    struct Case {
        const char* token;
        bool pooling;
        std::vector<std::string> skins;  // shown after each hit that leaves it standing
        // A function rather than a pointer, so the record is looked up after the case's own
        // harness has been built.
        int* (*counter)();
        const char* counterName;
    } cases[] = {
        {"-:r3", true, {"rock_2", "rock_1", "rock_0"}, [] { return &levelRecord().rockCount; }, "rockCount"},
        {"2:f2", true, {"frost_1", "frost_0"}, [] { return &levelRecord().FrozenCount; }, "FrozenCount"},
        {"2:l1", true, {"lock_0"}, [] { return &levelRecord().lockCount; }, "lockCount"},
        {"2:g2",
         false,
         {"glass_1", "glass_0"},
         [] { return &levelRecord().ShaddedpanelCount; },
         "ShaddedpanelCount"},
        {"2:B1", true, {"bear_0"}, [] { return &levelRecord().BearCount; }, "BearCount"},
        // Strength 0 is durability -1: one hit breaks it either way. A front
        // visual raises it to 0 only when pooled; unpooled it shows |-1|.
        {"2:f0", true, {"frost_0"}, [] { return &levelRecord().FrozenCount; }, "FrozenCount"},
        {"2:f0", false, {"frost_1"}, [] { return &levelRecord().FrozenCount; }, "FrozenCount"},
        {"-:r0", false, {"rock_0"}, [] { return &levelRecord().rockCount; }, "rockCount"},
    };
    for (const auto& c : cases) {
        BoardSetup s;
        s.colours = 7;
        s.pooling = c.pooling;
        s.rows = {std::string(c.token) + " 3 4"};
        EngineHarness h(s);
        Board& b = h.cell(0, 0);
        int& counter = *c.counter();
        const int before = counter;
        EXPECT_EQ(skinOf(*b.panel), c.skins[0]) << c.token;
        // Starts at 1 because skins[0] is the look before any hit; a panel with one skin skips the
        // loop and breaks on the hit after it.
        for (size_t i = 1; i < c.skins.size(); ++i) {
            EXPECT_TRUE(b.panelHit()) << c.token;
            EXPECT_EQ(skinOf(*b.panel), c.skins[i]) << c.token;
            EXPECT_EQ(counter, before) << c.token;
        }
        EXPECT_TRUE(b.panelHit()) << c.token;
        EXPECT_NE(dynamic_cast<BasicPanel*>(b.panel->pnd), nullptr) << c.token;
        EXPECT_EQ(b.panel->durability, 0) << c.token;
        EXPECT_EQ(counter, before - 1) << c.token;
        EXPECT_EQ(h.log().count(Kind::Counter, c.counterName), 1) << c.token;
    }
}

// On floor the reply is just isActive: nothing breaks either way, and the second hit returns true
// only because the flag was set.
TEST(Panels, FloorIgnoresHitsAndRepliesWithTheCellFlag) {
    BoardSetup s;
    s.rows = {"1 2 3"};
    EngineHarness h(s);
    ASSERT_TRUE(h.runUntilQuiet(2));
    Board& b = h.cell(1, 0);
    EXPECT_FALSE(b.panelHit());
    b.isActive = true;
    EXPECT_TRUE(b.panelHit());
    EXPECT_EQ(levelRecord().rockCount, 0);
}

TEST(Panels, FirstBuildLaysACheckerboardOfFloorTiles) {
    // Even and odd heights both matter: tiles alternated by a running count along the columns
    // would form stripes at heights 4 and 6.
    for (int height : {4, 5, 6}) {
        BoardSetup s;
        s.colours = 7;
        std::string row = ". . . . .";
        s.rows.assign(static_cast<size_t>(height), row);
        EngineHarness h(s);
        for (auto& c : h.gm().board.cells()) {
            ASSERT_TRUE(c->panel->defaultPanel.alive());
            auto r = c->panel->defaultPanel->getComponent<pf::SpriteRenderer>();
            const bool odd = (c->x() + c->y()) % 2 != 0;
            const std::string& first =
                h.cell(0, 0).panel->defaultPanel->getComponent<pf::SpriteRenderer>()->sprite;
            // Only sameness with the tile at (0, 0) is compared, so the test does not depend on
            // the sprites' names.
            EXPECT_EQ(r->sprite == first, !odd) << "height " << height << " at " << c->x() << "," << c->y();
        }
    }
}

TEST(Pieces, VisualsArePooledCopiesFittedToTheCell) {
    BoardSetup s;
    s.colours = 7;
    s.rows = {"3 1 2"};
    EngineHarness h(s);
    Board& b = h.cell(0, 0);
    ASSERT_TRUE(b.piece->thisPiece.alive());
    const std::string name = b.piece->thisPiece->name();
    // The pooled copy's name ends in a three-character suffix, which is cut off before comparing.
    EXPECT_EQ(name.substr(0, name.size() - 3), "piece_3(Clone)");
    EXPECT_NEAR(b.piece->thisPiece->transform().localScale().x, h.gm().boxPadding, 1e-4);
    auto col = b.piece->thisPiece->getComponent<pf::BoxCollider>();
    ASSERT_FALSE(col.isNull());
    EXPECT_EQ(col->center, (pf::Vec3{0, 0, 0}));
    // The piece sits in front of its panels.
    ASSERT_TRUE(b.panel->defaultPanel.alive());
    EXPECT_LT(b.piece->thisPiece->transform().position().z, b.panel->defaultPanel->transform().position().z);
}
