#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "app/data/local_time.h"

namespace tessaro {

// One bar of a sales chart: its label under the bar and its amount in minor units.
struct ChartBar {
    std::string label;
    std::int64_t value = 0;

    bool operator==(const ChartBar&) const = default;
};

// The bars of a day by hour: from 8 (or the first hour with sales, when earlier) to 20 (or the last hour with
// sales, when later), labelled "08h".
std::vector<ChartBar> hourlyBars(const std::array<std::int64_t, 24>& totals);

// One bar per calendar day from the day of `start` while the day starts before `end`, with the total under
// the day's key (0 when absent), labelled with the day of the month ("7").
std::vector<ChartBar> dailyBars(const LocalTime& start, const LocalTime& end,
                                const std::map<std::string, std::int64_t>& totalsByDay);

// The largest bar value, or 0.
std::int64_t maxBarValue(const std::vector<ChartBar>& bars);

// A bar's height in logical units: 2 + 130 × value / max for a positive value, 2 otherwise or when max is 0.
double barHeight(std::int64_t value, std::int64_t max);

// Whether the label of the bar at `index` shows: always up to 16 bars, else every third one from the first.
bool barLabelShown(std::size_t index, std::size_t barCount);

}  // namespace tessaro
