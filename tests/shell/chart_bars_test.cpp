/*
 * Checks the functions that turn totals into chart bars: which hours or days get a bar, how tall a
 * bar is drawn and which labels are shown. Totals come in by hour or by day key, and each bar
 * carries a label and a value. Height and label rules are tested apart from the bars, with plain
 * numbers.
 */
#include "app/shell/chart_bars.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "app/shell/format.h"

namespace tessaro {
namespace {

// Reduces the bars to their labels, so that a whole row can be compared at once.
std::vector<std::string> labelsOf(const std::vector<ChartBar>& bars) {
    std::vector<std::string> labels;
    for (const ChartBar& bar : bars) labels.push_back(bar.label);
    return labels;
}

// Both ends are included, so 8 to 20 gives 13 bars. An hour with a total outside that range moves
// only its own end: 6 gives 6 to 20, which is 15 bars, and 23 gives 8 to 23, which is 16.
TEST(HourlyBars, SpanEightToTwentyAndWidenForEarlierOrLaterSales) {
    struct Case {
        const char* name;
        std::vector<int> hoursWithSales;
        std::string first;
        std::string last;
        std::size_t count;
    };
    const Case cases[] = {
        {"no sales", {}, "08h", "20h", 13},
        {"sales inside the day", {10, 14}, "08h", "20h", 13},
        {"an early sale", {6}, "06h", "20h", 15},
        {"a late sale", {23}, "08h", "23h", 16},
        {"midnight and late", {0, 22}, "00h", "22h", 23},
    };
    for (const Case& c : cases) {
        std::array<std::int64_t, 24> totals{};
        for (int hour : c.hoursWithSales) totals[hour] = 500;
        const auto bars = hourlyBars(totals);
        ASSERT_EQ(bars.size(), c.count) << c.name;
        EXPECT_EQ(bars.front().label, c.first) << c.name;
        EXPECT_EQ(bars.back().label, c.last) << c.name;
        // Looks each hour up by its label, to show that the total stands on the right bar and not
        // just that the range fits.
        for (int hour : c.hoursWithSales) {
            const std::string label = pad2(hour) + "h";
            const auto at =
                std::find_if(bars.begin(), bars.end(), [&](const ChartBar& b) { return b.label == label; });
            ASSERT_NE(at, bars.end()) << c.name;
            EXPECT_EQ(at->value, 500) << c.name;
        }
    }
}

// Any total other than zero widens the range, a negative one too, and the bar keeps its negative
// value.
TEST(HourlyBars, AnHourWithOnlyRefundsCountsAsAnHourWithATotal) {
    std::array<std::int64_t, 24> totals{};
    totals[7] = -300;
    const auto bars = hourlyBars(totals);
    EXPECT_EQ(bars.front().label, "07h");
    EXPECT_EQ(bars.front().value, -300);
}

// The start counts as a whole day although it is 15:30, and the end day, 3 March, gets no bar.
// 2024 is a leap year, so the 29th is among them; it has no total and gets 0.
TEST(DailyBars, OneBarPerDayBeforeTheEndWithTotalsByDayKey) {
    const std::map<std::string, std::int64_t> totals{{"2024-02-28", 1200}, {"2024-03-01", 50}};
    const auto bars = dailyBars(LocalTime{2024, 2, 27, 15, 30}, LocalTime::date(2024, 3, 3), totals);
    EXPECT_EQ(labelsOf(bars), (std::vector<std::string>{"27", "28", "29", "1", "2"}));
    EXPECT_EQ(bars[1].value, 1200);
    EXPECT_EQ(bars[2].value, 0);
    EXPECT_EQ(bars[3].value, 50);
}

TEST(DailyBars, AnEndAtOrBeforeTheStartGivesNoBars) {
    EXPECT_TRUE(dailyBars(LocalTime::date(2024, 3, 3), LocalTime::date(2024, 3, 3), {}).empty());
    EXPECT_TRUE(dailyBars(LocalTime::date(2024, 3, 3), LocalTime::date(2024, 3, 1), {}).empty());
}

// The height is 2 plus a share of 130: 50 of 100 gives 2 + 65 = 67, and the largest value gives
// 132. Zero and negative values stay at 2, also when the largest value is itself zero or below.
TEST(BarHeight, ScalesPositiveValuesToTheLargestAndFlattensTheRest) {
    EXPECT_DOUBLE_EQ(barHeight(100, 100), 132.0);
    EXPECT_DOUBLE_EQ(barHeight(50, 100), 67.0);
    EXPECT_DOUBLE_EQ(barHeight(0, 100), 2.0);
    EXPECT_DOUBLE_EQ(barHeight(-40, 100), 2.0);
    EXPECT_DOUBLE_EQ(barHeight(0, 0), 2.0);
    EXPECT_DOUBLE_EQ(barHeight(-5, -5), 2.0);
    // The largest value never goes below 0, neither without bars nor with only negative ones.
    EXPECT_EQ(maxBarValue({}), 0);
    EXPECT_EQ(maxBarValue({{"a", -5}, {"b", -1}}), 0);
    EXPECT_EQ(maxBarValue({{"a", 5}, {"b", 9}}), 9);
}

// Up to 16 bars each label is shown. Above that only the indexes 0, 3, 6 and so on keep theirs,
// which for the 30 days of April gives 1, 4, 7 up to 28.
TEST(BarLabels, EveryThirdLabelShowsPastSixteenBars) {
    EXPECT_TRUE(barLabelShown(1, 16));
    EXPECT_TRUE(barLabelShown(15, 16));
    const auto month = dailyBars(LocalTime::date(2024, 4, 1), LocalTime::date(2024, 5, 1), {});
    ASSERT_EQ(month.size(), 30u);
    std::vector<std::string> shown;
    for (std::size_t i = 0; i < month.size(); ++i) {
        if (barLabelShown(i, month.size())) shown.push_back(month[i].label);
    }
    EXPECT_EQ(shown, (std::vector<std::string>{"1", "4", "7", "10", "13", "16", "19", "22", "25", "28"}));
}

}  // namespace
}  // namespace tessaro
