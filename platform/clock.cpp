/*
 * Reads the time from the system clock or from a settable fake, and converts between unix seconds,
 * civil dates and ISO text. The fake flag and its millisecond count are shared state: the wall and
 * monotonic reads both test the flag, so a fake governs both. Text conversion splits a time into
 * whole days and seconds of the day, and the civil-date pair maps days to year, month and day.
 * Local time goes through the C library's zone rules instead.
 */
#include "platform/clock.h"

#include <sys/time.h>

#include <cctype>
#include <chrono>
#include <cstdio>
#include <ctime>

namespace pf::clock {
namespace {
bool g_fake = false;
int64_t g_fakeMillis = 0;

// Rounds toward minus infinity, where plain division rounds toward zero: -1 over 86400 gives -1,
// not 0. Times before 1970 therefore land on the preceding day.
int64_t floorDiv(int64_t a, int64_t b) { return a / b - ((a % b != 0) && ((a < 0) != (b < 0))); }

// A small cursor over the text being parsed.
struct Cursor {
    std::string_view s;
    size_t i = 0;
    bool end() const { return i >= s.size(); }
    char peek() const { return end() ? '\0' : s[i]; }
    bool eat(char c) {
        if (peek() != c) return false;
        ++i;
        return true;
    }
    // Exactly n digits.
    bool digits(int n, int& out) {
        // Collected locally so that out changes only when all n digits were read. A failed read
        // may already have moved the cursor, except with n = 1, which the fraction loop relies on
        // to stop cleanly.
        int v = 0;
        for (int k = 0; k < n; ++k) {
            if (end() || !std::isdigit(static_cast<unsigned char>(s[i]))) return false;
            v = v * 10 + (s[i++] - '0');
        }
        out = v;
        return true;
    }
};
}  // namespace

int64_t nowUnixMillis() {
    if (g_fake) return g_fakeMillis;
    timeval tv{};
    gettimeofday(&tv, nullptr);
    return int64_t(tv.tv_sec) * 1000 + tv.tv_usec / 1000;
}
int64_t nowUnix() { return floorDiv(nowUnixMillis(), 1000); }
void setFake(int64_t t) {
    g_fake = true;
    g_fakeMillis = t * 1000;
}
// Shifts only the stored value, so it has no effect on readings while the real clock is in use,
// and a later setFake overwrites it.
void advanceFake(int64_t seconds) { g_fakeMillis += seconds * 1000; }
void advanceFakeMillis(int64_t millis) { g_fakeMillis += millis; }
double monotonicSeconds() {
    if (g_fake) return static_cast<double>(g_fakeMillis) / 1000.0;
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}
void useReal() { g_fake = false; }
bool isFake() { return g_fake; }

// Howard Hinnant's civil-date algorithms.
int64_t daysFromCivil(int year, int month, int day) {
    // Years are counted from March, which puts the leap day last: January and February belong to
    // the year before. For 1970-01-01, y is 1969, era 4, yoe 369 and doy 306, so doe is 135080 and
    // the result is 584388 + 135080 - 719468 = 0.
    int64_t y = int64_t(year) - (month <= 2);
    int64_t era = floorDiv(y, 400);
    int64_t yoe = y - era * 400;
    int64_t mp = (month + 9) % 12;
    int64_t doy = (153 * mp + 2) / 5 + day - 1;
    int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + doe - 719468;
}

void civilFromDays(int64_t z, int& year, int& month, int& day) {
    z += 719468;
    int64_t era = floorDiv(z, 146097);
    int64_t doe = z - era * 146097;
    // Takes out the leap days before dividing, so that the last day of a leap year stays in it:
    // doe 1460 gives 1459 / 365 = 3, where 1460 / 365 would give 4.
    int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    int64_t mp = (5 * doy + 2) / 153;
    day = int(doy - (153 * mp + 2) / 5 + 1);
    month = int(mp < 10 ? mp + 3 : mp - 9);
    year = int(yoe + era * 400 + (month <= 2));
}

bool validDate(int year, int month, int day) {
    static const int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (month < 1 || month > 12 || day < 1) return false;
    bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    int max = kDays[month - 1] + (month == 2 && leap ? 1 : 0);
    return day <= max;
}

std::string toIso8601Utc(int64_t t) {
    int64_t days = floorDiv(t, 86400);
    // Always 0 to 86399 because days was floored: t = -1 gives day -1 and second 86399, printed as
    // 1969-12-31T23:59:59Z.
    int64_t sod = t - days * 86400;
    int y, m, d;
    civilFromDays(days, y, m, d);
    char buf[40];
    std::snprintf(buf, sizeof buf, "%04d-%02d-%02dT%02d:%02d:%02dZ", y, m, d, int(sod / 3600),
                  int(sod / 60 % 60), int(sod % 60));
    return buf;
}

std::optional<int64_t> parseIso8601(std::string_view text) {
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front()))) text.remove_prefix(1);
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back()))) text.remove_suffix(1);
    Cursor c{text};
    int y, mo, d, h = 0, mi = 0, s = 0;
    if (!c.digits(4, y) || !c.eat('-') || !c.digits(2, mo) || !c.eat('-') || !c.digits(2, d))
        return std::nullopt;
    if (!validDate(y, mo, d)) return std::nullopt;
    int64_t offset = 0;
    // A bare date skips all this and means midnight UTC, as the time fields and offset keep their
    // zeros.
    if (!c.end()) {
        if (!(c.eat('T') || c.eat('t') || c.eat(' '))) return std::nullopt;
        if (!c.digits(2, h) || !c.eat(':') || !c.digits(2, mi)) return std::nullopt;
        if (c.eat(':')) {
            if (!c.digits(2, s)) return std::nullopt;
            if (c.eat('.') || c.eat(',')) {
                // One digit must follow the separator; the rest are read and dropped, so .999 does
                // not round up.
                int digit;
                if (!c.digits(1, digit)) return std::nullopt;
                while (c.digits(1, digit)) {
                }
            }
        }
        if (h > 23 || mi > 59 || s > 59) return std::nullopt;
        if (c.eat('Z') || c.eat('z')) {
        } else if (c.peek() == '+' || c.peek() == '-') {
            int sign = c.peek() == '-' ? -1 : 1;
            ++c.i;
            int oh, om = 0;
            if (!c.digits(2, oh)) return std::nullopt;
            if (c.eat(':')) {
                if (!c.digits(2, om)) return std::nullopt;
            } else if (!c.end() && !c.digits(2, om)) {
                return std::nullopt;
            }
            if (oh > 23 || om > 59) return std::nullopt;
            offset = sign * (int64_t(oh) * 3600 + om * 60);
        }
        if (!c.end()) return std::nullopt;
    }
    // The offset is subtracted to reach UTC: 10:00:00+02:00 has offset 7200 and becomes 08:00:00Z.
    return daysFromCivil(y, mo, d) * 86400 + int64_t(h) * 3600 + mi * 60 + s - offset;
}

