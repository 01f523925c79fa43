#pragma once

#include <filesystem>

#include "app/data/local_time.h"

namespace tessaro::bench {

// The day the generated school's data ends; the load benchmark loads "now" at this time.
inline constexpr LocalTime kLargeSchoolNow{2025, 12, 15, 16, 0, 0};

// Writes the data folder of a large school under `parent` (parent/tessaro), through the file store's own
// saves: 2,000 students in 60 classes, 80 staff, 3,000 items (half of them fee items without stock),
// 93 days of 800 three-line sales up to kLargeSchoolNow with a stock move per line of a stocked item, the
// attendance of every class on every school day of two years, a year of monthly charges with a payment for
// each, 180 marked exams and 200 shifts. The same data each time.
void writeLargeSchool(const std::filesystem::path& parent);

// Copies the school written under `parent` to `scratch` (scratch/tessaro, whatever was there before removed),
// so that a benchmark's writes leave the generated one as it was. Gives `scratch`.
std::filesystem::path copyLargeSchool(const std::filesystem::path& parent,
                                      const std::filesystem::path& scratch);

}  // namespace tessaro::bench
