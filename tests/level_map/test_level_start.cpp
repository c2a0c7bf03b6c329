/*
 * Follows a level from its document to a playable board. The text is parsed into the static
 * xmlDoc, loadNow passes the level count on, and OpenLevel reads the level named by
 * LoadThisLevel::lvlnum into currentLevelVo and the lists of TargetBoard::PregameValues, from
 * which the InGame scene gets its cells, panels and pieces. This state is static, so the fixture
 * clears it around each test, and lvlnum must be set before a level is opened or the scene loaded.
 */
#include <gtest/gtest.h>

#include <string>

#include "app/bootstrap.h"
#include "economy/ExtraPack.h"
#include "economy/Extrapack_btns.h"
#include "economy/StoreManager.h"
#include "engine/Board.h"
#include "engine/BoardPanel.h"
#include "engine/GameManager.h"
#include "engine/GamePiece.h"
#include "engine/KRVUtils.h"
#include "engine/PanelDefinition.h"
#include "engine/PieceDefinition.h"
#include "level_map/LController.h"
#include "level_map/LevelStart.h"
#include "level_map/LoadThisLevel.h"
#include "level_map/TargetBoard.h"
#include "levels/BoardFrame.h"
#include "levels/VeskLevelParserXML.h"
#include "platform/core.h"
#include "platform/prefs.h"
#include "platform/rng.h"
#include "scenes/ingame_scene.h"
#include "support/engine_harness.h"

namespace {

// Level 1 has no moves value; level 2 is a 2 x 3 board with a rock, a frost of
// strength 3 and a preset bomb.
const char* kDoc = R"(<choco boards="2"><totallevels count="2"/>
<lv1 activeObj="4" bid="a" score="500" moves="" timebase="" treasures="" collecttarget=""/>
<lv2 activeObj="5" bid="b" score="700X" moves="12" timebase="" treasures="2_1" collecttarget="4_4"/>
<a><r panels="00000" pStrength="11111" piecpowerary="00000"/><r panels="00000" pStrength="11111" piecpowerary="00000"/>
<r panels="00000" pStrength="11111" piecpowerary="00000"/><r panels="00000" pStrength="11111" piecpowerary="00000"/></a>
<b><r panels="04" pStrength="11" piecpowerary="00"/><r panels="20" pStrength="30" piecpowerary="03"/>
<r panels="10" pStrength="11" piecpowerary="00"/></b></choco>)";

class LevelStart : public ::testing::Test {
  protected:
    // The statics are cleared before wireHooks runs, and the in-memory store starts without saved
    // values. Because xmlDoc is left empty, a test that parses no document of its own gets the
    // game's level file from loadNow.
    void SetUp() override {
        pf::resetWorld();
        harness::resetStatics();
        pf::prefs::open(":memory:");
        VeskLevelParserXML::xmlDoc.clear();
        VeskLevelParserXML::GameIsReadyToplay = false;
        VeskLevelParserXML::mee.reset();
        VeskLevelParserXML::localLevelFile.clear();
        LoadThisLevel::lvlnum = 0;
        LController::totallevels = 0;
        TargetBoard::LevelNo = 0;
        app::wireHooks();
    }
    // The level hooks, file source and store services are static and would otherwise reach the
    // next suite in the process. The world is reset while the store is still open.
    void TearDown() override {
        VeskLevelParserXML::services.levelNumberSource = nullptr;
        VeskLevelParserXML::services.levelCountReady = nullptr;
        VeskLevelParserXML::fileSource.reset();
        VeskLevelParserXML::mee.reset();
        StoreManager::services = {};
        pf::resetWorld();
        pf::prefs::close();
    }
};

