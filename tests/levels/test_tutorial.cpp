#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "app/bootstrap.h"
#include "app/statics.h"
#include "economy/StoreManager.h"
#include "engine/Board.h"
#include "engine/GameManager.h"
#include "engine/KRVUtils.h"
#include "level_map/LoadThisLevel.h"
#include "levels/ButtonsHandler.h"
#include "levels/NewUserHelp.h"
#include "levels/VeskLevelParserXML.h"
#include "levels/WinningConditions.h"
#include "platform/art.h"
#include "platform/core.h"
#include "platform/log.h"
#include "platform/prefs.h"
#include "platform/render.h"
#include "platform/rng.h"
#include "scenes/ingame_scene.h"
#include "screen_services/onMouseDownFun.h"

namespace {

using Help = NewUserHelp;

TEST(TutorialTable, StartsAndEndSteps) {
    struct Case {
        int level, helpCount, first;
        bool afterHelp;
    } cases[] = {{1, 3, 0, true},  {2, 4, 4, true},   {4, 2, 13, true},
                 {6, 2, 18, true}, {9, 1, 21, false}, {23, 1, 27, false}};
    for (const auto& c : cases) {
        const Help::Start* s = Help::startFor(c.level);
        ASSERT_NE(s, nullptr) << c.level;
        EXPECT_EQ(s->helpCount, c.helpCount) << c.level;
        EXPECT_EQ(s->firstStep, c.first) << c.level;
        EXPECT_EQ(s->afterHelp, c.afterHelp) << c.level;
    }
    for (int level : {0, 7, 8, 10, 64}) EXPECT_EQ(Help::startFor(level), nullptr) << level;
    // Each level's steps run up to an end step that shows nothing.
    for (int end : {3, 8, 12, 15, 17, 20, 22, 24, 26, 28}) {
        EXPECT_TRUE(Help::isEndStep(end)) << end;
        EXPECT_EQ(Help::stepFor(end), nullptr) << end;
        EXPECT_NE(Help::stepFor(end - 1), nullptr) << end;
    }
    EXPECT_FALSE(Help::isEndStep(100));
    EXPECT_EQ(Help::stepFor(4)->lifted.size(), 5u);
    EXPECT_FLOAT_EQ(Help::stepFor(4)->lifted[3].z, -4);
}

// A tutorial level of our own level file in the level scene.
class Tutorial : public ::testing::Test {
  protected:
    void SetUp() override {
        pf::resetWorld();
        app::resetStatics();
        // The box places below are worked out on unit-sized pictures, whatever an earlier test installed.
        pf::setSpriteSizeProvider({});
        pf::setTextSizeProvider({});
        ASSERT_TRUE(pf::prefs::open(":memory:"));
        app::wireHooks();
        scenes::registerInGame();
        ASSERT_TRUE(VeskLevelParserXML::loadNow());
    }
    void TearDown() override {
        pf::resetWorld();
        pf::prefs::close();
        app::resetStatics();
    }
    void open(int level, unsigned long long seed = 1) {
        LoadThisLevel::lvlnum = level;
        pf::rng::seed(seed);
        ASSERT_TRUE(pf::loadSceneNow("InGame"));
        pf::stepSeconds(0.1);
        ASSERT_TRUE(Help::mee);
        ASSERT_TRUE(ButtonsHandler::mee);
    }
    static void closeIntro() { pf::find("targetOkBtn")->getComponent<onMouseDownFun>()->onPointerDown(); }
    static float boxY() { return Help::mee->messagebox->transform().localPosition().y; }
    static bool layerOn() { return KRVUtils::gm->NewUserHelpa->activeSelf(); }
    static bool overlayOn() { return KRVUtils::gm->transparentBg->activeSelf(); }
    static void ok() { ButtonsHandler::mee->okPressed(); }
    // The player's move as the level loop takes it.
    static void move() { KRVUtils::gm->playerMadeAMove(); }
};

TEST_F(Tutorial, LevelOneRunsItsStepsByMovesAndEndsWithOk) {
    open(1);
    EXPECT_EQ(Help::CurrenthelpNumber, 0);
    EXPECT_EQ(Help::helpCount, 0);  // set only when the tutorial starts
    closeIntro();
    pf::stepSeconds(1.15);        // start at 0.7 s, step 0 at 1.2 s
    EXPECT_FLOAT_EQ(boxY(), 35);  // still waiting above the view
    pf::stepSeconds(0.45);        // 1.6 s after the press: the box is in
    EXPECT_EQ(Help::helpCount, 3);
    EXPECT_TRUE(layerOn());
    EXPECT_TRUE(overlayOn());
    EXPECT_FLOAT_EQ(boxY(), 9.69f);
    ASSERT_EQ(Help::mee->highlightobjects.size(), 4u);
    EXPECT_FLOAT_EQ(Help::mee->highlightobjects[0]->transform().position().z, -6);
    EXPECT_FALSE(GameManager::gamePaused);  // levels 1 to 6 play during their steps

    move();
    EXPECT_EQ(Help::CurrenthelpNumber, 1);
    EXPECT_EQ(Help::helpCount, 2);
    EXPECT_FALSE(overlayOn());
    pf::stepSeconds(1.75);  // 0.4 s layer off, 1 s later step 1, 0.3 s box
    EXPECT_FLOAT_EQ(boxY(), -1.5f);
    move();
    pf::stepSeconds(1.75);
    EXPECT_EQ(Help::CurrenthelpNumber, 2);
    EXPECT_FLOAT_EQ(boxY(), 3.1f);
    ok();
    EXPECT_EQ(Help::CurrenthelpNumber, 101);
    EXPECT_EQ(Help::helpCount, 1);
    EXPECT_FALSE(layerOn());
    // A second press before another step is shown does nothing.
    ok();
    EXPECT_EQ(Help::CurrenthelpNumber, 101);
    EXPECT_EQ(Help::helpCount, 1);
    pf::stepSeconds(1.2);
    EXPECT_FALSE(layerOn());  // step 101 shows nothing
    move();
    EXPECT_EQ(Help::CurrenthelpNumber, 102);
    EXPECT_EQ(Help::helpCount, 0);  // the hint may pulse again
}

TEST_F(Tutorial, AMoveIntoAnEndStepClosesTheTutorial) {
    open(4);
    closeIntro();
    pf::stepSeconds(1.6);
    EXPECT_EQ(Help::CurrenthelpNumber, 13);
    move();
    pf::stepSeconds(1.75);
    EXPECT_EQ(Help::CurrenthelpNumber, 14);
    move();
    pf::stepSeconds(1.75);
    EXPECT_EQ(Help::CurrenthelpNumber, 100);
    EXPECT_EQ(Help::helpCount, 0);
    EXPECT_FALSE(layerOn());
    EXPECT_FALSE(overlayOn());
    move();  // later moves leave the tutorial alone
    EXPECT_EQ(Help::CurrenthelpNumber, 100);
    EXPECT_EQ(Help::helpCount, 0);
}

TEST_F(Tutorial, LevelNineWaitsForOk) {
    open(9);
    closeIntro();
    pf::stepSeconds(3);
    EXPECT_EQ(Help::CurrenthelpNumber, 21);
    EXPECT_TRUE(layerOn());
    EXPECT_TRUE(GameManager::gamePaused);
    ok();
    EXPECT_FALSE(GameManager::gamePaused);
    EXPECT_EQ(Help::CurrenthelpNumber, 101);
}

TEST_F(Tutorial, SkipEndsTheTutorialLetsPlayGoAndBringsTheHintBack) {
    open(9);
    closeIntro();
    pf::stepSeconds(3);
    ASSERT_TRUE(GameManager::gamePaused);
    EXPECT_EQ(Help::helpCount, 1);
    pf::find("skip")->getComponent<LoadThisLevel>()->onPointerDown();
    EXPECT_FALSE(GameManager::gamePaused);
    EXPECT_EQ(Help::CurrenthelpNumber, 100);
    EXPECT_EQ(Help::helpCount, 0);
    EXPECT_FALSE(layerOn());
    EXPECT_FALSE(VeskLevelParserXML::Dummies_ShowHelp);

    // The rest of the run shows no tutorial, and its hint is not held back.
    open(1);
    closeIntro();
    pf::stepSeconds(2);
    EXPECT_EQ(Help::CurrenthelpNumber, 100);
    EXPECT_EQ(Help::helpCount, 0);
    EXPECT_FALSE(layerOn());
}

TEST_F(Tutorial, AnOrdinaryLevelAfterATutorialPlaysWithoutSteps) {
    open(7);
    closeIntro();
    pf::stepSeconds(2);
    EXPECT_EQ(Help::CurrenthelpNumber, 100);
    EXPECT_FALSE(layerOn());
    EXPECT_FALSE(GameManager::gamePaused);
}

// Every step's lifted pieces go back when it ends, and its message box covers
// none of them and stays on the screen (at the art's true sizes).
TEST_F(Tutorial, LiftedPiecesGoBackAndTheBoxSitsClearOfThemOnTheScreen) {
    pf::art::install();
    struct UnitSizesAgain {
        ~UnitSizesAgain() { pf::setSpriteSizeProvider({}); }
    } again;
    auto boxClear = [](int level) {
        const pf::Bounds box = Help::mee->messagebox->getComponent<pf::SpriteRenderer>()->bounds();
        auto cam = pf::Camera::main();
        const float camY = cam->transform().position().y, half = cam->orthographicSize;
        EXPECT_GE(box.min().y, camY - half) << "level " << level << " step " << Help::CurrenthelpNumber;
        EXPECT_LE(box.max().y, camY + half) << "level " << level << " step " << Help::CurrenthelpNumber;
        for (const auto& o : Help::mee->highlightobjects) {
            const pf::Bounds p = o->getComponent<pf::SpriteRenderer>()->bounds();
            const bool apart = p.max().x <= box.min().x || p.min().x >= box.max().x ||
                               p.max().y <= box.min().y || p.min().y >= box.max().y;
            EXPECT_TRUE(apart) << "level " << level << " step " << Help::CurrenthelpNumber;
        }
    };
    for (int level : {1, 2, 3, 4, 5, 6}) {
        open(level);
        closeIntro();
        pf::stepSeconds(1.6);
        const int first = Help::CurrenthelpNumber;
        ASSERT_FALSE(Help::mee->highlightobjects.empty()) << level;
        boxClear(level);
        const auto lifted = Help::mee->highlightobjects;
        move();
        for (const auto& o : lifted) {
            if (!o.alive()) continue;
            EXPECT_FLOAT_EQ(o->transform().position().z, 0) << level;
        }
        EXPECT_TRUE(Help::mee->highlightobjects.empty()) << level;
        pf::stepSeconds(1.75);
        if (Help::CurrenthelpNumber == first + 1 && layerOn()) {
            boxClear(level);
        }
    }
}

// A chosen pre-level booster makes a tutorial level an ordinary one for that
// play, and says so in the log.
TEST_F(Tutorial, APreLevelBoosterPlaysATutorialLevelWithoutItsSteps) {
    pf::prefs::setInt("myBoosterKey1", 1);
    StoreManager::isBooster1_selected = 1;
    pf::log::Capture log;
    open(1);
    EXPECT_EQ(log.count("this play has no tutorial steps"), 1);
    closeIntro();
    pf::stepSeconds(2);
    EXPECT_EQ(Help::CurrenthelpNumber, 100);
    EXPECT_FALSE(layerOn());
    EXPECT_FALSE(GameManager::gamePaused);
}

// The step's own swap carries a lifted piece's depth along; when the next step
// shows, only its own pieces stand in front of the overlay.
TEST_F(Tutorial, AfterTheStepsSwapOnlyTheNextStepsPiecesAreLifted) {
    open(1);
    closeIntro();
    pf::stepSeconds(1.6);
    ASSERT_EQ(Help::CurrenthelpNumber, 0);
    KRVUtils::gm->draggedFromHere({4, 4}, {5, 4});
    pf::stepSeconds(3);
    ASSERT_EQ(Help::CurrenthelpNumber, 1);
    GameManager& g = *KRVUtils::gm;
    for (int x = 0; x < g.boardWidth; ++x)
        for (int y = 0; y < g.boardHeight; ++y) {
            Board* b = g.board(x, y);
            if (!b || !b->piece || !b->piece->thisPiece.alive()) continue;
            const auto& lifted = Help::mee->highlightobjects;
            const bool own = std::find(lifted.begin(), lifted.end(), b->piece->thisPiece) != lifted.end();
            if (!own) {
                EXPECT_FLOAT_EQ(b->piece->thisPiece->transform().position().z, 0) << x << "," << y;
            }
        }
}

// The skip button rests where it covers none of the power-up strip, inside the
// screen; the message box keeps clear of it too.
TEST_F(Tutorial, TheSkipButtonCoversNoneOfTheStrip) {
    pf::art::install();
    struct UnitSizesAgain {
        ~UnitSizesAgain() { pf::setSpriteSizeProvider({}); }
    } again;
    open(1);
    closeIntro();
    pf::stepSeconds(1.6);
    const pf::Bounds skip = Help::mee->skip->getComponent<pf::SpriteRenderer>()->bounds();
    auto apart = [](const pf::Bounds& a, const pf::Bounds& b) {
        return a.max().x <= b.min().x || a.min().x >= b.max().x || a.max().y <= b.min().y ||
               a.min().y >= b.max().y;
    };
    auto strip = pf::find("BoosterPanel");
    ASSERT_TRUE(strip);
    for (auto& r : strip->getComponentsInChildren<pf::SpriteRenderer>())
        EXPECT_TRUE(apart(skip, r->bounds())) << r->gameObject().name();
    EXPECT_TRUE(apart(skip, Help::mee->messagebox->getComponent<pf::SpriteRenderer>()->bounds()));
    auto cam = pf::Camera::main();
    const float camY = cam->transform().position().y, half = cam->orthographicSize;
    EXPECT_LE(skip.max().y, camY + half);
    EXPECT_GE(skip.min().y, camY - half);
}

}  // namespace
