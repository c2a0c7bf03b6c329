/*
 * Checks the platform clock: a settable fake time, ISO 8601 text, local civil time and time spans.
 * Most cases are tables of inputs with expected values, anchored on one instant, kXmas. The
 * local-time tests run in a fixture that switches the process to one time zone and puts the old
 * setting back, since their expected hours hold only there.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <string>

#include "platform/clock.h"

namespace clk = pf::clock;

namespace {

constexpr int64_t kXmas = 1798192800;  // 2026-12-25T10:00:00Z

TEST(Clock, FakeClockIsSetAndAdvanced) {
    clk::setFake(kXmas);
    EXPECT_TRUE(clk::isFake());
    EXPECT_EQ(clk::nowUnix(), kXmas);
    clk::advanceFake(900);
    EXPECT_EQ(clk::nowUnix(), kXmas + 900);
    // One millisecond back from kXmas + 900 s leaves 899.999 s, which reads as 899 whole seconds,
    // while the millisecond reading keeps the exact value.
    clk::advanceFakeMillis(-1);
    EXPECT_EQ(clk::nowUnix(), kXmas + 899) << "seconds round down";
    EXPECT_EQ(clk::nowUnixMillis(), (kXmas + 900) * 1000 - 1);
    clk::useReal();
    EXPECT_FALSE(clk::isFake());
    // The two clocks are read one after the other and a second may tick over in between, so a
    // difference of 1 is allowed.
    EXPECT_LE(std::llabs(clk::nowUnix() - int64_t(std::time(nullptr))), 1);
}

TEST(Clock, IsoTextRoundTrips) {
    // Covers the epoch, a leap day in a century year divisible by 400, and -1, the second before
    // the epoch.
    const std::pair<int64_t, const char*> cases[] = {
        {0, "1970-01-01T00:00:00Z"},          {kXmas, "2026-12-25T10:00:00Z"},
        {951782400, "2000-02-29T00:00:00Z"},  {-1, "1969-12-31T23:59:59Z"},
        {4102444799, "2099-12-31T23:59:59Z"},
    };
    for (const auto& [t, text] : cases) {
        EXPECT_EQ(clk::toIso8601Utc(t), text);
        EXPECT_EQ(clk::parseIso8601(text), t) << text;
    }
}

TEST(Clock, ParseIsTolerantOfTheUsualForms) {
    // Fractions are dropped and text without a zone counts as UTC. An offset is subtracted: 11:30
    // at +01:30 is 10:00 UTC, and 05:00 at -05 is also 10:00. A bare date means midnight, ten
    // hours before kXmas.
    const std::pair<const char*, int64_t> good[] = {
        {"2026-12-25T10:00:00", kXmas},       {"2026-12-25 10:00:00Z", kXmas},
        {"2026-12-25t10:00:00z", kXmas},      {"  2026-12-25T10:00:00.987654Z\n", kXmas},
        {"2026-12-25T10:00:00,5", kXmas},     {"2026-12-25T10:00", kXmas},
        {"2026-12-25T11:30:00+01:30", kXmas}, {"2026-12-25T11:30:00+0130", kXmas},
        {"2026-12-25T05:00:00-05", kXmas},    {"2026-12-25", kXmas - 10 * 3600},
    };
    for (const auto& [text, t] : good) EXPECT_EQ(clk::parseIso8601(text), t) << text;
    // 2026 is no leap year, so February 29 is refused rather than rolled over to March 1.
    const char* bad[] = {"",
                         "garbage",
                         "12/25/2026 10:00:00 AM",
                         "25.12.2026 10:00:00",
                         "2026-13-01T00:00:00",
                         "2026-02-29T00:00:00",
                         "2026-12-25T24:00:00",
                         "2026-12-25T10:60:00",
                         "2026-12-25T10:00:00Zjunk",
                         "2026-12-25T10:00:00.",
                         "2026-12-25T10:00:00+1",
                         "2026-1-5T10:00:00"};
    for (const char* text : bad) EXPECT_FALSE(clk::parseIso8601(text).has_value()) << text;
}

// Runs the local-time checks in a fixed zone, whatever the machine's is.
class ClockLocal : public ::testing::Test {
  protected:
    void SetUp() override {
        // The old value is copied into a string before setenv, which may invalidate the pointer
        // getenv returned.
        const char* tz = std::getenv("TZ");
        hadTz = tz != nullptr;
        if (tz) oldTz = tz;
        setenv("TZ", "Europe/Berlin", 1);
        tzset();
    }
    void TearDown() override {
        // An unset TZ and an empty one mean different things to the C library, so the flag decides
        // between restoring and unsetting.
        if (hadTz)
            setenv("TZ", oldTz.c_str(), 1);
        else
            unsetenv("TZ");
        tzset();
    }
    bool hadTz = false;
    std::string oldTz;
};

TEST_F(ClockLocal, CivilPartsFollowTheZone) {
    auto t = clk::toLocal(kXmas);  // 11:00 in Berlin in winter, a Friday
    EXPECT_EQ(t.year, 2026);
    EXPECT_EQ(t.month, 12);
    EXPECT_EQ(t.day, 25);
    EXPECT_EQ(t.hour, 11);
    EXPECT_EQ(t.minute, 0);
    EXPECT_EQ(t.second, 0);
    EXPECT_EQ(t.weekday, 5);
    EXPECT_EQ(clk::fromLocal(t), kXmas);
    // The offset must come from the date itself: two hours here, one hour for kXmas.
    auto summer = clk::toLocal(1782381600);  // 2026-06-25T10:00:00Z, 12:00 summer time
    EXPECT_EQ(summer.hour, 12);
    EXPECT_EQ(clk::fromLocal(summer), 1782381600);
}

TEST_F(ClockLocal, InvalidCivilTimesAreRefused) {
    for (auto t : {clk::LocalDateTime{2026, 0, 1, 0, 0, 0}, clk::LocalDateTime{2026, 4, 31, 0, 0, 0},
                   clk::LocalDateTime{2026, 1, 1, 24, 0, 0}, clk::LocalDateTime{2026, 1, 1, 0, 60, 0},
                   clk::LocalDateTime{2026, 1, 1, 0, 0, -1}})
        EXPECT_FALSE(clk::fromLocal(t).has_value()) << t.month << "/" << t.day << " " << t.hour;
}

TEST(Clock, SpanComponentsTruncateTowardZero) {
    struct Case {
        int64_t total;
        int64_t totalHours, totalMinutes;
        int hours, minutes, seconds;
    };
    // The totals span the whole length, the parts only what is left below the next larger unit:
    // 90061 s is 25 total hours, but hours() is 1 beside one day. For -125 truncation gives -2 min
    // and -5 s, where rounding down would give -3 min.
    const Case cases[] = {
        {0, 0, 0, 0, 0, 0},       {59, 0, 0, 0, 0, 59},       {899, 0, 14, 0, 14, 59}, {3725, 1, 62, 1, 2, 5},
        {-125, 0, -2, 0, -2, -5}, {90061, 25, 1501, 1, 1, 1},  // one day, one hour, one minute, one second
    };
    for (const auto& c : cases) {
        auto s = clk::span(1000, 1000 + c.total);
        EXPECT_EQ(s.totalSeconds(), c.total);
        EXPECT_EQ(s.totalHours(), c.totalHours) << c.total;
        EXPECT_EQ(s.totalMinutes(), c.totalMinutes) << c.total;
        EXPECT_EQ(s.hours(), c.hours) << c.total;
        EXPECT_EQ(s.minutes(), c.minutes) << c.total;
        EXPECT_EQ(s.seconds(), c.seconds) << c.total;
    }
    EXPECT_EQ(clk::span(0, 90061).days(), 1);
}

}  // namespace
