#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <string>

#include "app/statics.h"
#include "economy/StoreManager.h"
#include "engine/GameManager.h"
#include "engine/InGameOptions.h"
#include "level_map/LevelStart.h"
#include "level_screens/LevelPages.h"
#include "level_screens/PopUpNavigator.h"
#include "level_screens/QuitBoard.h"
#include "levels/WinningConditions.h"
#include "platform/art.h"
#include "platform/audio.h"
#include "platform/clock.h"
#include "platform/core.h"
#include "platform/prefs.h"
#include "platform/render.h"
#include "scenes/ingame_scene.h"
#include "screen_services/SETTINGUTILS.h"
#include "screen_services/UIResolutionSet.h"
#include "screen_services/onMouseDownFun.h"

namespace {

using pf::GameObject;
using pf::Ref;

// The level scene with its goal tracker and pages on the built-in level, on a
// real store file, with the goal intro closed so play runs.
class PausePages : public ::testing::Test {
  protected:
    std::string path;

    void SetUp() override {
        path = ::testing::TempDir() + "pause_" + std::to_string(::getpid()) + "_" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name() + ".db";
        std::replace(path.begin() + static_cast<long>(::testing::TempDir().size()), path.end(), '/', '_');
        std::remove(path.c_str());
        pf::resetWorld();
        app::resetStatics();
        ASSERT_TRUE(pf::prefs::open(path));
        pf::clock::setFake(1'800'000'000);
        pf::prefs::setInt("GameLifes", 5);
        StoreManager::initKEYS();
        scenes::registerInGame();
        pf::registerScene("InGame", 3, [] {
            levelstart::openBuiltInLevel();
            InGameOptions game;
            game.goals = true;
            scenes::buildInGame(game);
            pf::GameObject::create("CollectGamePanel");
            levelpages::buildLevelPages();
        });
        pf::registerScene("levelSelection", 4, [] { GameObject::create("MapStandIn"); });
        ASSERT_TRUE(pf::loadSceneNow("InGame"));
        pf::step();
        ASSERT_TRUE(PopUpNavigator::obj);
        ASSERT_TRUE(WinningConditions::obj);
        press("targetOkBtn");
        pf::stepSeconds(1.0);
        ASSERT_FALSE(GameManager::gamePaused);
    }
    void TearDown() override {
        pf::resetWorld();
        pf::prefs::close();
        pf::clock::useReal();
        app::resetStatics();
        std::remove(path.c_str());
    }
    static Ref<GameObject> obj(std::string_view name) {
        auto o = pf::find(name);
        return o ? o : pf::findIncludingInactive(name);
    }
    static void press(std::string_view name) {
        auto o = obj(name);
        ASSERT_TRUE(o) << name;
        o->getComponent<onMouseDownFun>()->onPointerDown();
    }
    static pf::Vec3 at(std::string_view name) { return obj(name)->transform().localPosition(); }
    static pf::Vec3 scale(std::string_view name) { return obj(name)->transform().localScale(); }
    static float alpha(std::string_view name) {
        auto o = obj(name);
        if (auto l = o->getComponent<pf::TextLabel>()) return l->color.a;
        return o->getComponent<pf::SpriteRenderer>()->color.a;
    }
    static bool dimmerOn() { return PopUpNavigator::obj->pauseTransparentBG->activeSelf(); }
    static bool tweening(std::string_view name) { return pf::tween::isTweening(*obj(name)); }
};

TEST_F(PausePages, PauseOpensOnItsTimelineAndResumeWaitsOneSecond) {
    press("pauseBtn");
    EXPECT_TRUE(GameManager::gamePaused);
    EXPECT_TRUE(dimmerOn());
    pf::stepSeconds(1.3);  // the target display starts at 1.0 s and takes 0.4 s
    EXPECT_TRUE(tweening("levelEndTargetHolder"));
    pf::stepSeconds(0.15);  // 1.45 s: complete
    EXPECT_FLOAT_EQ(scale("pauseBG").x, 3.5f);
    EXPECT_FLOAT_EQ(scale("pauseBG").y, 3.3f);
    EXPECT_FLOAT_EQ(at("pauseTitle").y, 10.2f);
    EXPECT_FLOAT_EQ(at("pauseQuitBtn").x, 0);
    EXPECT_FLOAT_EQ(at("pauseCollectTxt").y, -6.2f);
    EXPECT_FLOAT_EQ(scale("pauseCloseBtn").x, 3.3f);
    EXPECT_FLOAT_EQ(at("levelEndTargetHolder").x, -3);
    EXPECT_FLOAT_EQ(at("levelEndTargetHolder").y, -10);
    EXPECT_FLOAT_EQ(scale("levelEndTargetHolder").x, 1);

    press("pauseCloseBtn");
    pf::stepSeconds(0.95);
    EXPECT_TRUE(GameManager::gamePaused);  // still paused just before 1 s
    EXPECT_TRUE(dimmerOn());
    pf::stepSeconds(0.1);  // 1.05 s
    EXPECT_FALSE(GameManager::gamePaused);
    EXPECT_FALSE(dimmerOn());
    EXPECT_GT(scale("pauseBG").x, 0);  // the backdrop still shrinks
    pf::stepSeconds(0.2);              // 1.25 s
    EXPECT_FLOAT_EQ(scale("pauseBG").x, 0);
    EXPECT_FLOAT_EQ(at("pauseTitle").y, 25);
}

TEST_F(PausePages, APauseWithinASecondOfResumingStaysPaused) {
    press("pauseBtn");
    pf::stepSeconds(1.5);
    press("pauseCloseBtn");
    pf::stepSeconds(0.5);
    press("pauseBtn");
    pf::stepSeconds(1.0);  // past the first close's pending resume
    EXPECT_TRUE(GameManager::gamePaused);
    EXPECT_TRUE(dimmerOn());
    pf::stepSeconds(1.0);
    EXPECT_FLOAT_EQ(scale("pauseBG").x, 3.5f);
}

TEST_F(PausePages, ConfirmationVariantsShowOnlyTheirOwnButton) {
    const float out = -25 * UIResolutionSet::Multiplier;
    press("pauseBtn");
    pf::stepSeconds(1.5);
    press("pauseRestartBtn");
    pf::stepSeconds(1.85);
    EXPECT_EQ(obj("youPressdQuitTxt")->getComponent<pf::TextLabel>()->text,
              "You pressed the restart button!");
    EXPECT_FLOAT_EQ(at("quitFinalScreenRetryBtn").x, 0);
    EXPECT_FLOAT_EQ(at("quitFinalScreenEndBtn").x, out);
    EXPECT_FLOAT_EQ(scale("pauseBG").x, 0);  // the pause page is out
    EXPECT_FLOAT_EQ(alpha("minusOneTxt"), 1);
    // The lives held on a whole heart beside the one this costs.
    EXPECT_FLOAT_EQ(scale("quitLivesHeart").x, 2.5f);
    EXPECT_EQ(obj("quitLivesHeartCount")->getComponent<pf::TextLabel>()->text, "5");
    EXPECT_EQ(obj("quitFinalScreenHeartBreak1_art")->getComponent<pf::SpriteRenderer>()->sprite,
              "icon_heart_left");

    press("quitFinalScreenCloseBtn");
    pf::stepSeconds(0.95);  // the backdrop from 0.7 s, the title not before 1.0 s
    EXPECT_GT(scale("pauseBG").x, 0);
    EXPECT_FLOAT_EQ(at("pauseTitle").y, 25);
    pf::stepSeconds(1.2);  // 2.15 s: the target display, last in from 1.8 s, still grows
    EXPECT_TRUE(tweening("levelEndTargetHolder"));
    EXPECT_LT(scale("levelEndTargetHolder").x, 1);
    pf::stepSeconds(0.1);  // the pause page is back by 2.2 s
    EXPECT_FLOAT_EQ(at("quitFinalScreenRetryBtn").x, out);
    EXPECT_FLOAT_EQ(scale("pauseBG").x, 3.5f);
    EXPECT_FLOAT_EQ(at("levelEndTargetHolder").y, -10);
    EXPECT_TRUE(GameManager::gamePaused);

    // Any type but 0 is the quit variant; the retry button stays where the close left it.
    PopUpNavigator::obj->showQuitScreen(2);
    pf::stepSeconds(1.85);
    EXPECT_EQ(obj("youPressdQuitTxt")->getComponent<pf::TextLabel>()->text, "You pressed the quit button!");
    EXPECT_FLOAT_EQ(at("quitFinalScreenEndBtn").x, 0);
    EXPECT_FLOAT_EQ(at("quitFinalScreenRetryBtn").x, out);
}

TEST_F(PausePages, AConfirmedQuitEndsTheLevelAndCostsExactlyOneLife) {
    press("pauseBtn");
    pf::stepSeconds(1.5);
    press("pauseQuitBtn");
    pf::stepSeconds(2);
    press("quitFinalScreenEndBtn");
    // The level stops at once: no goal check, clock or move goes on.
    EXPECT_TRUE(WinningConditions::obj->isGameOver);
    EXPECT_FALSE(WinningConditions::obj->gm->canMove);
    pf::stepSeconds(0.65);
    EXPECT_EQ(PopUpNavigator::obj->levelEndState, 0);
    EXPECT_TRUE(dimmerOn());
    pf::stepSeconds(0.1);  // 0.75 s
    EXPECT_EQ(PopUpNavigator::obj->levelEndState, 2);
    EXPECT_FALSE(dimmerOn());
    EXPECT_FALSE(GameManager::gamePaused);
    pf::stepSeconds(3);
    EXPECT_EQ(pf::prefs::getInt("GameLifes"), 4);
    // The page opened again, or the exit board's quit, takes no second life.
    PopUpNavigator::obj->ShowLevelFail();
    press("Quit_Yes");
    EXPECT_EQ(pf::prefs::getInt("GameLifes"), 4);
    // Nothing reopens the pause page once the level is over.
    press("pauseBtn");
    EXPECT_FALSE(GameManager::gamePaused);
}

TEST_F(PausePages, RestartCostsALifeAndGoesToTheMapWithoutOne) {
    struct Case {
        int lives;
        const char* scene;
    } cases[] = {{3, "InGame"}, {1, "levelSelection"}};
    for (const auto& c : cases) {
        if (pf::currentSceneName() != "InGame") {
            ASSERT_TRUE(pf::loadSceneNow("InGame"));
            pf::step();
        }
        pf::prefs::setInt("GameLifes", c.lives);
        press("quitFinalScreenRetryBtn");
        pf::step();
        pf::step();
        EXPECT_EQ(pf::prefs::getInt("GameLifes"), c.lives - 1);
        EXPECT_EQ(pf::currentSceneName(), c.scene) << c.lives;
    }
}

TEST_F(PausePages, AWinWhilePausedClosesThePauseAndShowsTheCompletePage) {
    press("pauseBtn");
    pf::stepSeconds(0.5);  // the page still coming in
    // Popping the leftover specials would wait for the pause to end.
    WinningConditions::obj->popSpecialsBeforeEnd = false;
    WinningConditions::obj->specialTheLeftovers = false;
    WinningConditions::obj->CallGameOver();
    // The end routine waits 1 s, then finds the board settled and the pause up.
    for (int i = 0; i < 400 && PopUpNavigator::obj->levelEndState != 1; ++i) pf::stepSeconds(0.05);
    EXPECT_EQ(PopUpNavigator::obj->levelEndState, 1);
    EXPECT_FLOAT_EQ(scale("pauseBG").x, 0);
    EXPECT_FALSE(dimmerOn());
}

TEST_F(PausePages, ExitBoardHidesItselfAndItsButtons) {
    ASSERT_TRUE(QuitBoard::obj);
    EXPECT_FALSE(QuitBoard::obj->gameObject().activeSelf());
    press("Exit");
    EXPECT_TRUE(QuitBoard::obj->gameObject().activeSelf());
    EXPECT_TRUE(GameManager::gamePaused);
    press("Quit_No");
    EXPECT_FALSE(QuitBoard::obj->gameObject().activeSelf());
    EXPECT_FALSE(GameManager::gamePaused);

    press("Exit");
    press("Quit_Yes");
    pf::step();
    EXPECT_EQ(pf::currentSceneName(), "levelSelection");
    EXPECT_EQ(pf::prefs::getInt("GameLifes"), 4);
    EXPECT_FALSE(GameManager::gamePaused);
}

TEST_F(PausePages, HomeWithoutTheTitleSceneKeepsTheSceneUncovered) {
    // Without the title scene the press logs and stays.
    pf::unregisterScene("Menu");  // another test of this binary may have made it
    press("Exit");
    press("HomeBT");
    pf::step();
    EXPECT_EQ(pf::currentSceneName(), "InGame");
    ASSERT_TRUE(QuitBoard::obj.alive());
    EXPECT_FALSE(QuitBoard::obj->gameObject().activeSelf());
    EXPECT_FALSE(GameManager::gamePaused);
    EXPECT_EQ(pf::prefs::getInt("GameLifes"), 4);  // leaving a level costs its life
}

TEST_F(PausePages, OptionsShowTheRightMemberOfEachSwitch) {
    const float in = -14 * UIResolutionSet::Multiplier;
    struct Case {
        const char* hints;  // nullptr: missing
        const char* shown;
        const char* hidden;
    } cases[] = {{nullptr, "hintsOnBtn", "hintsOffBtn"},
                 {"0", "hintsOffBtn", "hintsOnBtn"},
                 {"7", "hintsOnBtn", "hintsOffBtn"}};
    for (const auto& c : cases) {
        if (c.hints)
            pf::prefs::setInt("hintsValue", std::stoi(c.hints));
        else
            pf::prefs::deleteKey("hintsValue");
        press("pauseBtn");
        pf::stepSeconds(1.5);
        press("pauseOptionsBtn");
        pf::stepSeconds(0.8);
        EXPECT_FALSE(tweening("optionsBG"));  // the backdrop starts at 0.81 s
        pf::stepSeconds(2.1);                 // 2.9 s: everything in
        EXPECT_FLOAT_EQ(at("optionsBG").x, 0);
        EXPECT_FLOAT_EQ(at(c.shown).x, in) << (c.hints ? c.hints : "missing");
        EXPECT_LT(at(c.hidden).x, in) << (c.hints ? c.hints : "missing");
        EXPECT_FLOAT_EQ(at("optionsBackBtn").x, 12 * UIResolutionSet::Multiplier);
        EXPECT_TRUE(GameManager::gamePaused);
        press("optionsBackBtn");
        pf::stepSeconds(2.2);  // the pause page again at 0.6 s, complete by 2.0 s
        EXPECT_FLOAT_EQ(scale("pauseBG").x, 3.5f);
        EXPECT_TRUE(GameManager::gamePaused);
        press("pauseCloseBtn");
        pf::stepSeconds(1.5);
    }
}

TEST_F(PausePages, TheOptionsColumnStandsInsideThePageAndWaitsPastTheFrame) {
    press("pauseBtn");
    pf::stepSeconds(1.5);
    press("pauseOptionsBtn");
    pf::stepSeconds(3);
    // Bounds at the art's true sizes (the fixture's sprites are otherwise one unit square).
    pf::art::install();
    struct UnitSizesAgain {
        ~UnitSizesAgain() { pf::setSpriteSizeProvider({}); }
    } again;
    auto box = [](std::string_view n) { return obj(n)->getComponent<pf::SpriteRenderer>()->bounds(); };
    const pf::Bounds page = box("optionsBG_art");
    auto& frame = obj("PopUpPages")->transform();
    const float frameLeft = frame.position().x - levelpages::kFrameHalfWidth * frame.localScale().x;
    for (const char* shown :
         {"aboutBtn", "soundOnBtn", "musicOnBtn", "hintsOnBtn", "notificationsOnBtn", "helpBtn"}) {
        const pf::Bounds b = box(std::string(shown) + "_art");
        EXPECT_GT(b.min().x, page.min().x) << shown;
        EXPECT_LT(b.max().x, page.max().x) << shown;
    }
    for (const char* waiting : {"soundOffBtn", "musicOffBtn", "hintsOffBtn", "notificationsOffBtn"})
        EXPECT_LT(box(std::string(waiting) + "_art").max().x, frameLeft) << waiting;
}

TEST_F(PausePages, SwitchPressesStoreTheSettingAndSwapThePair) {
    press("pauseBtn");
    pf::stepSeconds(1.5);
    press("pauseOptionsBtn");
    pf::stepSeconds(3);
    struct Case {
        const char* pressed;
        const char* partner;
        const char* key;
        int stored;
    } cases[] = {{"hintsOnBtn", "hintsOffBtn", "hintsValue", 0},
                 {"hintsOffBtn", "hintsOnBtn", "hintsValue", 1},
                 {"notificationsOnBtn", "notificationsOffBtn", "notificationValue", 0},
                 {"soundOnBtn", "soundOffBtn", "skey", 0},
                 {"soundOffBtn", "soundOnBtn", "skey", 1},
                 {"musicOnBtn", "musicOffBtn", "mkey", 0}};
    const float M = UIResolutionSet::Multiplier;
    for (const auto& c : cases) {
        press(c.pressed);
        pf::stepSeconds(1.05);
        EXPECT_EQ(pf::prefs::getInt(c.key, -1), c.stored) << c.pressed;
        EXPECT_FLOAT_EQ(at(c.pressed).x, -20 * M) << c.pressed;
        EXPECT_FLOAT_EQ(at(c.partner).x, -14 * M) << c.pressed;
    }
    EXPECT_FALSE(SETTINGUTILS::music);
    auto music = pf::find("LevelMusic")->getComponent<pf::AudioSource>();
    EXPECT_FALSE(music->isPlaying());
    press("musicOffBtn");
    EXPECT_TRUE(SETTINGUTILS::music);
    EXPECT_TRUE(music->isPlaying());
}

TEST_F(PausePages, HelpPagesStepToTheFifthPictureAndStopThere) {
    auto& pn = *PopUpNavigator::obj;
    press("pauseBtn");
    pf::stepSeconds(1.5);
    press("pauseOptionsBtn");
    pf::stepSeconds(3);
    press("helpBtn");
    pf::stepSeconds(1.7);
    EXPECT_FLOAT_EQ(scale("helpInstObj").x, 3.13f);
    auto picture = [] { return obj("helpInstObj")->getComponent<pf::SpriteRenderer>()->sprite; };
    EXPECT_EQ(picture(), pn.hlepInstructions[0]);
    for (int k = 1; k <= 4; ++k) {
        press("helpNextBtn");
        pf::stepSeconds(0.7);
        EXPECT_EQ(pn.helpInstructionIndex, k);
        EXPECT_EQ(picture(), pn.hlepInstructions[static_cast<size_t>(k)]);
    }
    EXPECT_FLOAT_EQ(alpha("helpNextBtn"), 0.5f);
    press("helpNextBtn");  // a fifth press does nothing
    pf::stepSeconds(0.7);
    EXPECT_EQ(pn.helpInstructionIndex, 4);

    press("helpCloseBtn");
    pf::stepSeconds(3.5);  // the options page again from 0.71 s
    EXPECT_FLOAT_EQ(at("optionsBG").x, 0);
    press("helpBtn");
    pf::stepSeconds(0.05);
    EXPECT_EQ(pn.helpInstructionIndex, 0);
    EXPECT_EQ(picture(), pn.hlepInstructions[0]);
    EXPECT_FLOAT_EQ(alpha("helpNextBtn"), 1);

    // Indices other than 1 and 2 do nothing.
    pn.showSettingsScreen(0);
    pn.showSettingsScreen(3);
    EXPECT_FALSE(pn.isInvoking("showSettingsScreen"));
}

TEST_F(PausePages, AboutPageComesAndGoesBackToTheOptions) {
    press("pauseBtn");
    pf::stepSeconds(1.5);
    press("pauseOptionsBtn");
    pf::stepSeconds(3);
    press("aboutBtn");
    pf::stepSeconds(2.5);
    EXPECT_FLOAT_EQ(at("aboutBG").x, 0);
    EXPECT_FLOAT_EQ(alpha("designerStr"), 1);
    EXPECT_FLOAT_EQ(at("aboutBackBtn").x, 12);  // a plain 12, whatever the multiplier
    EXPECT_GT(at("optionsBG").x, 1);            // the options page went out
    press("aboutBackBtn");
    pf::stepSeconds(1.3);
    EXPECT_FLOAT_EQ(alpha("itsATxt"), 0);
    pf::stepSeconds(2.2);
    EXPECT_FLOAT_EQ(at("optionsBG").x, 0);
}

// The options page called back by the about page's Back is left for the help page before it
// is in: before the delayed call (0.5 s) or during its entrance (1.5 s). Nothing of the options
// page or of the about page comes in over the help page afterwards.
class PagesLeftEarly : public PausePages, public ::testing::WithParamInterface<float> {};

TEST_P(PagesLeftEarly, LeaveNothingToComeInOverTheHelpPage) {
    press("pauseBtn");
    pf::stepSeconds(1.5);
    press("pauseOptionsBtn");
    pf::stepSeconds(3);
    press("aboutBtn");
    pf::stepSeconds(1.5);
    press("aboutBackBtn");
    pf::stepSeconds(GetParam());
    press("helpBtn");
    pf::stepSeconds(4);
    const float M = UIResolutionSet::Multiplier;
    EXPECT_FLOAT_EQ(scale("helpBG").x, 3.5f);
    EXPECT_FLOAT_EQ(scale("helpCloseBtn").x, 3.13f);
    EXPECT_FALSE(PopUpNavigator::obj->isInvoking("showSettingsScreen"));
    EXPECT_FLOAT_EQ(at("optionsBG").x, 30 * M);
    EXPECT_FLOAT_EQ(at("optionsBackBtn").x, 20 * M);
    for (const char* n :
         {"aboutBtn", "helpBtn", "hintsOnBtn", "notificationsOnBtn", "soundOnBtn", "musicOnBtn"})
        EXPECT_FLOAT_EQ(at(n).x, -20 * M) << n << " came back over the help page";
    EXPECT_FLOAT_EQ(at("earnStr").y, -30);
    for (const char* n : {"itsATxt", "presentationTxt", "developerStr", "designerStr", "copyRightText1"})
        EXPECT_FLOAT_EQ(alpha(n), 0) << n << " came in after its page was closed";
    EXPECT_GT(at("aboutBackBtn").x, 20);
}

INSTANTIATE_TEST_SUITE_P(PausePages, PagesLeftEarly, ::testing::Values(0.5f, 1.5f),
                         [](const auto& p) { return p.param < 1 ? "beforeTheCall" : "duringTheEntrance"; });

// About pressed while the options page still comes in: the options page goes out whole and
// stays out; none of its late entrance moves brings a button back over the about page.
TEST_F(PausePages, AboutPressedDuringTheOptionsEntranceTakesTheWholeOptionsPageOut) {
    press("pauseBtn");
    pf::stepSeconds(1.5);
    press("pauseOptionsBtn");
    pf::stepSeconds(1.5);
    press("aboutBtn");
    pf::stepSeconds(3);
    const float M = UIResolutionSet::Multiplier;
    EXPECT_FLOAT_EQ(at("aboutBG").x, 0);
    EXPECT_FLOAT_EQ(at("optionsBG").x, 30 * M);
    EXPECT_FLOAT_EQ(at("optionsBackBtn").x, 20 * M);
    for (const char* n : {"helpBtn", "hintsOnBtn", "notificationsOnBtn", "soundOnBtn", "musicOnBtn"})
        EXPECT_FLOAT_EQ(at(n).x, -20 * M) << n << " came back over the about page";
    EXPECT_FLOAT_EQ(at("earnStr").y, -30);
}

}  // namespace
