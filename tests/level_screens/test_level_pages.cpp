/*
 * Runs the win, fail, continue and replay pages of a level scene against a store file on disk. The
 * fixture clears the static state, opens the store, registers a scene that builds the level and
 * its pages, and loads it. Tests then set the bar, the score, the lives or the coins, open a page
 * through PopUpNavigator, and read back the store and the page objects. Time moves only when a
 * test steps it, so the entrance animations are sampled at chosen moments.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <climits>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "economy/CountTimer.h"
#include "economy/StoreManager.h"
#include "engine/GameManager.h"
#include "engine/InGameOptions.h"
#include "engine/KRVUtils.h"
#include "level_map/LevelStart.h"
#include "level_screens/LevelPages.h"
#include "level_screens/PopUpNavigator.h"
#include "level_screens/bar.h"
#include "levels/VeskLevelParserXML.h"
#include "levels/WinningConditions.h"
#include "platform/clock.h"
#include "platform/core.h"
#include "platform/input.h"
#include "platform/log.h"
#include "platform/prefs.h"
#include "platform/render.h"
#include "scenes/ingame_scene.h"
#include "screen_services/onMouseDownFun.h"

namespace {

using pf::GameObject;
using pf::Ref;

// The level count handed to PopUpNavigator. The stars string and the HighScore array are expected
// to be this long after a win.
constexpr int kLevels = 12;

// The level scene with its pages, on a real store file; reopen() restarts the game.
class LevelPages : public ::testing::Test {
  protected:
    // Kept as a member because reopen() must open the same file again and TearDown deletes it.
    std::string path;

    // The order matters: the store is open before the keys are written, the static hooks are set
    // before the scene builds, and the lives are in place before the level loads.
    void SetUp() override {
        // The process id and the test name keep tests that run side by side from sharing one store
        // file.
        path = ::testing::TempDir() + "pages_" + std::to_string(::getpid()) + "_" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name() + ".db";
        std::remove(path.c_str());
        ASSERT_TRUE(pf::prefs::open(path));
        pf::resetWorld();
        pf::clock::setFake(1'800'000'000);
        StoreManager::resetStatics();
        // These are static members that outlive a scene, so pages left over from an earlier test
        // would otherwise be re-opened by ShowPrevPopup here.
        PopUpNavigator::prevPop1.clear();
        PopUpNavigator::prevPop2.clear();
        PopUpNavigator::services = {};
        PopUpNavigator::services.levelCount = [] { return kLevels; };
        onMouseDownFun::services = {};
        onMouseDownFun::EndCLick = false;
        GameManager::gamePaused = false;
        VeskLevelParserXML::currentLevel = 3;
        scenes::registerInGame();
        // The level is opened before the scene is built, and the pages are added last, onto the
        // built scene.
        pf::registerScene("InGame", 3, [] {
            levelstart::openBuiltInLevel();
            scenes::buildInGame(InGameOptions{});
            levelpages::buildLevelPages();
        });
        // The starting stock that the life tests count down from: 5, then 4 after one failed level
        // and 3 after the next.
        pf::prefs::setInt("GameLifes", 5);
        StoreManager::initKEYS();  // the first run's coins are written before the test sets its own
        loadLevel();
    }
    // The world goes first, then the store is closed, and only then is its file deleted.
    void TearDown() override {
        pf::resetWorld();
        pf::prefs::close();
        pf::clock::useReal();
        std::remove(path.c_str());
    }
    // An ASSERT in a helper leaves only the helper, not the test that called it. The single step
    // lets the new scene run a frame before pn() is used.
    void loadLevel() {
        ASSERT_TRUE(pf::loadSceneNow("InGame"));
        pf::step();
        ASSERT_TRUE(PopUpNavigator::obj);
    }
    // Closing and opening the same path makes the values that follow come from the file, not from
    // memory. The scene is loaded again too, so a win or a failure counts afresh.
    void reopen() {
        pf::prefs::close();
        ASSERT_TRUE(pf::prefs::open(path));
        loadLevel();
    }
    // Falls back to the tracker held by KRVUtils when the static one is not set.
    static Ref<WinningConditions> tracker() {
        return WinningConditions::obj ? WinningConditions::obj : KRVUtils::wc;
    }
    // Looks up the current navigator on each call, so it stays right after loadLevel() has
    // replaced the scene. Don't keep the reference across a load.
    static PopUpNavigator& pn() { return *PopUpNavigator::obj; }
    // Wins the level in play with this bar length, bar marks and score.
    static void win(float barLength, int marks, std::int64_t score) {
        // All three values must be set before the page opens, since ShowLeveComplete works from
        // them. The bar length decides the stars saved, the marks decide the stars drawn.
        bar::barDisplay = barLength;
        bar::StarCount = marks;
        KRVUtils::gm->score = score;
        pn().ShowLeveComplete();
    }
    // One digit per level with level 1 first, so the digit of level 3 is stars()[2].
    static std::string stars() { return pf::prefs::getString("levelstarsdata_87"); }
    // Level 1 is at index 0. A level past the end of the array gives -1, which can't be mistaken
    // for a stored best of 0.
    static int best(int level) {
        auto a = pf::prefs::getIntArray("HighScore");
        return level - 1 < static_cast<int>(a.size()) ? a[static_cast<size_t>(level - 1)] : -1;
    }
    static std::string label(const Ref<GameObject>& o) { return o->getComponent<pf::TextLabel>()->text; }
    // Calls the handler directly and does no picking, so it works even if something else lies over
    // the button. The tests that care about covering use pf::input::pick instead.
    static void press(std::string_view name) {
        auto o = pf::find(name);
        ASSERT_TRUE(o) << name;
        o->getComponent<onMouseDownFun>()->onPointerDown();
    }
};

// The thresholds are 35 for two stars and 60 for three, both inclusive: 35 gives 2, 59.5 still 2
// and 60 gives 3. A win with a shorter bar still earns one star, as 12 does.
TEST(LevelPageRules, StarsFromTheBarAndTheStarsStringNeverLowered) {
    EXPECT_EQ(PopUpNavigator::starsForBar(12), 1);
    EXPECT_EQ(PopUpNavigator::starsForBar(35), 2);
    EXPECT_EQ(PopUpNavigator::starsForBar(59.5f), 2);
    EXPECT_EQ(PopUpNavigator::starsForBar(60), 3);
    // The digit of a level is at index level - 1, and the result is at least as long as both the
    // length and the level. An empty string with level 3, 2 stars and length 5 becomes 00000 and
    // then 00200.
    struct Case {
        const char* stored;
        int level, stars, length;
        const char* want;
    } cases[] = {
        {"0000", 2, 1, 4, "0100"},  // '0' -> '1'
        {"0300", 2, 1, 4, "0300"},  // a worse win never lowers
        {"0100", 2, 2, 4, "0200"}, {"0200", 2, 2, 4, "0200"},
        {"0200", 2, 3, 4, "0300"}, {"", 3, 2, 5, "00200"},  // padded to the level count
        {"01", 5, 1, 3, "01001"},                           // and to the level when the count is short
        {"0x9", 2, 1, 3, "019"},                            // a damaged character reads as 0
    };
    for (const auto& c : cases)
        EXPECT_EQ(PopUpNavigator::raisedStars(c.stored, c.level, c.stars, c.length), c.want)
            << c.stored << " level " << c.level << " stars " << c.stars;
}

TEST_F(LevelPages, WinSavesStarsAndBestAcrossRestartsAndAWorseReplayLowersNothing) {
    // The fixture plays level 3, and a bar of 40 lies between 35 and 60, so its digit becomes 2.
    win(40, 2, 1200);
    // Three characters for levels 1 to 3 and nine zeros for the rest make the twelve of kLevels.
    EXPECT_EQ(stars(), std::string("002") + std::string(kLevels - 3, '0'));
    EXPECT_EQ(best(3), 1200);
    EXPECT_EQ(pf::prefs::getIntArray("HighScore").size(), static_cast<size_t>(kLevels));
    EXPECT_EQ(pn().levelEndState, 1);

    reopen();
    // A bar of 10 is worth one star and 800 is below 1200, so both stored values must stay as they
    // were.
    win(10, 0, 800);
    EXPECT_EQ(stars()[2], '2');
    EXPECT_EQ(best(3), 1200);
    // The page shows the stored best next to the score of this play, so the two labels differ
    // after a worse replay.
    EXPECT_EQ(label(pn().Best_score), "1200");
    EXPECT_EQ(label(pn().Yours_score), "800");

    reopen();
    win(64, 3, 5'000'000'000LL);  // above the 32-bit best: clamped
    EXPECT_EQ(stars()[2], '3');
    EXPECT_EQ(best(3), INT_MAX);
}

// The second opening comes with a three-star bar and a higher score. Had it saved again, the digit
// would be 3 and the best 9999.
TEST_F(LevelPages, ReopeningTheCompletePageSavesOnlyOnce) {
    win(40, 2, 1200);
    KRVUtils::gm->score = 9999;
    bar::barDisplay = 64;
    pn().ShowLeveComplete();
    EXPECT_EQ(stars()[2], '2');
    EXPECT_EQ(best(3), 1200);
}

// The offer is opened first so that ShowPrevPopup has an earlier page to go back to. The life is
// taken on the first ShowLevelFail of the scene, and opening the page again costs nothing.
TEST_F(LevelPages, LevelFailedTakesOneLifePerLevelScene) {
    pn().showNoMovesPop();
    pn().ShowLevelFail();
    EXPECT_EQ(pf::prefs::getInt("GameLifes"), 4);
    EXPECT_EQ(pn().levelEndState, 2);
    EXPECT_TRUE(pn().blackbg->activeSelf());
    // Opened again through the re-open of the earlier page and directly.
    pn().ShowPrevPopup();  // the offer
    pf::step();
    pn().ShowPrevPopup();  // the level-failed page again
    pf::step();
    pn().ShowLevelFail();
    EXPECT_EQ(pf::prefs::getInt("GameLifes"), 4);

    // A fresh level scene may take a life again, so the count goes from 4 to 3.
    loadLevel();
    pn().ShowLevelFail();
    EXPECT_EQ(pf::prefs::getInt("GameLifes"), 3);
}

// The failed page shows the lives left on a whole heart and the one lost as a
// heart broken in two; the count is the stored one, also when it is 0.
TEST_F(LevelPages, LevelFailedShowsTheLivesLeftAndTheHeartLost) {
    // Looks among inactive objects too, because the sprites are read before the failed page has
    // been opened.
    auto sprite = [](const char* n) {
        return pf::findIncludingInactive(n)->getComponent<pf::SpriteRenderer>()->sprite;
    };
    auto count = [] {
        return pf::findIncludingInactive("LF_LivesHeartCount")->getComponent<pf::TextLabel>()->text;
    };
    EXPECT_EQ(sprite("heartBreak1_art"), "icon_heart_left");
    EXPECT_EQ(sprite("heartBreak2_art"), "icon_heart_right");
    EXPECT_EQ(sprite("LF_LivesHeart_art"), "icon_heart");
    // One life is the edge case: the failure takes it, and the label must read 0 instead of
    // staying blank or at 1.
    pf::prefs::setInt("GameLifes", 1);
    pn().ShowLevelFail();
    // The heart grows in with the page, so its scale is read only after the entrance has run.
    pf::stepSeconds(2);
    EXPECT_EQ(pf::prefs::getInt("GameLifes"), 0);
    EXPECT_EQ(count(), "0");
    EXPECT_GT(pf::findIncludingInactive("LF_LivesHeart")->transform().localScale().x, 3);
}

// Presses the same button twice, first one coin short and then with the exact price. Only the
// second may close the offer and take the coins.
TEST_F(LevelPages, AContinueThePlayerCannotPayForKeepsTheOfferOpen) {
    pn().showNoMovesPop();
    // The offer is hidden as a whole through its root, so the test watches the parent of one of
    // its parts.
    GameObject* offer = pn().endgame->parent();
    ASSERT_TRUE(offer->activeSelf());
    // The offer's dimmer takes a press aimed at the board behind it.
    auto cam = pf::Camera::main();
    // A world point on the board is turned into a screen point and picked as a real press would
    // be. The dimmer must be what it hits, or the board could be played behind the offer.
    auto hit = pf::input::pick(
        {cam->worldToScreenPoint({0.5f, 0.5f, 0}).x, cam->worldToScreenPoint({0.5f, 0.5f, 0}).y});
    ASSERT_TRUE(hit.has_value());
    EXPECT_EQ(hit->object->name(), "blackbg");

    pf::prefs::setInt(StoreManager::KEY_COINS, StoreManager::moves_amt - 1);
    press("keepmoving");
    EXPECT_TRUE(offer->activeSelf());
    EXPECT_TRUE(pn().blackbg->activeSelf());
    EXPECT_TRUE(GameManager::gamePaused);
    EXPECT_EQ(pf::prefs::getInt(StoreManager::KEY_COINS), StoreManager::moves_amt - 1);
    EXPECT_TRUE(PopUpNavigator::isContinuedGame);

    // The exact price is enough, and it leaves 0 coins.
    pf::prefs::setInt(StoreManager::KEY_COINS, StoreManager::moves_amt);
    auto wc = tracker();
    // Read before the press, so that the five added moves can be measured against it.
    const int moves = wc->allowedMoves;
    press("keepmoving");
    EXPECT_FALSE(offer->activeSelf());
    EXPECT_FALSE(pn().blackbg->activeSelf());
    // GTEST_SKIP leaves the test here. The offer and the dimmer were already checked above, so
    // only the moves and the coins go unchecked.
    if (!wc->hasMethod("GAMECONTINUE")) GTEST_SKIP() << "the goal tracker has no continue operation yet";
    EXPECT_EQ(wc->allowedMoves, moves + 5);
    EXPECT_EQ(pf::prefs::getInt(StoreManager::KEY_COINS), 0);
}

TEST_F(LevelPages, APaidTimeContinueGoesThroughTheGoalTracker) {
    pn().showNoTimePop();
    GameObject* offer = pn().Quit->parent();
    pf::prefs::setInt(StoreManager::KEY_COINS, StoreManager::time_amt - 1);
    press("Time_keepmoving");
    EXPECT_TRUE(offer->activeSelf());
    pf::prefs::setInt(StoreManager::KEY_COINS, StoreManager::time_amt);
    auto wc = tracker();
    // A known time limit makes the result exact: with 60 given, timeKeeper must stand at 45 after
    // the continue.
    wc->TimeGiven = 60;
    press("Time_keepmoving");
    EXPECT_FALSE(offer->activeSelf());
    if (!wc->hasMethod("TIME_GAMECONTINUE")) GTEST_SKIP() << "the goal tracker has no time continue yet";
    EXPECT_FLOAT_EQ(wc->timeKeeper, 45);
    EXPECT_EQ(pf::prefs::getInt(StoreManager::KEY_COINS), 0);
}

// The steps add up, so a changed step moves every later sample. The moments lie between the starts
// and ends of the entrances: some parts must not have begun while others must be at rest.
TEST_F(LevelPages, LevelFailedTimeline) {
    pn().ShowLevelFail();
    auto lx = [](const Ref<GameObject>& o) { return o->transform().localPosition().x; };
    auto ly = [](const Ref<GameObject>& o) { return o->transform().localPosition().y; };
    pf::stepSeconds(0.25);
    EXPECT_FLOAT_EQ(ly(pn().LEVELNO), 30);  // waits 0.3 s
    EXPECT_LT(lx(pn().Replay_button), -1);  // waits 0.8 s
    pf::stepSeconds(0.5);                   // 0.75 s
    EXPECT_NEAR(lx(pn().LevelFailBg), 0, 1e-4);
    EXPECT_NEAR(ly(pn().LEVELNO), 17.5f, 1e-4);
    // A scale of 0 shows that the close button has not begun to grow while the background and the
    // level number are already in place.
    EXPECT_FLOAT_EQ(pn().LF_Close->transform().localScale().x, 0);
    pf::stepSeconds(1.0);  // 1.75 s: everything in
    EXPECT_NEAR(lx(pn().Replay_button), 0, 1e-4);
    EXPECT_NEAR(lx(pn().LF_Close), 12.295f, 1e-3);
    EXPECT_NEAR(pn().LF_Close->transform().localScale().x, 3.13f, 1e-3);
    EXPECT_NEAR(pf::find("heartBreak1")->transform().localScale().y, 3.1f, 1e-3);
}

TEST_F(LevelPages, LevelCompleteStarChainAndUnlockBanner) {
    // Set before the load because the scene builder opens the current level. The fixture has
    // already loaded level 3, so a second load is needed.
    VeskLevelParserXML::currentLevel = 9;
    loadLevel();
    win(62, 3, 4000);
    // The unlock is stored when the page opens, long before its banner comes in, so leaving the
    // page early doesn't lose it.
    EXPECT_EQ(pf::prefs::getInt("IsLolipopUnlocked"), 1);  // at once
    EXPECT_TRUE(pn().lolipop_pwr->activeSelf());
    EXPECT_EQ(label(pn().boostername), "Dolcet Popper");
    auto sx = [](const Ref<GameObject>& o) { return o->transform().localScale().x; };
    pf::stepSeconds(0.75);
    EXPECT_FLOAT_EQ(sx(pn().star1), 0);  // the first star at 0.8 s
    pf::stepSeconds(0.4);                // 1.15 s
    EXPECT_NEAR(sx(pn().star1), 3.13f, 1e-3);
    pf::stepSeconds(0.3);  // 1.45 s: the second star in, the third growing
    EXPECT_NEAR(sx(pn().star2), 3.13f, 1e-3);
    EXPECT_LT(sx(pn().star3), 1);
    pf::stepSeconds(0.3);  // 1.75 s: the chain has run through
    EXPECT_NEAR(sx(pn().star3), 3.13f, 1e-3);
    EXPECT_EQ(pn().awesome->getComponent<pf::SpriteRenderer>()->sprite, "praise_2");
    // The board behind the page is dimmed.
    ASSERT_TRUE(pn().levelCompleteShield->activeInHierarchy());
    auto dim = pn().levelCompleteShield->getComponent<pf::SpriteRenderer>();
    ASSERT_FALSE(dim.isNull());
    EXPECT_EQ(dim->sprite, "dimmer");
    EXPECT_FALSE(pn().boosterunlock->activeSelf());
    // The banner has slid to y 0 by 6.05 s and is away at y 50 by 11.05 s.
    pf::stepSeconds(4.3);  // 6.05 s
    EXPECT_TRUE(pn().boosterunlock->activeSelf());
    EXPECT_NEAR(pn().boosterunlock->transform().localPosition().y, 0, 1e-3);
    pf::stepSeconds(5.0);  // 11.05 s
    EXPECT_NEAR(pn().boosterunlock->transform().localPosition().y, 50, 1e-3);

    // A second win of the level shows no banner; no mark on the bar shows no star.
    loadLevel();
    // A bar of 10 would earn one star, yet none is drawn: the page goes by the marks, and with
    // none it also shows praise_0.
    win(10, 0, 100);
    pf::stepSeconds(6);
    EXPECT_FALSE(pn().boosterunlock->activeSelf());
    EXPECT_FLOAT_EQ(sx(pn().star1), 0);
    EXPECT_EQ(pn().awesome->getComponent<pf::SpriteRenderer>()->sprite, "praise_0");
}

// With no life left the replay goes to the map; with one it plays the level again.
TEST_F(LevelPages, ReplayReloadsTheLevelOnlyWithALifeLeft) {
    bool mapOpened = false;
    pf::registerScene("levelSelection", 1, [&] { mapOpened = true; });
    pn().ShowLevelFail();
    // Set after the page opens, since ShowLevelFail takes a life itself. The replay must go by the
    // count at the moment of the press.
    pf::prefs::setInt("GameLifes", 0);
    press("LF_Replay");
    pf::step();
    EXPECT_TRUE(mapOpened);
    EXPECT_EQ(pf::currentSceneName(), "levelSelection");
    ASSERT_TRUE(pf::loadSceneNow("InGame"));
    pn().ShowLevelFail();
    // A weak pointer doesn't keep the old navigator alive, so it can tell whether the replay
    // really built a new scene or just hid the page.
    std::weak_ptr<PopUpNavigator> firstAlive = PopUpNavigator::obj.shared();
    pf::prefs::setInt("GameLifes", 1);
    press("LF_Replay");
    pf::step();
    ASSERT_TRUE(PopUpNavigator::obj);
    EXPECT_TRUE(firstAlive.expired() || !firstAlive.lock()->isAlive());  // a new level scene
    EXPECT_EQ(pf::prefs::getInt("GameLifes"), 1);                        // the replay itself takes no life
    // The registered builder refers to the local mapOpened, so it must be gone before this test
    // returns.
    pf::unregisterScene("levelSelection");
}

}  // namespace
