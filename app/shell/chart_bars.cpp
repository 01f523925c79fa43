/*
 * Turns sales totals into chart bars and works out their heights and labels. Bars from either
 * builder can go to maxBarValue(), whose result is the scale for barHeight().
 */
#include "app/shell/chart_bars.h"

#include <algorithm>

#include "app/shell/format.h"

namespace tessaro {

// Sales at 6 and 22 widen the range to 17 bars, 06h to 22h; a day without sales keeps 13.
std::vector<ChartBar> hourlyBars(const std::array<std::int64_t, 24>& totals) {
    int first = 8;
    int last = 20;
    for (int hour = 0; hour < 24; ++hour) {
        if (totals[hour] == 0) continue;
        first = std::min(first, hour);
        last = std::max(last, hour);
    }
    std::vector<ChartBar> bars;
    for (int hour = first; hour <= last; ++hour) bars.push_back({pad2(hour) + "h", totals[hour]});
    return bars;
}

std::vector<ChartBar> dailyBars(const LocalTime& start, const LocalTime& end,
                                const std::map<std::string, std::int64_t>& totalsByDay) {
    std::vector<ChartBar> bars;
    // From the 7th at 15:00 to the 9th at 00:00 this gives bars 7 and 8, as the end is exclusive.
    for (LocalTime day = start.startOfDay(); day < end; day = day.addDays(1)) {
        const auto found = totalsByDay.find(dayKey(day));
        bars.push_back({std::to_string(day.day), found == totalsByDay.end() ? 0 : found->second});
    }
    return bars;
}

std::int64_t maxBarValue(const std::vector<ChartBar>& bars) {
    std::int64_t max = 0;
    for (const ChartBar& bar : bars) max = std::max(max, bar.value);
    return max;
}

double barHeight(std::int64_t value, std::int64_t max) {
    if (max <= 0 || value <= 0) return 2.0;
    // With max 200, a value of 50 gives 34.5 and 200 gives the full 132.
    return 2.0 + 130.0 * static_cast<double>(value) / static_cast<double>(max);
}

bool barLabelShown(std::size_t index, std::size_t barCount) {
    return barCount <= 16 || index % 3 == 0;
}

}  // namespace tessaro
