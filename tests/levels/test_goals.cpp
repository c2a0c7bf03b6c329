// The goal tracker on a real level object: goal checks, the clock, continues,
// the end sequence, treasures and the goal displays, on the manual clock.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "economy/StoreManager.h"
#include "engine/CustomAnimations.h"
#include "engine/GameManager.h"
#include "engine/KRVUtils.h"
#include "engine/LevelRecord.h"
#include "level_screens/LevelPages.h"
#include "level_screens/PopUpNavigator.h"
#include "level_screens/bar.h"
#include "levels/LevelVO.h"
#include "levels/VeskLevelParserXML.h"
#include "levels/WinningConditions.h"
#include "platform/prefs.h"
#include "platform/render.h"
#include "platform/rng.h"
#include "screen_services/onMouseDownFun.h"
#include "support/engine_harness.h"

namespace {

using harness::BoardSetup;
using harness::EngineHarness;

// Five rows of five colours that hold no line of three.
std::vector<std::string> quietRows() {
    return {"0 1 2 3 4", "1 2 3 4 0", "2 3 4 0 1", "3 4 0 1 2", "4 0 1 2 3"};
}

struct Level {
    std::vector<std::string> rows = quietRows();
    int score = 0, moves = 10, time = 0, treasures = 0, onStage = 1;
    std::function<void(WinningConditions&)> tune;
};

// The display objects a level scene gives the goal tracker.
void withDisplays(WinningConditions& w) {
    w.placeholderPanel = pf::GameObject::create("placeholderPanel");
    w.HintTargetHolder = pf::GameObject::create("HintTargetHolder");
    pf::GameObject::create("texthint", w.HintTargetHolder.get());
    w.LCtargetObjsHolder = pf::GameObject::create("LCtargetObjsHolder");
    w.textHolder = pf::GameObject::create("textHolder");
    w.textHolder->addComponent<pf::TextLabel>();
    w.targetTextHolder = pf::GameObject::create("targetTextHolder");
    w.targetTextHolder->addComponent<pf::TextLabel>();
}

Level level(int score, int moves = 10, int time = 0, int treasures = 0, int onStage = 1) {
    Level lv;
    lv.score = score;
    lv.moves = moves;
    lv.time = time;
    lv.treasures = treasures;
    lv.onStage = onStage;
    return lv;
}

// A level with goals on, the level pages, and the goal intro closed.
class Goals : public ::testing::Test {
  protected:
    std::unique_ptr<EngineHarness> h;

