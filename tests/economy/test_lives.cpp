/*
 * Checks how CountTimer refills lives, one per 900 seconds up to five, measured from a clock text
 * stored beside the count. SetDefaults credits the intervals that passed while the game was closed
 * and starts a check that runs every half second, reports the seconds left and credits lives
 * during play. The tests fill the store, move a fake clock, step the frames and read back the
 * store and the reports. Clock and frames move separately: advancing the clock runs no check, and
 * stepping frames adds no seconds to it.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <string>
#include <vector>

#include "economy/CountTimer.h"
#include "economy/StoreManager.h"
#include "platform/clock.h"
#include "platform/core.h"
#include "platform/log.h"
#include "platform/prefs.h"

namespace {

constexpr int64_t T0 = 1'800'000'000;  // an arbitrary fixed "now"

// A real store file on a fake clock; reopen() is a restart of the game.
class Lives : public ::testing::Test {
  protected:
    std::string path;
    std::vector<int> reports;  // seconds left, as the timer event gave them
    int livesEvents = 0, lastLivesEvent = -1;

    void SetUp() override {
        // Process id and test name keep test runs that go on side by side from sharing a store
        // file.
        path = ::testing::TempDir() + "lives_" + std::to_string(::getpid()) + "_" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name() + ".db";
        std::remove(path.c_str());
        ASSERT_TRUE(pf::prefs::open(path));
        pf::resetWorld();
        pf::clock::setFake(T0);
        // This static copy of the count survives from test to test. Zeroing it shows whether the
        // code really takes the count from the store.
        StoreManager::NoOfLives = 0;
        // The events are static and the handlers capture this fixture. They are cleared here and
        // again in TearDown, or a later test would call into a fixture that no longer exists.
        CountTimer::UpdateTimerTextsEvent.clear();
        CountTimer::UpdateLivesTextEvent.clear();
        CountTimer::UpdateTimerTextsEvent.add([this](int s) { reports.push_back(s); });
        CountTimer::UpdateLivesTextEvent.add([this](int n) {
            ++livesEvents;
            lastLivesEvent = n;
        });
    }
    void TearDown() override {
        pf::resetWorld();
        CountTimer::UpdateTimerTextsEvent.clear();
        CountTimer::UpdateLivesTextEvent.clear();
        pf::prefs::close();
        pf::clock::useReal();
        std::remove(path.c_str());
    }

    // Keeps the file, the fake clock and the event handlers, and drops the timer object and the
    // in-memory count, as a restart would.
    void reopen() {
        pf::prefs::close();
        pf::resetWorld();
        StoreManager::NoOfLives = 0;
        ASSERT_TRUE(pf::prefs::open(path));
    }
    static void store(int lives, int64_t clockAt) {
        pf::prefs::setInt("GameLifes", lives);
        pf::prefs::setString("CounterTime", pf::clock::toIso8601Utc(clockAt));
    }
    // The default of -1 tells a missing key from a stored count of 0.
    static int lives() { return pf::prefs::getInt("GameLifes", -1); }
    static int64_t storedClock() {
        auto t = pf::clock::parseIso8601(pf::prefs::getString("CounterTime"));
        return t ? *t : -1;
    }
    static bool checking() { return CountTimer::Instance()->isInvoking("GetTimeDifference"); }
    // Runs the first periodic check and gives its last report.
    int nextReport() {
        // Old reports are dropped first, so -1 means that this frame ran no check.
        reports.clear();
        pf::step();
        return reports.empty() ? -1 : reports.back();
    }
};

TEST_F(Lives, FirstRunHasFiveAndTheCheckReportsFullThenStops) {
    CountTimer::Instance()->SetDefaults();
    EXPECT_EQ(lives(), 5);
    EXPECT_EQ(StoreManager::NoOfLives, 5);
    // With five lives there is no interval to measure, so no clock is stored.
    EXPECT_FALSE(pf::prefs::hasKey("CounterTime"));
    EXPECT_TRUE(checking());
    pf::step();
    EXPECT_FALSE(reports.empty());
    // The check is scheduled even at full lives. Its first run reports once and then cancels
    // itself.
    EXPECT_FALSE(checking());
}

TEST_F(Lives, ALifeTakenBeforeAnyDisplayCountsFromTheSavedFive) {
    // No start-up step has run in this process: the store still decides.
    CountTimer::WriteFirstRunDefaults();
    CountTimer::Instance()->DecreaseLive();
    EXPECT_EQ(lives(), 4);
    reopen();
    // The in-memory count is 0 after the restart, so a result of 3 can only come from the stored 2
    // plus 1.
    pf::prefs::setInt("GameLifes", 2);
    CountTimer::Instance()->AddLives(1);
    EXPECT_EQ(lives(), 3);
}

TEST_F(Lives, StartUpCreditsWholeIntervalsAndKeepsTheRemainder) {
    struct Case {
        int lives;
        int64_t clockOffset;  // stored clock relative to now
        int expectLives;
        int64_t expectClock;  // relative to now
        int expectReport;     // seconds left at the first check (full: any)
    };
    // First row: 2000 s hold two intervals (1800 s), so 2 lives become 4, the clock moves to 200 s
    // ago and 900 - 200 = 700 s are left. Second row: eleven intervals (9900 s) are used up though
    // only two lives fit under the cap, which leaves 100 s. The next two rows sit on either side
    // of the 900 s border.
    const Case cases[] = {
        {2, -2000, 4, -200, 700},
        {3, -10000, 5, -100, -1},
        {4, -899, 4, -899, 1},
        {0, -900, 1, 0, 900},
        // A clock in the future (the device clock was set back) takes no life and restarts now.
        {3, +2000, 3, 0, 900},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.lives) + " lives, clock " + std::to_string(c.clockOffset));
        reopen();
        store(c.lives, T0 + c.clockOffset);
        CountTimer::Instance()->SetDefaults();
        EXPECT_EQ(lives(), c.expectLives);
        EXPECT_EQ(StoreManager::NoOfLives, c.expectLives);
        EXPECT_EQ(storedClock(), T0 + c.expectClock);
        int report = nextReport();
        if (c.expectLives < 5) {
            // The report is compared only below five lives; at five it is enough that the check
            // has stopped.
            EXPECT_EQ(report, c.expectReport);
            EXPECT_TRUE(checking());
        } else {
            EXPECT_FALSE(checking());
        }
    }
}

TEST_F(Lives, RefillSurvivesARestart) {
    CountTimer::Instance()->SetDefaults();
    CountTimer::Instance()->DecreaseLive();  // 5 -> 4: the clock starts now
    CountTimer::Instance()->DecreaseLive();  // 4 -> 3: the same interval goes on
    EXPECT_EQ(lives(), 3);
    EXPECT_EQ(storedClock(), T0);

    reopen();  // game closed for 1,000 s
    pf::clock::advanceFake(1000);
    CountTimer::Instance()->SetDefaults();
    // 1000 s give one life and leave 100 s on the clock, so 800 s remain. The next restart comes
    // exactly that much later and completes the fifth life.
    EXPECT_EQ(lives(), 4);
    EXPECT_EQ(nextReport(), 800);

    reopen();
    pf::clock::advanceFake(800);
    CountTimer::Instance()->SetDefaults();
    EXPECT_EQ(lives(), 5);
}

TEST_F(Lives, RunningCheckGivesALifePerIntervalAndCreditsEveryIntervalAfterASuspension) {
    store(1, T0);
    CountTimer::Instance()->SetDefaults();
    EXPECT_EQ(nextReport(), 900);
    // The first check came with the first frame and the next is due half a second later, so a
    // single frame here reports nothing.
    pf::clock::advanceFake(899);
    EXPECT_EQ(nextReport(), -1);  // the next run is half a second away
    pf::stepSeconds(0.5);
    EXPECT_EQ(reports.back(), 1);
    EXPECT_EQ(lives(), 1);
    pf::clock::advanceFake(1);
    pf::stepSeconds(0.5);
    EXPECT_EQ(lives(), 2);
    EXPECT_EQ(reports.back(), 900);
    EXPECT_EQ(storedClock(), T0 + 900);

    // Backgrounded for 2,000 s: both whole intervals count, 200 s carry over.
    pf::clock::advanceFake(2000);
    pf::stepSeconds(0.5);
    EXPECT_EQ(lives(), 4);
    // The clock advances by two whole intervals, from T0 + 900 to T0 + 2700, and not to the
    // present T0 + 2900. Setting it to now would lose the 200 s already waited.
    EXPECT_EQ(storedClock(), T0 + 2700);
    EXPECT_EQ(reports.back(), 700);

    pf::clock::advanceFake(700);
    pf::stepSeconds(0.5);
    EXPECT_EQ(lives(), 5);
    // The extra second gives the check time to run again with the count full and cancel itself.
    pf::stepSeconds(1.0);
    EXPECT_FALSE(checking());
}

TEST_F(Lives, AClockSetBackWhileRunningTakesNoLife) {
    store(3, T0);
    CountTimer::Instance()->SetDefaults();
    pf::step();
    pf::clock::setFake(T0 - 5000);
    pf::stepSeconds(0.5);
    EXPECT_EQ(lives(), 3);
    // Elapsed time is negative here. The count stays and the clock is rewritten to the earlier
    // present, otherwise the player would wait 5000 s longer for the next life.
    EXPECT_EQ(storedClock(), T0 - 5000);
    EXPECT_EQ(reports.back(), 900);
}

TEST_F(Lives, UnreadableClockRestartsNowWithTheCountKept) {
    // The last text is a date, but not in the ISO 8601 form the store uses, so it counts as
    // unreadable too.
    for (const char* text : {"garbage", "", "25/12/2026 10:00:00"}) {
        SCOPED_TRACE(text);
        reopen();
        pf::prefs::setInt("GameLifes", 2);
        pf::prefs::setString("CounterTime", text);
        pf::log::Capture log;
        CountTimer::Instance()->SetDefaults();
        EXPECT_EQ(lives(), 2);
        EXPECT_EQ(storedClock(), T0);
        EXPECT_EQ(nextReport(), 900);
    }
}

TEST_F(Lives, TakingAndGivingLivesStayWithinZeroToFive) {
    auto timer = CountTimer::Instance();
    store(3, T0 - 100);
    timer->DecreaseLive();  // 3 -> 2: the interval goes on
    EXPECT_EQ(lives(), 2);
    EXPECT_EQ(storedClock(), T0 - 100);
    // SetDefaults was not called, and taking a life from a count that is not full does not start
    // the check.
    EXPECT_FALSE(checking());

    // At zero nothing changes: no negative count, no new clock and no check.
    pf::prefs::setInt("GameLifes", 0);
    timer->DecreaseLive();
    EXPECT_EQ(lives(), 0);
    EXPECT_EQ(storedClock(), T0 - 100);
    EXPECT_FALSE(checking());

    pf::prefs::setInt("GameLifes", 1);
    // 1 + 5 is capped at 5, and the event carries the capped value, not the sum.
    timer->AddLives(5);
    EXPECT_EQ(lives(), 5);
    EXPECT_EQ(lastLivesEvent, 5);
    timer->AddLives(2);
    EXPECT_EQ(lives(), 5);
    EXPECT_EQ(livesEvents, 2);

    // The 50 s separate the present from the old clock at T0 - 100, so the assertion below can
    // tell a restarted clock from a kept one.
    pf::clock::advanceFake(50);
    timer->DecreaseLive();  // full -> 4: the clock starts now and the check counts down
    EXPECT_EQ(lives(), 4);
    EXPECT_EQ(storedClock(), T0 + 50);
    EXPECT_EQ(nextReport(), 900);
}

TEST_F(Lives, RepeatedStartUpsRunOneCheck) {
    store(3, T0);
    auto timer = CountTimer::Instance();
    timer->SetDefaults();
    timer->SetDefaults();
    timer->SetDefaults();
    pf::step();
    // Drops the report of the first frame. Three checks side by side would give twelve reports
    // below instead of four.
    reports.clear();
    pf::stepSeconds(2.0);
    // One check every 0.5 s: four runs in two seconds.
    EXPECT_EQ(reports.size(), 4u);
}

TEST_F(Lives, InstanceFindsTheSceneTimerAndKeepsItAcrossLoads) {
    pf::registerScene("livesA", 950, [] { pf::GameObject::create("Timer")->addComponent<CountTimer>(); });
    pf::registerScene("livesB", 951, [] {});
    ASSERT_TRUE(pf::loadSceneNow("livesA"));
    auto placed = pf::find("Timer")->getComponent<CountTimer>();
    EXPECT_TRUE(CountTimer::Instance() == placed);
    pf::step();
    // loadScene takes effect with the next frame, so the step must come before the survival
    // checks.
    pf::loadScene("livesB");
    pf::step();
    EXPECT_TRUE(placed.alive());
    EXPECT_TRUE(CountTimer::Instance() == placed);
}

}  // namespace