// StarsStringSet appends zeros until there is one digit per level but keeps a longer string at its
// length: "3210" becomes "321000" for 6 levels and stays as it is for 3.
TEST_F(LevelStart, StarsStringIsPaddedNeverCut) {
    // In the mixed case the two-byte character yields a single '0', so it, the x and the stray
    // byte each become one zero: 30200. The literal is split because the hex escape would
    // otherwise take the 2 after it as another digit.
    struct Case {
        const char* stored;  // nullptr: no stored string
        int levels;
        const char* after;  // nullptr: nothing written
    } cases[] = {
        {"3210", 6, "321000"},
        {"3210", 3, "3210"},
        {nullptr, 4, "0000"},
        {nullptr, 0, nullptr},
        // Anything but a digit 0..3 reads as '0' and is written back so: the text stays valid.
        {"3\xC3\xA9"
         "2x\xFF",
         3, "30200"},
        {"1\xE2\x82", 4, "1000"},  // a cut multi-byte character
    };
    for (const auto& c : cases) {
        // Without this, the cases that store nothing would find the previous case's string.
        pf::prefs::deleteAll();
        if (c.stored) pf::prefs::setString("levelstarsdata_87", c.stored);
        LController::totallevels = c.levels;
        LController::StarsStringSet();
        if (c.after)
            EXPECT_EQ(pf::prefs::getString("levelstarsdata_87", "?"), c.after) << c.levels;
        else
            EXPECT_FALSE(pf::prefs::hasKey("levelstarsdata_87"));
    }
}

// The document counts two levels, so the stored "3" must grow to "30" within loadNow, with no
// direct call to StarsStringSet.
TEST_F(LevelStart, TheLevelCountReachesTheMapTheStarsAndTheEconomy) {
    ASSERT_TRUE(VeskLevelParserXML::xmlDoc.parseText(kDoc));
    pf::prefs::setString("levelstarsdata_87", "3");
    ASSERT_TRUE(VeskLevelParserXML::loadNow());
    EXPECT_TRUE(VeskLevelParserXML::GameIsReadyToplay);
    EXPECT_EQ(LController::totallevels, 2);
    EXPECT_EQ(pf::prefs::getString("levelstarsdata_87"), "30");
    ASSERT_TRUE(StoreManager::services.levelCount);
    EXPECT_EQ(StoreManager::services.levelCount(), 2);
}

TEST_F(LevelStart, OpeningResetsTheRecordAndReadsTheChosenLevel) {
    ASSERT_TRUE(VeskLevelParserXML::xmlDoc.parseText(kDoc));
    LevelVO& rec = VeskLevelParserXML::currentLevelVo;
    // Left over from an earlier level.
    rec.moves = 9;
    rec.timebase = 60;
    rec.treasuresCount = 4;
    rec.rockCount = 7;
    rec.isGlassToBreak = true;
    rec.starsScoreNumber = 99;
    ExtraPack::Switchfreely = true;
    Extrapack_btns::selectedPowerIs = "magic_pwr";

    LoadThisLevel::lvlnum = 1;
    ASSERT_TRUE(TargetBoard::OpenLevel(2));  // the number shown; lvlnum is what is read
    EXPECT_EQ(TargetBoard::LevelNo, 2);
    EXPECT_EQ(rec.levelName, "lv1");
    EXPECT_EQ(rec.moves, 200);  // no moves value: the reset's 200
    EXPECT_EQ(rec.timebase, 0);
    EXPECT_EQ(rec.treasuresCount, 0);
    EXPECT_EQ(rec.rockCount, 0);
    EXPECT_FALSE(rec.isGlassToBreak);
    EXPECT_EQ(rec.starsScoreNumber, 1000);
    EXPECT_FALSE(ExtraPack::Switchfreely);
    EXPECT_EQ(Extrapack_btns::selectedPowerIs, "None");
    ASSERT_EQ(TargetBoard::PregameValues.size(), 4u);
    EXPECT_EQ(TargetBoard::PregameValues[0].size(), 20u);

    LoadThisLevel::lvlnum = 2;
    ASSERT_TRUE(TargetBoard::OpenLevel(2));
    EXPECT_EQ(rec.bwidth, 2);
    EXPECT_EQ(rec.bheight, 3);
    // The lists run row by row from the first row in the document: 04, 20 and 10 give 0, 4, 2, 0,
    // 1, 0. Strengths and preset powers keep the same order, so one index means the same cell in
    // each list.
    EXPECT_EQ(TargetBoard::PregameValues[0], (std::vector<int>{0, 4, 2, 0, 1, 0}));
    EXPECT_EQ(TargetBoard::PregameValues[1], (std::vector<int>{1, 1, 3, 0, 1, 1}));
    EXPECT_EQ(TargetBoard::PregameValues[2], (std::vector<int>{0, 0, 0, 3, 0, 0}));

    LoadThisLevel::lvlnum = 3;  // not in the file
    EXPECT_FALSE(TargetBoard::OpenLevel(3));
    // A failed open must not leave the lists of level 2 behind, where they could pass for the
    // level asked for.
    EXPECT_TRUE(TargetBoard::PregameValues.empty());
}