    void open(const Level& lv, bool closeIntro = true) {
        BoardSetup setup;
        setup.rows = lv.rows;
        setup.colours = 5;
        setup.beforeBuild = [lv] {
            LevelVO& rec = levelRecord();
            rec.score = lv.score;
            rec.moves = lv.moves;
            rec.timebase = lv.time;
            rec.treasuresCount = lv.treasures;
            rec.treasuresonStage = lv.onStage;
        };
        setup.beforeFirstFrame = [lv](GameManager& gm) {
            auto wc = gm.getComponent<WinningConditions>();
            wc->trackGoals = true;
            wc->isMaxMovesGame = true;
            auto movesText = pf::GameObject::create("movesText")->addComponent<pf::TextLabel>();
            auto timeText = pf::GameObject::create("timeText")->addComponent<pf::TextLabel>();
            wc->movesText = movesText;
            wc->timeText = timeText;
            if (lv.tune) lv.tune(*wc);
            levelpages::buildLevelPages();
        };
        VeskLevelParserXML::currentLevel = 7;
        onMouseDownFun::EndCLick = false;
        GameManager::gamePaused = false;
        PopUpNavigator::prevPop1.clear();
        h = std::make_unique<EngineHarness>(setup);
        ASSERT_TRUE(PopUpNavigator::obj);
        pf::prefs::setInt(StoreManager::levelsUnlockedStr, 7);
        if (closeIntro) {
            wc().callHideHintTarget();
            h->stepSeconds(0.8);
            ASSERT_FALSE(GameManager::gamePaused);
        }
    }
    void TearDown() override {
        h.reset();
        GameManager::gamePaused = false;
        onMouseDownFun::EndCLick = false;
    }
    WinningConditions& wc() { return *KRVUtils::wc; }
    GameManager& gm() { return h->gm(); }
    PopUpNavigator& pn() { return *PopUpNavigator::obj; }
    bool noMovesOfferOpen() { return PopUpNavigator::prevPop1 == "showNoMovesPop"; }
    bool runUntil(const std::function<bool()>& p, double s, const char* what) {
        return h->runUntil(p, s, what);
    }
};

TEST_F(Goals, AScoreWinEndsInTheWonBranchAndRaisesTheUnlock) {
    open(level(100, 10, 0, 0, 1));
    h->stepSeconds(2);
    EXPECT_FALSE(wc().isGameOver);
    gm().score = 100;
    ASSERT_TRUE(runUntil([&] { return pn().levelEndState == 1; }, 30, "level complete"));
    EXPECT_TRUE(WinningConditions::islevelfinish);
    EXPECT_EQ(gm().gameState, GameState::GameOver);
    EXPECT_EQ(pf::prefs::getInt(StoreManager::levelsUnlockedStr), 8);
}

TEST_F(Goals, WinningAnOldLevelLeavesTheUnlockAlone) {
    open(level(100, 10, 0, 0, 1));
    pf::prefs::setInt(StoreManager::levelsUnlockedStr, 12);
    gm().score = 500;
    ASSERT_TRUE(runUntil([&] { return pn().levelEndState == 1; }, 30, "level complete"));
    EXPECT_EQ(pf::prefs::getInt(StoreManager::levelsUnlockedStr), 12);
}

// The win is saved as soon as the goals are met, before the end sequence: leaving the
// level then loses nothing. The result page raises it by the points the end adds.
TEST_F(Goals, AWinIsSavedWhenTheGoalsAreMetAndRaisedWhenThePageOpens) {
    std::vector<std::pair<std::string, int>> sent;
    for (const bool leaveEarly : {true, false}) {
        SCOPED_TRACE(leaveEarly ? "left during the end sequence" : "played to the page");
        open(level(100, 10, 0, 0, 1));
        VeskLevelParserXML::services.saveUserData = [&](const std::string& k, int v) {
            sent.emplace_back(k, v);
        };
        pf::prefs::deleteKey(StoreManager::levelstarsStr);
        pf::prefs::deleteKey(StoreManager::BEST_SCORES);
        bar::barDisplay = 20;  // one star by the score when the goals are met
        gm().score = 150;
        ASSERT_TRUE(runUntil([&] { return WinningConditions::islevelfinish; }, 3, "goals met"));
        EXPECT_NE(pn().levelEndState, 1) << "the end sequence has not run yet";
        auto stars = [] { return pf::prefs::getString(StoreManager::levelstarsStr); };
        auto best = [] { return pf::prefs::getIntArray(StoreManager::BEST_SCORES); };
        ASSERT_GE(stars().size(), 7u);
        EXPECT_EQ(stars()[6], '1');
        ASSERT_GE(best().size(), 7u);
        EXPECT_EQ(best()[6], 150);
        EXPECT_EQ(pf::prefs::getInt(StoreManager::levelsUnlockedStr), 8);
        if (leaveEarly) {
            h.reset();  // the game closes during the end sequence
            EXPECT_EQ(stars()[6], '1');
            EXPECT_EQ(best()[6], 150);
            EXPECT_EQ(pf::prefs::getInt(StoreManager::levelsUnlockedStr), 8);
            continue;
        }
        bar::barDisplay = 64;  // the leftover moves' specials add to it
        gm().score = 4000;
        ASSERT_TRUE(runUntil([&] { return pn().levelEndState == 1; }, 30, "level complete"));
        EXPECT_EQ(stars()[6], '3');
        EXPECT_GE(gm().score, 4000);
        EXPECT_EQ(best()[6], gm().score);
        EXPECT_EQ(pf::prefs::getInt(StoreManager::levelsUnlockedStr), 8);
    }
    // The user-data service hears of the unlock once, when the page has opened.
    EXPECT_EQ(sent, (std::vector<std::pair<std::string, int>>{{"levelsUnlock_87", 8}}));
    VeskLevelParserXML::services.saveUserData = nullptr;
}

// A kill at any write of a won level's result leaves all of it or none: stars, best
// score and unlock are saved in one transaction.
TEST_F(Goals, AKillWhileTheWinIsSavedLeavesAllOfItOrNone) {
    const std::string file = ::testing::TempDir() + "goals_kill_" + std::to_string(::getpid()) + ".db";
    for (int k = 1; k <= 4; ++k) {
        SCOPED_TRACE("killed after result write " + std::to_string(k));
        for (const char* side : {"", "-wal", "-shm"}) std::remove((file + side).c_str());
        pf::prefs::close();
        const pid_t pid = fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            if (!pf::prefs::open(file)) _exit(4);
            open(level(100, 10, 0, 0, 1));
            int seen = 0;
            pf::prefs::setWriteObserver([&](std::string_view key) {
                const bool result = key == StoreManager::levelstarsStr || key == StoreManager::BEST_SCORES ||
                                    key == StoreManager::levelsUnlockedStr;
                if (result && ++seen == k) _exit(0);
            });
            bar::barDisplay = 40;
            gm().score = 150;
            runUntil([&] { return pn().levelEndState == 1; }, 30, "level complete");
            _exit(3);
        }
        int status = 0;
        ASSERT_EQ(waitpid(pid, &status, 0), pid);
        ASSERT_TRUE(WIFEXITED(status));
        ASSERT_EQ(WEXITSTATUS(status), 0) << "the child was not stopped at that write";
        ASSERT_TRUE(pf::prefs::open(file));
        const std::string stars = pf::prefs::getString(StoreManager::levelstarsStr);
        const auto best = pf::prefs::getIntArray(StoreManager::BEST_SCORES);
        const bool starsSaved = stars.size() >= 7 && stars[6] == '2';
        const bool bestSaved = best.size() >= 7 && best[6] == 150;
        const bool unlockSaved = pf::prefs::getInt(StoreManager::levelsUnlockedStr) == 8;
        EXPECT_EQ(starsSaved, bestSaved);
        EXPECT_EQ(starsSaved, unlockSaved);
        pf::prefs::close();
    }
    for (const char* side : {"", "-wal", "-shm"}) std::remove((file + side).c_str());
    pf::prefs::open(":memory:");
}

