#pragma once

#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

#include "app/data/checked_money.h"
#include "app/data/user_error.h"

namespace tessaro {

// Money arithmetic of the till. Amounts are whole minor units; quantities, percentages and tax rates are
// reals. A real takes part by its decimal value (the shortest digits that read back to it, which are the
// digits the user typed and the store wrote), so 2.675 kg at 100 is exactly 267.5 and rounds to 268. Every
// rounding is half away from zero on the exact result, worked in 128-bit integers.
//
// A money result that does not fit 64 bits throws UserError(kAmountTooLarge); nothing wraps. A quantity,
// percent or rate that is not finite throws std::invalid_argument: no stored or typed value can be one.

inline constexpr std::string_view kTaxRateOutOfRange = l10n::noop("Tax rate must be 0 to 100.");

// round(amount × factor).
std::int64_t scaleMoney(std::int64_t amount, double factor);
// The cost of a line: round(unitCost × qty) on the exact decimal product, so 0.145 × 100 costs 15. Summaries
// and profit never refuse a sale for its cost: a quantity that is not finite costs 0, and a cost past the
// int64 range is held at its end.
std::int64_t lineCost(std::int64_t unitCost, double qty);
// round(amount × part / whole) on the exact decimal values: a refund's share of a line's amount, so 0.1 of a
// 0.2 line of 167 is exactly 83.5 and gives 84. The whole must not be 0.
std::int64_t shareOfMoney(std::int64_t amount, double part, double whole);
// round((a × weightA + b × weightB) / (weightA + weightB)) on the exact decimal values: the average cost of
// stock on hand and a delivery. The weights must not add up to 0. Weights so far apart in size that the exact
// sum leaves 128 bits (a stock of 1e9 beside a quantity of 1e-30) are worked in long double instead.
std::int64_t averageOfMoney(std::int64_t a, double weightA, std::int64_t b, double weightB);
// round(amount × percent / 100); also the tax that the till adds to a price at a rate.
std::int64_t percentOfMoney(std::int64_t amount, double percent);

// The tax held in a price that includes it: amount − round(amount / (1 + rate / 100)). A rate of −100 or less
// leaves no price to take tax from and is refused with UserError(kTaxRateOutOfRange).
std::int64_t inclusiveTax(std::int64_t amount, double rate);

// Shares `amount` over `weights` in proportion, by the largest remainder: every share is the floor of its
// exact part, and the units left over go one each to the largest remainders, equal remainders in list order.
// The shares add up to `amount`. A weight below 0 counts as 0 (a line that takes money off the bill cannot
// carry a share of a discount); when the amount is 0 or no weight is above 0, every share is 0.
std::vector<std::int64_t> spreadDiscount(std::int64_t amount, std::span<const std::int64_t> weights);

}  // namespace tessaro
