#pragma once
// Wall clock (replaceable by a fake for tests), local civil date-time, spans,
// and the one fixed text form in which dates are stored: ISO 8601 in UTC.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace pf::clock {

// Seconds since the Unix epoch (UTC).
int64_t nowUnix();
int64_t nowUnixMillis();
// Freezes the clock at t (unix seconds); it then moves only by advanceFake.
void setFake(int64_t t);
void advanceFake(int64_t seconds);
void advanceFakeMillis(int64_t millis);
void useReal();
bool isFake();
// Seconds of real time from a steady source (its zero is arbitrary), for time-outs
// that must hold whatever the game clock does: a headless run steps frames far
// faster than real time. With the fake clock it follows the fake.
double monotonicSeconds();

// "2026-12-25T10:00:00Z".
std::string toIso8601Utc(int64_t t);
// Reads "YYYY-MM-DD", optionally followed by 'T' or a blank and hh:mm[:ss[.fraction]],
// optionally followed by 'Z' or an offset (+hh:mm, +hhmm, +hh). No zone means UTC.
// Surrounding blanks are allowed; fractions are dropped. Nothing else is accepted.
std::optional<int64_t> parseIso8601(std::string_view text);

// A local civil date-time (the device's time zone, as POSIX localtime gives it).
struct LocalDateTime {
    int year = 1970;
    int month = 1;    // 1..12
    int day = 1;      // 1..31
    int hour = 0;     // 0..23
    int minute = 0;   // 0..59
    int second = 0;   // 0..59
    int weekday = 4;  // 0 Sunday .. 6 Saturday
};
LocalDateTime toLocal(int64_t t);
LocalDateTime localNow();
// The unix time of a local civil date-time (weekday ignored). Empty when a field
// is out of range (month 13, 31 April, hour 24, ...).
std::optional<int64_t> fromLocal(const LocalDateTime& t);

// Days since 1970-01-01 of a proleptic Gregorian date, and back.
int64_t daysFromCivil(int year, int month, int day);
void civilFromDays(int64_t days, int& year, int& month, int& day);
bool validDate(int year, int month, int day);

// A signed difference of two times. The components follow the total's sign and
// are truncated toward zero: -125 s is -2 minutes and -5 seconds.
struct Span {
    int64_t total = 0;  // seconds
    int64_t totalSeconds() const { return total; }
    int64_t totalMinutes() const { return total / 60; }  // whole minutes
    int64_t totalHours() const { return total / 3600; }  // whole hours
    int64_t days() const { return total / 86400; }
    int hours() const { return int(total / 3600 % 24); }  // -23..23
    int minutes() const { return int(total / 60 % 60); }  // -59..59
    int seconds() const { return int(total % 60); }       // -59..59
};
// to - from.
inline Span span(int64_t from, int64_t to) { return Span{to - from}; }

}  // namespace pf::clock