TEST_F(Goals, RunningOutOfMovesOpensTheOfferOneSecondLater) {
    open(level(100000, 10, 0, 0, 1));
    gm().moves = 10;
    ASSERT_TRUE(runUntil([&] { return wc().isGameOver; }, 3, "offer routine"));
    EXPECT_TRUE(wc().bmovesdone);
    h->stepSeconds(0.9);
    EXPECT_FALSE(noMovesOfferOpen());
    h->stepSeconds(0.2);
    EXPECT_TRUE(noMovesOfferOpen());
    EXPECT_FALSE(GameManager::gamePaused);  // opening the page clears it
    EXPECT_EQ(gm().gameState, GameState::GameActive);
}

TEST_F(Goals, AContinueIsPaidFirstAndGivingUpStillEndsTheLevel) {
    open(level(100000, 10, 0, 0, 1));
    gm().moves = 10;
    ASSERT_TRUE(runUntil([&] { return noMovesOfferOpen(); }, 4, "offer"));

    pf::prefs::setInt(StoreManager::KEY_COINS, 24);
    wc().GAMECONTINUE();
    EXPECT_EQ(wc().allowedMoves, 10);
    EXPECT_TRUE(wc().isGameOver);
    EXPECT_TRUE(wc().bmovesdone);
    EXPECT_TRUE(GameManager::gamePaused);
    EXPECT_EQ(pf::prefs::getInt(StoreManager::KEY_COINS), 24);
    h->stepSeconds(3);
    EXPECT_NE(pn().levelEndState, 2);

    pn().OkClicked();  // give up
    ASSERT_TRUE(runUntil([&] { return pn().levelEndState == 2; }, 5, "level failed"));
    EXPECT_FALSE(onMouseDownFun::EndCLick);
    EXPECT_EQ(gm().gameState, GameState::GameOver);
    EXPECT_EQ(pf::prefs::getInt(StoreManager::levelsUnlockedStr), 7);
}

TEST_F(Goals, APaidContinueAddsFiveMovesAndPlayGoesOn) {
    open(level(100000, 10, 0, 0, 1));
    gm().moves = 10;
    ASSERT_TRUE(runUntil([&] { return noMovesOfferOpen(); }, 4, "offer"));
    pf::prefs::setInt(StoreManager::KEY_COINS, 25);
    wc().GAMECONTINUE();
    EXPECT_EQ(wc().allowedMoves, 15);
    EXPECT_FALSE(wc().isGameOver);
    EXPECT_FALSE(GameManager::gamePaused);
    EXPECT_EQ(pf::prefs::getInt(StoreManager::KEY_COINS), 0);
    h->stepSeconds(3);
    EXPECT_FALSE(wc().isGameOver);  // the restarted check finds moves left
    gm().moves = 15;
    ASSERT_TRUE(runUntil([&] { return noMovesOfferOpen(); }, 4, "second offer"));
}

