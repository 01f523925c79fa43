/*
 * Checks how text typed for a discount, quantity or price becomes numbers, and how a bill's lines
 * react to a changed quantity. The two parsers refuse in different ways: parseDiscountPercent
 * returns an empty optional, while parseLineEdit throws a UserError. The quantity helpers meet at
 * 0, which stepDown returns as its lowest result here and setLineQty takes as the order to remove
 * a line.
 */
#include "app/counter/bill_edit.h"

#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/data/user_error.h"

namespace tessaro {
namespace {

TEST(ParseDiscountPercentTest, AcceptsOnlyFiniteNumbersFrom0To100) {
    struct Case {
        const char* text;
        std::optional<double> expected;
    };
    const std::vector<Case> cases = {
        {"10", 10},
        {" 12.5 ", 12.5},
        {"0", 0},
        {"100", 100},
        {"100.5", std::nullopt},
        {"-1", std::nullopt},
        {"NaN", std::nullopt},
        {"inf", std::nullopt},
        {"1e999", std::nullopt},
        {"", std::nullopt},
        {"ten", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // Comparing optionals keeps a discount of 0 apart from a refusal, so "0" has to come back
        // as a value.
        EXPECT_EQ(parseDiscountPercent(c.text), c.expected);
    }
}

TEST(PercentTextTest, WritesWholeNumbersWithOneDecimal) {
    const std::vector<std::pair<double, std::string>> cases = {
        {10, "10.0"}, {12.5, "12.5"}, {0.1, "0.1"}, {100, "100.0"}, {33.333, "33.333"}};
    for (const auto& [percent, expected] : cases) EXPECT_EQ(percentText(percent), expected);
}

TEST(ParseLineEditTest, RefusesEveryQuantityOrPriceThatCannotBeSaved) {
    struct Case {
        const char* qty;
        const char* price;
        std::optional<double> expectedQty;  // nothing: refused
        std::int64_t expectedPrice = 0;
    };
    // A comma counts as a decimal mark, and prices come back in the currency's smallest unit:
    // "1.50" gives 150. The quantity limit of 1000000 is itself accepted.
    const std::vector<Case> cases = {
        {"2", "1.50", 2, 150},
        {"2,5", "0", 2.5, 0},
        {"0.0004", "1.00", std::nullopt},  // rounds to 0: would remove the line
        {"0", "1.00", std::nullopt},
        {"1000000", "1.00", 1000000, 100},
        {"1000000.1", "1.00", std::nullopt},
        {"abc", "1.00", std::nullopt},
        {"1", "", std::nullopt},
        {"1", "-1.00", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.qty) + " / " + c.price);
        if (c.expectedQty) {
            const LineEdit edit = parseLineEdit(c.qty, c.price, kDefaultCurrency);
            EXPECT_EQ(edit.qty, *c.expectedQty);
            EXPECT_EQ(edit.unitPrice, c.expectedPrice);
        } else {
            try {
                parseLineEdit(c.qty, c.price, kDefaultCurrency);
                // Reached only if nothing was thrown; without it, an accepted bad value would pass
                // unnoticed.
                ADD_FAILURE() << "accepted";
            } catch (const UserError& e) {
                EXPECT_EQ(e.message(), "Check the quantity and price.");
            }
        }
    }
}

TEST(QuantityStepperTest, LessRemovesTheLineBelowOneThousandth) {
    EXPECT_EQ(stepDown(1), 0);
    EXPECT_EQ(stepDown(1.5), 0.5);
    // A step that would go below zero, here to -0.5, stops at 0.
    EXPECT_EQ(stepDown(0.5), 0);
    EXPECT_EQ(stepDown(3.1), 2.1);
    EXPECT_EQ(stepUp(0.1), 1.1);
}

TEST(SetLineQtyTest, ZeroOrLessRemovesTheLine) {
    Bill bill(LocalTime::date(2025, 3, 14));
    const Product pen("Pen", 100);
    bill.lines.push_back(BillLine{pen, 1, 100, {}, "", ""});
    bill.lines.push_back(BillLine{pen, 2, 100, {}, "", ""});
    setLineQty(bill, 1, 4.5);
    EXPECT_EQ(bill.lines[1].qty, 4.5);
    setLineQty(bill, 0, 0);
    ASSERT_EQ(bill.lines.size(), 1u);
    EXPECT_EQ(bill.lines[0].qty, 4.5);
    setLineQty(bill, 5, 1);  // no such line
    EXPECT_EQ(bill.lines.size(), 1u);
}

}  // namespace
}  // namespace tessaro
