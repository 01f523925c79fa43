/*
 * Converts local calendar times to and from text, day numbers and map keys, and reads the system
 * clock. Day arithmetic goes through a count of days from 1970-01-01: dayNumber() and
 * fromDayNumber() are inverses, and weekday() and addDays() build on them. Text is written by
 * textInto() and read by tryParseTime(), which also accepts shorter forms. Time zones matter only
 * in systemNow() and epochLocal(), which ask the platform for the local time.
 */
#include "app/data/local_time.h"

#include <charconv>
#include <chrono>
#include <cstring>
#include <ctime>

namespace tessaro {

namespace {

// The value's digits, with a leading '-' when negative, padded with zeros to at least `width` digits.
char* putPadded(char* out, long long value, int width) {
    // Every field of a sound time fits its width; writing its digits in place is most of writing a record.
    static constexpr long long kLimit[] = {1, 10, 100, 1000, 10000};
    if (width >= 1 && width <= 4 && value >= 0 && value < kLimit[width]) {
        for (int i = width - 1; i >= 0; --i, value /= 10) out[i] = static_cast<char>('0' + value % 10);
        return out + width;
    }
    // Negated as unsigned, because the smallest long long has no positive counterpart.
    const unsigned long long magnitude =
        value < 0 ? 0ULL - static_cast<unsigned long long>(value) : static_cast<unsigned long long>(value);
    if (value < 0) *out++ = '-';
    char digits[24];
    const auto count =
        static_cast<int>(std::to_chars(digits, digits + sizeof digits, magnitude).ptr - digits);
    // The width counts digits without the sign: -5 at width 2 becomes "-05".
    for (int i = count; i < width; ++i) *out++ = '0';
    std::memcpy(out, digits, static_cast<std::size_t>(count));
    return out + count;
}

void appendPadded(std::string& out, long long value, int width) {
    char text[32];
    out.append(text, putPadded(text, value, width));
}

// Civil-from-days and days-from-civil on the proleptic Gregorian calendar.
std::int64_t daysFromCivil(std::int64_t y, unsigned m, unsigned d) {
    // The year is taken to start in March, which puts the leap day last; January and February
    // belong to the year before. For 1970-01-01 this gives year 1969, era 4, day of year 306 and
    // day of era 135080, and 4 * 146097 + 135080 - 719468 is 0.
    y -= m <= 2;
    // Rounds down for negative years too, where plain division would round toward zero.
    const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
    const auto yoe = static_cast<unsigned>(y - era * 400);
    const unsigned doy = (153 * (m > 2 ? m - 3 : m + 9) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + static_cast<std::int64_t>(doe) - 719468;
}

// Reads exactly `count` digits and leaves `out` alone on failure. The bounds check here lets
// callers pass positions near the end of the text.
bool readDigits(std::string_view s, std::size_t pos, std::size_t count, int& out) {
    if (pos + count > s.size()) return false;
    int v = 0;
    for (std::size_t i = pos; i < pos + count; ++i) {
        if (s[i] < '0' || s[i] > '9') return false;
        v = v * 10 + (s[i] - '0');
    }
    out = v;
    return true;
}

// A leap second, reported as 60, becomes 59, because tryParseTime refuses seconds above 59.
LocalTime fromTm(const std::tm& tm, int microsecond) {
    return LocalTime{tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday,
                     tm.tm_hour,        tm.tm_min,     tm.tm_sec > 59 ? 59 : tm.tm_sec,
                     microsecond};
}

std::tm localTm(std::time_t t) {
    std::tm tm{};
#ifdef _WIN32
    localtime_s(&tm, &t);
#else
    localtime_r(&t, &tm);
#endif
    return tm;
}

}  // namespace

bool isLeapYear(int year) {
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

int daysInMonth(int year, int month) {
    static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (month == 2 && isLeapYear(year)) return 29;
    // The month must be at least 1; the remainder wraps 13 round to January.
    return kDays[(month - 1) % 12];
}

LocalTime fromDayNumber(std::int64_t z) {
    z += 719468;
    const std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const auto doe = static_cast<unsigned>(z - era * 146097);
    // Takes out the leap days passed so far, so that dividing by 365 gives the year within the
    // 400-year era. Day of era 135080 gives (135080 - 92 + 3 - 0) / 365 = 369, hence 1969, which
    // the January adjustment below turns into 1970.
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const std::int64_t y = static_cast<std::int64_t>(yoe) + era * 400;
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const unsigned mp = (5 * doy + 2) / 153;
    const unsigned d = doy - (153 * mp + 2) / 5 + 1;
    const unsigned m = mp < 10 ? mp + 3 : mp - 9;
    return LocalTime::date(static_cast<int>(y + (m <= 2)), static_cast<int>(m), static_cast<int>(d));
}

std::int64_t LocalTime::dayNumber() const {
    return daysFromCivil(year, static_cast<unsigned>(month), static_cast<unsigned>(day));
}

int LocalTime::weekday() const {
    const std::int64_t n = dayNumber();  // 1970-01-01 was a Thursday
    // Monday is 1 and Sunday 7. Day 0 gives 3 + 1 = 4, a Thursday; adding 7 keeps days before 1970
    // from going negative, so day -1 gives 3.
    return static_cast<int>(((n % 7) + 7 + 3) % 7) + 1;
}

// Moves the calendar date and keeps the clock reading, with no daylight-saving adjustment. Two
// days after 2024-02-28 is 2024-03-01.
LocalTime LocalTime::addDays(std::int64_t days) const {
    LocalTime t = fromDayNumber(dayNumber() + days);
    t.hour = hour;
    t.minute = minute;
    t.second = second;
    t.microsecond = microsecond;
    return t;
}

// Writes no terminating NUL and returns the length; `out` needs room for kMaxText characters, as
// in toText().
std::size_t LocalTime::textInto(char* out) const {
    char* p = out;
    p = putPadded(p, year, 4);
    *p++ = '-';
    p = putPadded(p, month, 2);
    *p++ = '-';
    p = putPadded(p, day, 2);
    *p++ = 'T';
    p = putPadded(p, hour, 2);
    *p++ = ':';
    p = putPadded(p, minute, 2);
    *p++ = ':';
    p = putPadded(p, second, 2);
    *p++ = '.';
    p = putPadded(p, microsecond / 1000, 3);
    // Three further digits appear only when needed: 500000 microseconds end in ".500", 5 in
    // ".000005".
    if (microsecond % 1000 != 0) p = putPadded(p, microsecond % 1000, 3);
    return static_cast<std::size_t>(p - out);
}

std::string LocalTime::toText() const {
    char text[kMaxText];
    return std::string(text, textInto(text));
}

std::optional<LocalTime> tryParseTime(std::string_view s) {
    LocalTime t;
    if (s.size() < 10 || !readDigits(s, 0, 4, t.year) || s[4] != '-' || !readDigits(s, 5, 2, t.month) ||
        s[7] != '-' || !readDigits(s, 8, 2, t.day)) {
        return std::nullopt;
    }
    // The month is checked before daysInMonth() relies on it.
    if (t.month < 1 || t.month > 12 || t.day < 1 || t.day > daysInMonth(t.year, t.month)) return std::nullopt;
    if (s.size() == 10) return t;
    // A time needs at least hours and minutes; the length test comes before s[13] is read.
    if ((s[10] != 'T' && s[10] != ' ') || s.size() < 16 || !readDigits(s, 11, 2, t.hour) || s[13] != ':' ||
        !readDigits(s, 14, 2, t.minute)) {
        return std::nullopt;
    }
    std::size_t pos = 16;
    if (pos < s.size()) {
        if (s[pos] != ':' || !readDigits(s, pos + 1, 2, t.second)) return std::nullopt;
        pos += 3;
        if (pos < s.size()) {
            if (s[pos] != '.' && s[pos] != ',') return std::nullopt;
            ++pos;
            const std::size_t start = pos;
            int micro = 0;
            while (pos < s.size() && s[pos] >= '0' && s[pos] <= '9') {
                // Digits after the sixth are dropped, not rounded: ".1234567" gives 123456.
                if (pos - start < 6) micro = micro * 10 + (s[pos] - '0');
                ++pos;
            }
            const std::size_t count = pos - start;
            // Nothing may follow the fraction, so a zone suffix such as "Z" is refused.
            if (count == 0 || count > 9 || pos != s.size()) return std::nullopt;
            // Scales short fractions up to microseconds: ".5" becomes 500000.
            for (std::size_t i = count; i < 6; ++i) micro *= 10;
            t.microsecond = micro;
        }
    }
    if (t.hour > 23 || t.minute > 59 || t.second > 59) return std::nullopt;
    return t;
}

// West of Greenwich this can fall on 1969-12-31.
LocalTime epochLocal() {
    return fromTm(localTm(0), 0);
}

// The cut at ten characters fits years of four digits without a sign.
std::string isoDate(const LocalTime& t) {
    return t.toText().substr(0, 10);
}
std::string isoMonth(const LocalTime& t) {
    return t.toText().substr(0, 7);
}

// The year is not padded here, unlike in isoMonth(): year 987 gives "987-05" and not "0987-05".
std::string monthKey(const LocalTime& t) {
    std::string s = std::to_string(t.year);
    s.push_back('-');
    appendPadded(s, t.month, 2);
    return s;
}

std::string dayKey(const LocalTime& t) {
    std::string s = monthKey(t);
    s.push_back('-');
    appendPadded(s, t.day, 2);
    return s;
}

std::string yearKey(const LocalTime& t) {
    return std::to_string(t.year);
}

LocalTime systemNow() {
    const auto now = std::chrono::system_clock::now();
    const auto micros = std::chrono::duration_cast<std::chrono::microseconds>(now.time_since_epoch()).count();
    std::int64_t secs = micros / 1'000'000;
    std::int64_t rem = micros % 1'000'000;
    // Before 1970 the remainder is negative. One microsecond before the epoch gives 0 seconds and
    // -1, corrected to second -1 and 999999 microseconds.
    if (rem < 0) {
        rem += 1'000'000;
        --secs;
    }
    return fromTm(localTm(static_cast<std::time_t>(secs)), static_cast<int>(rem));
}

}  // namespace tessaro