TEST_F(Goals, NoMoveIsMadePastTheLimitBeforeTheCheckSeesIt) {
    // Quiet but for two moves far apart: row 0 and row 4 each make a line with one swap.
    Level lv = level(100000, 10, 0, 0, 1);
    lv.rows = {"0 0 1 0 4 0 1", "1 2 3 4 0 1 2", "2 3 4 0 1 2 3", "3 4 0 1 2 3 4", "4 0 1 3 3 4 3"};
    open(lv);
    auto moves = gm().possibleMoves();
    ASSERT_GE(moves.size(), 2u);
    const int before = h->cell(moves[0].from[0], moves[0].from[1]).piece->slotNum;
    // Every move made: a swap is refused though the once-a-second check has not run.
    gm().moves = 10;
    gm().draggedFromHere(moves[0].from, moves[0].to);
    EXPECT_EQ(h->cell(moves[0].from[0], moves[0].from[1]).piece->slotNum, before);
    // One move left: a second swap while the first still plays is refused too.
    gm().moves = 9;
    auto apart = [](const GameManager::PossibleMove& a, const GameManager::PossibleMove& b) {
        for (CellPos p : {a.from, a.to})
            for (CellPos q : {b.from, b.to})
                if (std::abs(p[0] - q[0]) + std::abs(p[1] - q[1]) < 3) return false;
        return true;
    };
    auto second = std::find_if(moves.begin() + 1, moves.end(), [&](auto& m) { return apart(moves[0], m); });
    ASSERT_NE(second, moves.end());
    gm().draggedFromHere(moves[0].from, moves[0].to);
    gm().draggedFromHere(second->from, second->to);
    h->stepSeconds(0.3);
    EXPECT_EQ(gm().moves, 10);
}

TEST_F(Goals, GoalsMetByTheLastMoveWin) {
    open(level(100, 10, 0, 0, 1));
    gm().moves = 10;
    gm().score = 100;
    ASSERT_TRUE(runUntil([&] { return pn().levelEndState == 1; }, 30, "level complete"));
    EXPECT_FALSE(noMovesOfferOpen());
}

TEST_F(Goals, TwelveSecondsLeftBecomeThreeSpecials) {
    std::vector<std::string> shown;
    open(level(100, 99, 30, 0, 1));
    wc().timeKeeper = 18;
    gm().score = 100;
    std::string last;
    ASSERT_TRUE(runUntil(
        [&] {
            const std::string t = wc().timeText->text;
            if (t != last && wc().remainingTime != 0) shown.push_back(t);
            last = t;
            return pn().levelEndState == 1;
        },
        60, "level complete"));
    int conversions = 0;
    for (const auto& e : h->log().of(boardevents::Kind::Effect))
        if (e.a == CONVERTSPEC) ++conversions;
    EXPECT_EQ(conversions, 3);
    EXPECT_EQ(shown, (std::vector<std::string>{"7", "2", "0"}));
}

TEST_F(Goals, TheClockRunsOnlyWhileNotPausedAndRunningOutOffersTime) {
    open(level(100000, 99, 5, 0, 1));
    h->stepSeconds(2.05);
    EXPECT_NEAR(wc().timeKeeper, 3, 1);
    GameManager::gamePaused = true;
    const float held = wc().timeKeeper;
    h->stepSeconds(3);
    EXPECT_EQ(wc().timeKeeper, held);
    GameManager::gamePaused = false;
    ASSERT_TRUE(runUntil([&] { return PopUpNavigator::prevPop1 == "showNoTimePop"; }, 10, "time offer"));
    pf::prefs::setInt(StoreManager::KEY_COINS, 50);
    wc().TIME_GAMECONTINUE();
    // 15 s left whatever the level gave, and the clock's first count comes at once.
    EXPECT_FLOAT_EQ(wc().timeKeeper, -9);
    h->stepSeconds(1.02);
    EXPECT_FLOAT_EQ(wc().timeKeeper, -8);
}

