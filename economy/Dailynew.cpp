/*
 * Runs a cool-down against the device's wall clock and puts the stored "SpinCount" back to 0 once
 * the deadline has passed. NewAcheivement sets the deadline and stores the start as local date
 * parts; after a restart, setUp rebuilds the same deadline from those parts. The text in test is
 * the switch between the two halves: update compares times only while it reads "false", and
 * timecompleted turns it to "true", so the reset happens once per watched deadline.
 */
#include "economy/Dailynew.h"

#include <optional>

#include "platform/clock.h"
#include "platform/input.h"
#include "platform/log.h"
#include "platform/prefs.h"

namespace prefs = pf::prefs;

namespace {
constexpr const char* kKeys[7] = {"Hour", "Minute", "Second", "newsec", "Date", "Month", "Year"};

// Worked in double because a float keeps whole numbers exact only up to 16,777,216, while 24 hours
// are already 86,400,000 ms.
int64_t hoursMillis(float h) { return static_cast<int64_t>(static_cast<double>(h) * 3600.0 * 1000.0); }
}  // namespace

// Only the first enable reads the store; a later one keeps the deadline and flag already in
// memory.
void Dailynew::onEnable() {
    if (setUp_) return;
    setUp_ = true;
    setUp();
}

void Dailynew::setUp() {
    if (!prefs::hasKey("Hour")) return;
    std::optional<int> v[7];
    for (int i = 0; i < 7; ++i) v[i] = prefs::findInt(kKeys[i]);
    int* fields[7] = {&hour, &min, &sec, &msec, &day, &month, &year};
    for (int i = 0; i < 7; ++i)
        if (v[i]) *fields[i] = *v[i];
    test = prefs::getString("test", "true");
    pf::clock::LocalDateTime start;
    start.year = year;
    start.month = month;
    start.day = day;
    start.hour = hour;
    start.minute = min;
    start.second = sec;
    // A cool-down is rebuilt only if all seven parts were found, the flag reads "false" and the
    // milliseconds lie in 0 to 999.
    bool complete = test == "false";
    for (const auto& k : v) complete = complete && k.has_value();
    const auto t = complete && msec >= 0 && msec <= 999 ? pf::clock::fromLocal(start) : std::nullopt;
    if (!t) {
        // A damaged start cannot be waited for: the free spin is given back.
        pf::log::warning("prize wheel: the stored cool-down is damaged; it counts as over");
        test = "false";
        currenttime = 0;
        nexttime = pf::clock::nowUnixMillis() - 1000;
        return;
    }
    currenttime = *t * 1000 + msec;
    nexttime = currenttime + hoursMillis(maintime);
}

void Dailynew::update() {
#ifndef NDEBUG
    // A tester's shortcut: a cool-down from now.
    if (pf::input::keyDown(pf::input::Key::A)) NewAcheivement();
#endif
    if (test != "false") return;
    tt = pf::clock::nowUnixMillis() - nexttime;
    // The seconds part of the span left after whole minutes, as the clock reads it.
    const int64_t wholeSeconds = tt / 1000;
    // Before the deadline tt is negative and the remainder is zero or below, so nothing fires. At
    // 1,000 ms past it is 1 and fires; at 60,500 ms it is 0, and the reset waits for the next
    // second.
    if (wholeSeconds % 60 >= 1) timecompleted();
}

void Dailynew::NewAcheivement() {
    const int64_t nowMs = pf::clock::nowUnixMillis();
    currenttime = nowMs;
    nexttime = nowMs + hoursMillis(maintime);
    // Rounds down for times before 1970 too, which keeps msec within 0 to 999: -1 ms gives second
    // -1 and 999 ms.
    const int64_t secs = nowMs >= 0 ? nowMs / 1000 : (nowMs - 999) / 1000;
    const auto local = pf::clock::toLocal(secs);
    hour = local.hour;
    min = local.minute;
    sec = local.second;
    msec = static_cast<int>(nowMs - secs * 1000);
    day = local.day;
    month = local.month;
    year = local.year;
    const int values[7] = {hour, min, sec, msec, day, month, year};
    // All the parts land together or none does.
    const bool stored = prefs::writeAll([&] {
        for (int i = 0; i < 7; ++i)
            if (!prefs::setInt(kKeys[i], values[i])) return false;
        return prefs::setString("test", "false");
    });
    if (!stored) pf::log::error("prize wheel: the cool-down could not be stored");
    test = "false";
}

void Dailynew::timecompleted() {
    prefs::setInt("SpinCount", 0);
    test = "true";
}
