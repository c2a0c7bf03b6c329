/*
 * Runs the host-message bridge, the user-id component and the location component against faked
 * device services. A test posts a message or adds a component, steps frames, then reads the
 * outcome from the preferences, the components' statics and a captured log. The world, the
 * preferences and the statics are shared by the whole process, so the fixture resets them around
 * each test. Tests that imitate a second launch reset only some of them in mid-test, since what
 * survives is the point. Several checks also prove that referrers, e-mail addresses, device ids
 * and positions stay out of the log.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <thread>

#include "app/statics.h"
#include "platform/core.h"
#include "platform/device.h"
#include "platform/log.h"
#include "platform/prefs.h"
#include "services/GameConfigs2015.h"
#include "services/InitializeParseUser.h"
#include "services/VeskLocation.h"
#include "support/fakes.h"

namespace {

using namespace pf::device;
namespace prefs = pf::prefs;

class DeviceServices : public ::testing::Test {
  protected:
    std::unique_ptr<pf::log::Capture> log;
    // The capture is made last, so lines logged by the resets are not in it. The store is opened
    // in memory once and then stays open, which is why it has to be emptied for each test.
    void SetUp() override {
        pf::resetWorld();
        resetAll();
        app::resetStatics();
        if (!prefs::isOpen()) prefs::open(":memory:");
        prefs::deleteAll();
        log = std::make_unique<pf::log::Capture>();
    }
    void TearDown() override {
        log.reset();
        pf::resetWorld();
        resetAll();
        app::resetStatics();
    }
    // The bridge as the start-up scene holds it, and its first frame.
    static pf::Ref<GameConfigs2015> makeBridge() {
        auto b = pf::GameObject::create("GameConfigs2015")->addComponent<GameConfigs2015>();
        pf::step();
        return b;
    }
    // Messages are addressed by object name, so the bridge's object must be called
    // "GameConfigs2015". The frame lets the message be handled before the caller checks anything.
    static void host(const std::string& method, const std::string& arg) {
        postNativeMessage("GameConfigs2015", method, arg);
        pf::step();
    }
    // A plain substring search over the lines captured since the last clear. An empty argument
    // would match the first line there is.
    bool logMentions(const std::string& secret) const {
        for (const auto& l : log->lines())
            if (l.text.find(secret) != std::string::npos) return true;
        return false;
    }
};

TEST_F(DeviceServices, FirstRunKeysAreWrittenOnceAndNeverOverwritten) {
    makeBridge();
    // The default of -1 tells a missing key from a stored 0.
    EXPECT_EQ(prefs::getInt("Distanceata", -1), 0);
    EXPECT_EQ(prefs::getInt("CoinsEarned", -1), 10);
    EXPECT_EQ(prefs::getInt("Keys", -1), 3);
    EXPECT_EQ(prefs::getInt("missionsUnlocked", -1), 1);

    prefs::setInt("CoinsEarned", 42);
    prefs::deleteKey("Keys");
    // A relaunch keeps the preferences and loses the world and the statics. The changed 42 must
    // survive while the deleted "Keys" comes back as 3, so each key is tested on its own and not
    // behind one "first run" flag.
    pf::resetWorld();
    app::resetStatics();
    makeBridge();  // the next launch
    EXPECT_EQ(prefs::getInt("CoinsEarned", -1), 42);
    EXPECT_EQ(prefs::getInt("Keys", -1), 3);
}

TEST_F(DeviceServices, ReferrerRulesTakeOnlyTheFirstMessageOfARun) {
    struct Case {
        const char* stored;  // nullptr: absent
        std::string referrer;
        const char* after;  // nullptr: still absent
        std::string taken;  // the run's referrer afterwards
    };
    // These are named locals because the table keeps long1024.c_str(), which must stay valid for
    // the whole loop.
    const std::string long1025(1025, 'r');
    const std::string long1024(1024, 'r');
    const Case cases[] = {
        {nullptr, "utm_source=x", "utm_source=x", "utm_source=x"},
        {nullptr, "ab", nullptr, ""},                          // too short
        {nullptr, "abc", "abc", "abc"},                        // three characters are enough
        {"yes", "abc", "yes", ""},                             // delivered already
        {"older_ref", "newer_ref", "newer_ref", "newer_ref"},  // an undelivered one is replaced
        {nullptr, long1025, nullptr, ""},                      // refused: longer than 1 KiB
        {nullptr, long1024, long1024.c_str(), long1024},
    };
    // Each row is a run of its own: without the resets, the referrer taken in one row would block
    // the next.
    for (const Case& c : cases) {
        pf::resetWorld();
        app::resetStatics();
        prefs::deleteAll();
        if (c.stored) prefs::setString("sentref", c.stored);
        makeBridge();
        log->clear();
        // From the host's thread, as the platform delivers it.
        std::thread([&] { postNativeMessage("GameConfigs2015", "myreferrer", c.referrer); }).join();
        // The join has already ensured that the message is posted, so this one frame is enough to
        // handle it.
        pf::step();
        // Cut to 20 characters so that the 1 KiB referrers don't flood a failure message.
        const std::string what = c.referrer.substr(0, 20);
        if (c.after) {
            EXPECT_EQ(prefs::getString("sentref", "<absent>"), c.after) << what;
        } else {
            EXPECT_FALSE(prefs::hasKey("sentref")) << what;
        }
        // The static holds only what this run accepted. With "yes" stored it stays empty although
        // the key exists.
        EXPECT_EQ(GameConfigs2015::myrefff, c.taken) << what;
        // "ab" and "abc" are left out, since such short text could turn up in an unrelated log
        // line.
        if (c.referrer.size() > 3) {
            EXPECT_FALSE(logMentions(c.referrer)) << "the referrer itself is never logged";
        }
    }

    // A second message in the same run changes nothing.
    pf::resetWorld();
    app::resetStatics();
    prefs::deleteAll();
    makeBridge();
    host("myreferrer", "first_ref");
    host("myreferrer", "second_ref");
    EXPECT_EQ(prefs::getString("sentref"), "first_ref");
}

TEST_F(DeviceServices, ALaterBridgeRemovesItselfSoTheRunKeepsOneReferrer) {
    makeBridge();
    host("myreferrer", "first_ref");
    auto dup = pf::GameObject::create("GameConfigs2015");
    dup->addComponent<GameConfigs2015>();
    pf::step();
    // The handle is to the object, so this shows that the whole object went and not just its
    // component. The next message then reaches the first bridge, which already has its referrer.
    EXPECT_FALSE(dup.alive());
    host("myreferrer", "other_ref");
    EXPECT_EQ(prefs::getString("sentref"), "first_ref");
}

TEST_F(DeviceServices, RatingEmailAndPageMessages) {
    makeBridge();
    // The answer is matched by case: "Yes" stores nothing, while "yes" stores the string "true".
    host("OnRateClicked", "Yes");
    EXPECT_FALSE(prefs::hasKey("rated"));
    host("OnRateClicked", "yes");
    EXPECT_EQ(prefs::getString("rated"), "true");
    host("OnEmail", "player@example.com");
    host("OnEmail", "no");
    EXPECT_FALSE(logMentions("player@example.com"));
    EXPECT_TRUE(log->contains("an e-mail address was given"));
    EXPECT_TRUE(log->contains("no e-mail address given"));
    // Nothing is asserted for these; they pass if each can be posted without an argument and the
    // frame completes.
    for (const char* m :
         {"onMenuPageAdEvent", "onLevelCompletePageAdEvent", "onLevelFailPageAdEvent", "onIngamePageEvent",
          "onOthersPageAdEvent", "onWebViewHide", "fbdone", "moreGames"}) {
        postNativeMessage("GameConfigs2015", m);
        pf::step();
    }
    host("onWebViewShow", "true");
    EXPECT_TRUE(log->contains("web view shown: true"));
}

TEST_F(DeviceServices, UserIdIsWrittenOnceFromTheDeviceId) {
    setUniqueId("ABCDEFGHIJKLMNOPQRST");  // 20 characters
    pf::GameObject::create("ParseUser")->addComponent<InitializeParseUser>();
    ASSERT_TRUE(InitializeParseUser::mee);
    // The id is "T" plus at most the first 14 characters of the device id: 20 characters give 15
    // in all, and "ZZZZ" below gives "TZZZZ". It is there without a frame being stepped.
    EXPECT_EQ(prefs::getString("userID"), "TABCDEFGHIJKLMN");
    EXPECT_EQ(InitializeParseUser::mee->userId, "TABCDEFGHIJKLMN");
    // Searching for the first ten characters also finds the shortened id.
    EXPECT_FALSE(logMentions("ABCDEFGHIJ"));

    setUniqueId("ZZZZ");  // another device: the stored id stays
    pf::resetWorld();
    pf::GameObject::create("ParseUser")->addComponent<InitializeParseUser>();
    EXPECT_EQ(prefs::getString("userID"), "TABCDEFGHIJKLMN");

    prefs::setString("userID", "");  // a stored empty id is replaced
    pf::resetWorld();
    pf::GameObject::create("ParseUser")->addComponent<InitializeParseUser>();
    EXPECT_EQ(prefs::getString("userID"), "TZZZZ");
}

TEST_F(DeviceServices, ServerStubsOnlyLog) {
    auto u = pf::GameObject::create("ParseUser")->addComponent<InitializeParseUser>();
    u->saveUserDataToParse("levelsUnlock_87", 4);
    EXPECT_TRUE(log->contains("-------------- saving userData to Parse------levelsUnlock_87:::4"));
    u->saveReferrer("utm_secret");
    EXPECT_TRUE(log->contains("saving userData to Parse------myreferrer:::"));
    EXPECT_FALSE(logMentions("utm_secret"));
    u->startRoutine(InitializeParseUser::LinkFacebookUser(0.5f));
    // The routine waits 0.5 s. Checking at 0.4 s and 0.6 s leaves room for the frame in which it
    // resumes.
    pf::stepSeconds(0.4);
    EXPECT_FALSE(log->contains("----------LinkingFacebookUser----"));
    pf::stepSeconds(0.2);
    EXPECT_TRUE(log->contains("----------LinkingFacebookUser----"));
}

TEST_F(DeviceServices, LocationFixDisabledReadyNeverAndFailed) {
    // readyAfter is in seconds. stoppedByUs marks the rows where the component must have stopped
    // the service itself; in the others the final status is not checked.
    struct Case {
        bool enabled;
        double readyAfter;
        bool fail;
        const char* line;
        bool stoppedByUs;
    };
    const Case cases[] = {
        {false, 0, false, "location service disabled by the user", false},
        {true, 3, false, "GeoLocation: a fix was taken", true},
        {true, 1e9, false, "location service timed out", true},
        {true, 2, true, "Unable to determine device GeoLocation", false},
    };
    for (const Case& c : cases) {
        pf::resetWorld();
        log->clear();
        auto fake = std::make_unique<FakeLocation>();
        // The reference is taken before the pointer is moved away. Moving a unique_ptr leaves the
        // object where it is, so loc can still be read after the service has been handed over.
        FakeLocation& loc = *fake;
        loc.enabled = c.enabled;
        loc.readyAfter = c.readyAfter;
        loc.fail = c.fail;
        loc.data.latitude = 51.4769;
        loc.data.longitude = -0.0005;
        setLocation(std::move(fake));
        pf::GameObject::create("Location")->addComponent<VeskLocation>();
        // 25 s is past the 20 s time-out, so even the row that never gets ready has ended. The
        // count of 1 then shows that the outcome is logged once.
        pf::stepSeconds(25);
        EXPECT_EQ(log->count(c.line), 1) << c.line;
        // "51.47" is found in both 51.4769 and 51.477, so a position printed with fewer digits is
        // noticed too.
        EXPECT_FALSE(logMentions("51.47")) << "no position in the log";
        if (c.stoppedByUs) {
            EXPECT_EQ(loc.status(), LocationStatus::Stopped) << c.line;
        }
    }
}

TEST_F(DeviceServices, LocationReadyAfterThreeSecondsGivesItsFixThen) {
    auto fake = std::make_unique<FakeLocation>();
    fake->readyAfter = 3;
    setLocation(std::move(fake));
    pf::GameObject::create("Location")->addComponent<VeskLocation>();
    pf::stepSeconds(2.9);
    // "GeoLocation" is part of both the success line and the failure line, so this rules out
    // either outcome before 3 s.
    EXPECT_FALSE(log->contains("GeoLocation"));
    pf::stepSeconds(0.2);
    EXPECT_EQ(log->count("GeoLocation: a fix was taken"), 1);
}

TEST_F(DeviceServices, TimeOutComesAfterTwentyWaits) {
    auto fake = std::make_unique<FakeLocation>();
    fake->readyAfter = 1e9;
    setLocation(std::move(fake));
    pf::GameObject::create("Location")->addComponent<VeskLocation>();
    // The time-out must fall between 19.9 s and 20.1 s, which makes the twenty waits one second
    // each.
    pf::stepSeconds(19.9);
    EXPECT_FALSE(log->contains("timed out"));
    pf::stepSeconds(0.2);
    EXPECT_TRUE(log->contains("location service timed out"));
}

}  // namespace