// The intro lists the goals in the strip's order.
TEST_F(Goals, IntroListsTheGoalsInTheStripsOrder) {
    Level lv;
    lv.rows = {"0 1 2 3 4", "1 2 3 4 0", "2 3 4 0 1", "3 4 1:f2 1 2", "0:g 1:g 0:g 2 3"};
    lv.treasures = 2;
    lv.tune = [](WinningConditions& w) {
        withDisplays(w);
        w.isClearShadedGame = true;
    };
    open(lv, false);
    auto& w = wc();
    ASSERT_TRUE(w.isTreasureGame);
    auto x = [](const pf::Ref<pf::TextLabel>& t) {
        EXPECT_TRUE(t.alive());
        return t.alive() ? t->transform().localPosition().x : 0.0f;
    };
    // Frost, glass, treasure from left to right in both.
    EXPECT_LT(x(w.FrozenCountText), x(w.ShadedPanelText));
    ASSERT_FALSE(w.TargetRef.empty());  // its last entry is the treasure's icon
    EXPECT_LT(x(w.ShadedPanelText), w.TargetRef.back()->transform().localPosition().x);
    EXPECT_LT(x(w.hintTargetText[9]), x(w.hintTargetText[12]));
    EXPECT_LT(x(w.hintTargetText[12]), x(w.hintTargetText[7]));
}

TEST_F(Goals, GlassCollectAndObstacleGoalsCountDown) {
    Level lv;
    // A line of three on glass and beside a frost: the first match breaks both.
    lv.rows = {"0 1 2 3 4", "1 2 3 4 0", "2 3 4 0 1", "3 4 1:f2 1 2", "0:g 0:g 0:g 2 3"};
    lv.tune = [](WinningConditions& w) {
        withDisplays(w);
        w.isClearShadedGame = true;
        w.isGetTypesGame = true;
        w.numToGet = {5, 0, 0, 0, 0, 0, 0, 0, 0};
    };
    open(lv);
    EXPECT_EQ(wc().totalShadedCount, 3);
    EXPECT_EQ(wc().LCShadedCountTxt->text, "0/3");
    ASSERT_TRUE(h->runUntilQuiet());
    h->stepSeconds(1.1);
    EXPECT_EQ(levelRecord().ShaddedpanelCount, 0);
    EXPECT_TRUE(wc().bshadeddone);
    EXPECT_EQ(wc().LCShadedCountTxt->text, "3/3");
    EXPECT_GE(gm().matchCount[0], 3);
    const int left = std::max(0, 5 - gm().matchCount[0]);
    EXPECT_EQ(wc().desc[0]->text, left >= 1 ? std::to_string(left) + " " : "0 ");
    // The result pages' list reads the pieces gathered, up to the goal.
    wc().targetCollectedCount();
    ASSERT_TRUE(wc().targetGameTypeObj[0].alive());
    EXPECT_EQ(wc().targetGameTypeObj[0]->text, std::to_string(std::min(gm().matchCount[0], 5)) + "/5");
    EXPECT_LE(levelRecord().FrozenCount, 1);
    EXPECT_EQ(wc().LCFrozenCountTxt->text, std::to_string(1 - levelRecord().FrozenCount) + "/1");
}

TEST_F(Goals, TreasureSpawnRule) {
    open(level(100000, 10, 0, 3, 2));
    auto& w = wc();
    w.chanceToSpawn = 100;
    w.treasureList.clear();
    auto fake = std::shared_ptr<GamePiece>();
    EXPECT_TRUE(w.canSpawnTreasure());
    w.treasureList = {fake, fake};
    EXPECT_FALSE(w.canSpawnTreasure());  // two on the board
    w.treasureList = {fake};
    w.treasuresCollected = 1;
    EXPECT_TRUE(w.canSpawnTreasure());  // 1 collected + 1 on board < 3
    w.treasuresCollected = 2;
    EXPECT_FALSE(w.canSpawnTreasure());  // the goal is made up
    w.treasureList.clear();
    // 10 % draws one in ten; a chance of 0 is taken as 1 %.
    struct Case {
        int chance;
        double draw;
        bool spawns;
    } cases[] = {{10, 0, true}, {10, 1, false}, {0, 0, true}, {0, 99, false}, {40, 1, false}};
    for (const auto& c : cases) {
        w.chanceToSpawn = c.chance;
        pf::rng::script({c.draw});
        EXPECT_EQ(w.canSpawnTreasure(), c.spawns) << c.chance << " draw " << c.draw;
        pf::rng::clearScript();
    }
    w.treasureList.clear();
}