LocalDateTime toLocal(int64_t t) {
    std::time_t tt = static_cast<std::time_t>(t);
    std::tm tm{};
    localtime_r(&tt, &tm);
    return LocalDateTime{tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday, tm.tm_hour,
                         tm.tm_min,         tm.tm_sec,     tm.tm_wday};
}

LocalDateTime localNow() { return toLocal(nowUnix()); }

std::optional<int64_t> fromLocal(const LocalDateTime& t) {
    // Checked beforehand because mktime normalises fields that are out of range: 31 April would
    // quietly become 1 May.
    if (!validDate(t.year, t.month, t.day) || t.hour < 0 || t.hour > 23 || t.minute < 0 || t.minute > 59 ||
        t.second < 0 || t.second > 59)
        return std::nullopt;
    std::tm tm{};
    tm.tm_year = t.year - 1900;
    tm.tm_mon = t.month - 1;
    tm.tm_mday = t.day;
    tm.tm_hour = t.hour;
    tm.tm_min = t.minute;
    tm.tm_sec = t.second;
    tm.tm_isdst = -1;  // let the zone rules decide
    std::time_t r = std::mktime(&tm);
    // mktime returns -1 on failure, but also for the second before the epoch, so -1 is accepted
    // only for that date.
    if (r == std::time_t(-1) && !(t.year == 1969 && t.month == 12 && t.day == 31)) return std::nullopt;
    return int64_t(r);
}

}  // namespace pf::clock
