/*
 * Follows the program from a cold start through splash, logo and interstitial to the title, and
 * checks when each scene gives way to the next. The run helper steps for a number of seconds and
 * returns the scene changes with their times, which the tests compare with the expected schedule.
 * Saved preferences decide what happens on the way: the launch count whether an advertisement is
 * asked for, the music setting whether the logo plays its jingle. Both have to be written before
 * the scene is loaded.
 */
#include <gtest/gtest.h>

#include "economy/CountTimer.h"
#include "economy/ListenerClass.h"
#include "front_end/QuorelLogoAnim.h"
#include "front_end/Wait.h"
#include "front_end/XMLMenu.h"
#include "front_end_fixture.h"
#include "levels/VeskLevelParserXML.h"
#include "platform/log.h"
#include "screen_services/FadeImage.h"

namespace {

using frontend_test::FrontEnd;

// Replaces the advertisement service with a counter that also notes the time of the latest
// request. A time of -1 means that none was made.
class StartUp : public FrontEnd {
  protected:
    int adRequests = 0;
    double adAt = -1;
    void SetUp() override {
        // The base set-up runs first, so nothing it does can overwrite the counting service
        // installed after it.
        FrontEnd::SetUp();
        XMLMenu::services.showAppOpenAd = [this] {
            ++adRequests;
            adAt = pf::time();
        };
    }
};

TEST_F(StartUp, ColdStartRunsSplashLogoInterstitialTitle) {
    ASSERT_TRUE(pf::loadSceneNow(scenes::firstScene()));
    EXPECT_EQ(pf::currentSceneName(), "Splash");
    EXPECT_EQ(pf::currentSceneBuildIndex(), 0);
    // The schedule adds up to 8.5 s: 6 for the splash, 1 for the logo and 1.5 for the
    // interstitial. Nine seconds take in all three changes.
    const auto changes = run(9);
    // Fatal on purpose, because the lines below index the list. The tolerances on the times widen
    // with each change, since every scene can add a frame of delay.
    ASSERT_EQ(changes.size(), 3u);
    EXPECT_EQ(changes[0].scene, "Logo");
    EXPECT_NEAR(changes[0].at, 6.0, 0.02);
    EXPECT_EQ(changes[1].scene, "showLoadingScene");
    EXPECT_NEAR(changes[1].at, 7.0, 0.04);
    EXPECT_EQ(changes[2].scene, "mainMenu");
    EXPECT_NEAR(changes[2].at, 8.5, 0.06);
    EXPECT_EQ(pf::prefs::getInt("sessioncount"), 1);  // counted by the facade at the splash
    EXPECT_EQ(adRequests, 0);                         // first launch: no advertisement
}

TEST_F(StartUp, KeptObjectsMadeAtTheSplashReachTheTitle) {
    ASSERT_TRUE(pf::loadSceneNow("Splash"));
    run(9);
    ASSERT_EQ(pf::currentSceneName(), "mainMenu");
    ASSERT_TRUE(FadeImage::Instance);
    // The cover outlives the scene changes but has to be inactive by the time the title is up.
    EXPECT_FALSE(FadeImage::Instance->gameObject().activeSelf());
    EXPECT_TRUE(pf::findObjectOfType<CountTimer>());
    EXPECT_TRUE(ListenerClass::mygobj);
    ASSERT_TRUE(VeskLevelParserXML::mee);
    EXPECT_TRUE(VeskLevelParserXML::GameIsReadyToplay);  // the level file was read at the splash
}

TEST_F(StartUp, FromTheSecondLaunchTheAppOpenAdIsAskedAtFiveSeconds) {
    // The splash adds the present launch to this number, so it has to be stored before the scene
    // is loaded.
    pf::prefs::setInt("sessioncount", 1);  // one launch before this one
    ASSERT_TRUE(pf::loadSceneNow("Splash"));
    // Long enough for the request at 5 s and the change at 6 s. The request must not hold up the
    // change.
    const auto changes = run(6.5);
    EXPECT_EQ(adRequests, 1);
    EXPECT_NEAR(adAt, 5.0, 0.02);
    ASSERT_FALSE(changes.empty());
    EXPECT_EQ(changes[0].scene, "Logo");
    EXPECT_NEAR(changes[0].at, 6.0, 0.02);
}

TEST_F(StartUp, WithoutAnAdServiceTheSplashGoesOnQuietly) {
    // Removes the counting service again. A launch count of 5 is past the first launch, so the
    // splash does reach the moment of asking and finds nothing to call.
    XMLMenu::services = {};
    pf::prefs::setInt("sessioncount", 5);
    pf::log::Capture logs;
    ASSERT_TRUE(pf::loadSceneNow("Splash"));
    const auto changes = run(6.5);
    ASSERT_FALSE(changes.empty());
    EXPECT_EQ(changes[0].scene, "Logo");
    // Only entries of level Error fail the test; other messages are accepted.
    for (const auto& l : logs.lines()) EXPECT_NE(l.level, pf::log::Level::Error) << l.text;
}

TEST_F(StartUp, LogoJingleOnlyWithMusicOn) {
    struct Case {
        int mkey;
        int jingles;
    };
    for (const Case c : {Case{1, 1}, Case{0, 0}}) {
        pf::resetWorld();
        // Without this the jingle of the first case would still be counted in the second, which
        // expects none.
        pf::audio::clearEvents();
        pf::prefs::setInt("mkey", c.mkey);
        ASSERT_TRUE(pf::loadSceneNow("Logo"));
        const auto changes = run(1.1);
        EXPECT_EQ(pf::audio::countEvents("play", "prize"), c.jingles) << "mkey " << c.mkey;
        ASSERT_EQ(changes.size(), 1u);
        EXPECT_EQ(changes[0].scene, "showLoadingScene");
        EXPECT_NEAR(changes[0].at, 1.0, 0.04);
    }
}

TEST_F(StartUp, SceneWaiterAsksForItsFixedSceneAfterAMoment) {
    pf::registerScene("waiterHome", 921, [] { pf::GameObject::create("Waiter")->addComponent<Wait>(); });
    pf::log::Capture logs;
    ASSERT_TRUE(pf::loadSceneNow("waiterHome"));
    // The two steps bracket the request: nothing yet at 0.28 s, logged by 0.33 s.
    pf::stepSeconds(0.28);
    EXPECT_FALSE(logs.contains("MainMenu"));
    pf::stepSeconds(0.05);
    // Capital M: no such scene in the build, so the request is refused and logged.
    EXPECT_TRUE(logs.contains("\"MainMenu\""));
    // A refused request leaves the current scene running.
    EXPECT_EQ(pf::currentSceneName(), "waiterHome");
}

}  // namespace
