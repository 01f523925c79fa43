#pragma once

#include <filesystem>

#include "app/data/local_time.h"

namespace tessaro::bench {

// The day a generated school's data ends when no other is given (the tests' fixed school).
inline constexpr LocalTime kLargeSchoolNow{2025, 12, 15, 16, 0, 0};

// Writes the data folder of a large school under `parent` (parent/tessaro), through the file store's own
// saves: 2,000 students in 60 classes, 80 staff, 3,000 items (half of them fee items without stock),
// 93 days of 800 three-line sales up to `end` with a stock move per line of a stocked item, the attendance
// of every class on every school day of two years, the monthly charges of the twelve months up to `end`
// with a payment for each that is due by `end` (the students' balances follow), 180 marked exams and 200
// shifts. The same data for the same end. The end is noted beside the data folder for largeSchoolNow.
void writeLargeSchool(const std::filesystem::path& parent, const LocalTime& end = kLargeSchoolNow);

// The end of the school written under `parent`: "now" for a benchmark that starts the program on it, so
// that its sales lie within the days the program loads. kLargeSchoolNow for a folder without the note.
LocalTime largeSchoolNow(const std::filesystem::path& parent);

// Copies the school written under `parent` to `scratch` (scratch/tessaro, whatever was there before removed),
// with the note of its end, so that a benchmark's writes leave the generated one as it was. Gives `scratch`.
std::filesystem::path copyLargeSchool(const std::filesystem::path& parent,
                                      const std::filesystem::path& scratch);

}  // namespace tessaro::bench
