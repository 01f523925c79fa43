#pragma once

#include <compare>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace tessaro {

// A local date and time without a zone, to the microsecond: the form in which every time is stored.
struct LocalTime {
    int year = 1970;
    int month = 1;  // 1..12
    int day = 1;    // 1..31
    int hour = 0;
    int minute = 0;
    int second = 0;
    int microsecond = 0;  // 0..999999

    auto operator<=>(const LocalTime&) const = default;

    static LocalTime date(int year, int month, int day) { return LocalTime{year, month, day}; }

    // The stored text: YYYY-MM-DDTHH:MM:SS.mmm, followed by three more digits when the microseconds are not
    // 0.
    std::string toText() const;
    // The same text written at `out`, which has room for kMaxText characters; gives its length.
    std::size_t textInto(char* out) const;
    static constexpr std::size_t kMaxText = 96;

    // The same wall-clock time `days` days later (or earlier when negative); the time of day is kept.
    LocalTime addDays(std::int64_t days) const;
    // Midnight at the start of this time's day.
    LocalTime startOfDay() const { return date(year, month, day); }
    // Days since 1970-01-01 of this time's date (negative before).
    std::int64_t dayNumber() const;
    // 1 = Monday .. 7 = Sunday.
    int weekday() const;
};

bool isLeapYear(int year);
int daysInMonth(int year, int month);
LocalTime fromDayNumber(std::int64_t days);

// Parses YYYY-MM-DD (midnight) or a date-time with 'T' (or a blank) and fewer or more time parts:
// HH:MM, HH:MM:SS, HH:MM:SS.f with 1 to 9 fraction digits (kept to the microsecond). No zone is accepted.
// Any other text, or a date or time that does not exist, gives nothing.
std::optional<LocalTime> tryParseTime(std::string_view text);

// The epoch instant (1970-01-01 00:00 UTC) as a local time of this machine's zone: the time a record gets
// when its stored time cannot be read.
LocalTime epochLocal();

// Key texts. isoDate and isoMonth cut the stored text; dayKey and monthKey are built from the parts; for
// years 1000 to 9999 they agree.
std::string isoDate(const LocalTime& t);
std::string isoMonth(const LocalTime& t);
std::string dayKey(const LocalTime& t);
std::string monthKey(const LocalTime& t);
std::string yearKey(const LocalTime& t);

// The clock that tells operations what time it is; tests give a fixed one.
using Clock = std::function<LocalTime()>;
LocalTime systemNow();
inline Clock systemClock() {
    return &systemNow;
}

}  // namespace tessaro
