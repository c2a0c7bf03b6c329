#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <string>

#include "app/bootstrap.h"
#include "economy/CountTimer.h"
#include "platform/audio.h"
#include "platform/backend/headless/headless.h"
#include "platform/clock.h"
#include "platform/core.h"
#include "platform/input.h"
#include "platform/log.h"
#include "platform/prefs.h"
#include "services/FBMainMenu.h"

namespace {

class Bootstrap : public ::testing::Test {
  protected:
    std::string path = ::testing::TempDir() + "boot_" + std::to_string(::getpid()) + ".db";
    void SetUp() override {
        std::remove(path.c_str());
        pf::headless::install();
    }
    void TearDown() override {
        app::stop();
        pf::clock::useReal();
        std::remove(path.c_str());
    }
};

// Lives refilled while the game was closed are there as soon as it starts.
TEST_F(Bootstrap, StartUpCreditsTheLivesRefilledWhileClosed) {
    const std::int64_t now = 1'800'000'000;
    pf::clock::setFake(now);
    app::StartOptions o;
    o.prefsPath = path;
    o.prefsSet = {{"GameLifes", "2"}, {"CounterTime", pf::clock::toIso8601Utc(now - 2000)}};
    ASSERT_TRUE(app::start(o));
    EXPECT_EQ(pf::prefs::getInt("GameLifes"), 4);
    // 2,000 s is two whole lives and 200 s towards the next: 700 s to go.
    EXPECT_EQ(pf::clock::parseIso8601(pf::prefs::getString("CounterTime")), now - 200);
}

TEST_F(Bootstrap, PrefSettingsAreIntegersOrText) {
    app::StartOptions o;
    o.prefsSet = {{"levelsUnlock_87", "21"}, {"userName", "Ann=B"}, {"neg", "-3"}, {"mixed", "12a"}};
    ASSERT_TRUE(app::start(o));
    EXPECT_EQ(pf::prefs::findInt("levelsUnlock_87"), 21);
    EXPECT_EQ(pf::prefs::findInt("neg"), -3);
    EXPECT_EQ(pf::prefs::getString("userName"), "Ann=B");
    EXPECT_EQ(pf::prefs::getString("mixed"), "12a");
    std::pair<std::string, std::string> kv;
    EXPECT_TRUE(app::parsePrefSetting("a=b=c", kv));
    EXPECT_EQ(kv.second, "b=c");
    EXPECT_FALSE(app::parsePrefSetting("=1", kv));
    EXPECT_FALSE(app::parsePrefSetting("novalue", kv));
}

// A run's leftovers are gone after stop: a long process that plays level after
// level keeps the same memory (bench/bench_memory.cpp measures it).
TEST_F(Bootstrap, StopLeavesNoSoundLogOfTheRunBehind) {
    app::StartOptions o;
    o.level = 1;
    ASSERT_TRUE(app::start(o));
    ASSERT_TRUE(pf::loadSceneNow("InGame"));
    pf::stepSeconds(5);
    EXPECT_FALSE(pf::audio::events().empty());  // the level made its sounds
    app::stop();
    EXPECT_TRUE(pf::audio::events().empty());
}

// Steps until the scene `name` is the current one (false after `seconds`).
bool reach(const std::string& name, double seconds) {
    for (double t = pf::time() + seconds; pf::time() < t; pf::step())
        if (pf::currentSceneName() == name) return true;
    return pf::currentSceneName() == name;
}

// The road a player takes: the title's Play asks the friends hub for requests
// before the map exists; the map's request counter then still opens the
// requests pop-up, with no error on the way.
TEST_F(Bootstrap, TheTitlesPlayLeavesTheMapAFriendsHubWhoseCounterOpensTheRequests) {
    app::StartOptions o;
    o.prefsPath = path;
    o.prefsSet = {{"GameLifes", "2"}};
    ASSERT_TRUE(app::start(o));
    pf::log::Capture log;
    ASSERT_TRUE(pf::loadSceneNow("mainMenu"));
    pf::stepSeconds(3);
    ASSERT_TRUE(pf::input::clickObject("playBtn"));
    ASSERT_TRUE(reach("levelSelection", 5));
    pf::stepSeconds(2);
    ASSERT_TRUE(pf::input::clickObject("livesStrip"));
    pf::stepSeconds(2);
    ASSERT_TRUE(pf::input::clickObject("fbmessagesstrip"));
    pf::stepSeconds(1);
    EXPECT_TRUE(pf::find("RequestsPopup(Clone)"));
    for (const auto& l : log.lines()) EXPECT_NE(l.level, pf::log::Level::Error) << l.text;
}

}  // namespace