TEST_F(Goals, TreasuresOnTheBottomRowAreCollected) {
    Level lv;
    lv.treasures = 2;
    lv.onStage = 2;
    lv.rows = {"0 1 2 3 4", "1 2 3 4 0", "2 3 4 0 1", "3 4 0 1 2", "4t 0 1t 2 -:e"};
    lv.tune = [](WinningConditions& w) {
        withDisplays(w);
        w.chanceToSpawn = 1;
    };
    open(lv);
    // The goal cells: each column's lowest cell that can hold a piece (column 4 has a hole).
    auto goals = WinningConditions::bottomRowGoals(gm());
    ASSERT_EQ(goals.size(), 5u);
    EXPECT_EQ(goals[0], (std::array<int, 2>{0, 0}));
    EXPECT_EQ(goals[4], (std::array<int, 2>{4, 1}));
    ASSERT_TRUE(runUntil([&] { return wc().treasuresCollected == 2; }, 5, "both treasures"));
    EXPECT_TRUE(wc().treasureList.empty());
    h->stepSeconds(1.1);
    EXPECT_TRUE(wc().btreasuresdone);
    EXPECT_EQ(wc().LCTreasureCountTxt->text, "2/2");
}

// Goal displays on a score-only level: the worked layout numbers.
TEST_F(Goals, ScoreOnlyIntroStripAndList) {
    Level lv;
    lv.score = 5000;
    lv.moves = 30;
    lv.tune = withDisplays;
    open(lv, false);
    auto& w = wc();
    EXPECT_TRUE(GameManager::gamePaused);
    EXPECT_EQ(w.targetObjCount, 1);
    EXPECT_EQ(w.hintTargetText[11]->text, "Get 5000 points");
    EXPECT_EQ(w.hintTargetText[12]->text, "in 30 moves");
    EXPECT_FALSE(w.HintTargetHolder->transform().find("texthint")->gameObject().activeSelf());
    ASSERT_TRUE(w.targetScore);
    EXPECT_EQ(w.targetScore->text, "5000");
    // Strip gap (4 - 1) / 1 = 3, then 3 x 0.4 = 1.2; the score sits at 0 + 0.2.
    EXPECT_NEAR(w.gapBtwTargetObjs, 1.2f, 1e-5);
    EXPECT_NEAR(w.targetScore->transform().localPosition().x, 0.2f, 1e-5);
    EXPECT_NEAR(w.targetScore->transform().localPosition().y, -1.2f, 1e-5);
    // List: x = 3, three texts and a tick.
    EXPECT_EQ(w.LCtargetScore->text, "0");  // built as "0/5000", then the first pass writes the score alone
    EXPECT_EQ(w.LCtargetScoreDash->text, "-----------");
    EXPECT_NEAR(w.LCtargetScore->transform().localPosition().x, 3, 1e-5);
    EXPECT_NEAR(w.LCScoreAchTickMark->transform().localPosition().y, 1.1f, 1e-5);
    // OK starts play.
    w.callHideHintTarget();
    h->stepSeconds(0.8);
    EXPECT_FALSE(GameManager::gamePaused);
}

TEST_F(Goals, AScoreOfTenThousandStartsTheStripFurtherLeftAndAColourGoalFollows) {
    Level lv;
    lv.score = 10000;
    lv.tune = [](WinningConditions& w) {
        withDisplays(w);
        w.isGetTypesGame = true;
        w.numToGet = {0, 7, 0, 0, 0, 0, 0, 0, 0};
    };
    open(lv);
    auto& w = wc();
    EXPECT_EQ(w.targetObjCount, 2);
    // n = 2: gap (4 - 1) / 2 = 1.5, then (1.5 / 2) x 0.8 = 0.6; x = -(1/2)(0.6 + 1.4) - 0.2 = -1.2.
    EXPECT_NEAR(w.targetScore->transform().localPosition().x, -1.2f, 1e-5);
    ASSERT_EQ(w.TargetRef.size(), 1u);
    // The colour entry follows at x + 1.4 + 0.6 + 0.6.
    EXPECT_NEAR(w.TargetRef[0]->transform().localPosition().x, -1.2f + 2.6f, 1e-5);
    EXPECT_EQ(w.desc[1]->text, "7 ");  // rewritten by the first goal check pass
}

}  // namespace