// The 2 x 3 level in the level scene: panels with durability = digit - 1, the
// preset bomb, and one frame piece per real cell.
TEST_F(LevelStart, TheLevelSceneBuildsTheChosenBoard) {
    ASSERT_TRUE(VeskLevelParserXML::xmlDoc.parseText(kDoc));
    scenes::registerInGame();
    // The scene opens the level itself, so both lvlnum and the parsed document must be in place
    // before loadSceneNow.
    LoadThisLevel::lvlnum = 2;
    pf::rng::seed(3);
    ASSERT_TRUE(pf::loadSceneNow("InGame"));
    GameManager* g = KRVUtils::gm.get();
    ASSERT_NE(g, nullptr);
    ASSERT_EQ(g->boardWidth, 2);
    ASSERT_EQ(g->boardHeight, 3);
    pf::stepSeconds(0.2);
    // (x, y) from list entry (H - 1 - y) * W + x.
    EXPECT_EQ(g->board(0, 2)->panel->pnd, g->panelType(0));
    EXPECT_EQ(g->board(1, 2)->panel->pnd, g->panelType(4));
    // x 0, y 1 is entry (3 - 1 - 1) * 2 + 0 = 2, with panel digit 2 and strength digit 3, hence
    // durability 2.
    EXPECT_EQ(g->board(0, 1)->panel->pnd, g->panelType(2));
    EXPECT_EQ(g->board(0, 1)->panel->durability, 2);
    EXPECT_EQ(g->board(0, 0)->panel->pnd, g->panelType(1));
    ASSERT_TRUE(g->board(1, 1)->isFilled());
    EXPECT_EQ(g->board(1, 1)->piece->pd, g->pieceType(3));
    int frames = 0;
    for (auto& b : pf::findObjectsOfType<BorderController>()) {
        ++frames;
        EXPECT_TRUE(b->BoarderBox.alive() && b->BoarderBox->activeSelf());
        EXPECT_FLOAT_EQ(b->transform().position().z, 26);
    }
    EXPECT_EQ(frames, 5);  // six cells, one hole
    EXPECT_TRUE(VeskLevelParserXML::mee.alive());
    EXPECT_TRUE(VeskLevelParserXML::mee->gameObject().keptAcrossLoads());
}

// Every level of our own file opens in the level scene and comes to rest.
TEST_F(LevelStart, EveryLevelOfOurFileOpensAndSettles) {
    scenes::registerInGame();
    ASSERT_TRUE(VeskLevelParserXML::loadNow());
    // Copied to a local because the loop clears statics on each pass. The minimum below keeps an
    // empty file from passing with no level tried.
    const int levels = LController::totallevels;
    ASSERT_GE(levels, 60);
    for (int n = 1; n <= levels; ++n) {
        harness::resetStatics();
        LoadThisLevel::lvlnum = n;
        // Seeding by level number makes each level's random choices repeat from run to run, so a
        // failure can be reproduced.
        pf::rng::seed(static_cast<unsigned long long>(n));
        ASSERT_TRUE(pf::loadSceneNow("InGame")) << "lv" << n;
        GameManager* g = KRVUtils::gm.get();
        ASSERT_NE(g, nullptr) << "lv" << n;
        EXPECT_EQ(TargetBoard::LevelNo, n);
        EXPECT_EQ(g->boardWidth * g->boardHeight, static_cast<int>(TargetBoard::PregameValues[0].size()))
            << "lv" << n;
        // A settled board alone is not enough: the possible-move check must have run and no power
        // routine may be outstanding, as one could still change the board.
        auto quiet = [&] {
            return g->checkedPossibleMove && g->boardIsSettled() &&
                   GameManager::outstandingPowerRoutines == 0;
        };
        const double opened = pf::time();
        EXPECT_TRUE(pf::runUntil(quiet, 30)) << "lv" << n << " never settles";
        EXPECT_GT(pf::time() - opened, 0.0) << "lv" << n;
        int holes = 0;
        // Panel digit 1 is a hole, which gets no frame piece, so it is taken off the cell count
        // below.
        for (int d : TargetBoard::PregameValues[0]) holes += d == 1;
        EXPECT_EQ(static_cast<int>(pf::findObjectsOfType<BorderController>().size()),
                  g->boardWidth * g->boardHeight - holes)
            << "lv" << n;
    }
}

}  // namespace
