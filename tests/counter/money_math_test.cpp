/*
 * Pins down the rounding and the limits of the money functions, mostly through tables of inputs
 * and expected minor units. Scaling, shares, averages and percentages round the exact decimal
 * result once, with halves going away from zero; inclusiveTax rounds the price before tax and
 * subtracts it. Results that do not fit in 64 bits raise a UserError, while inputs such as NaN
 * raise std::invalid_argument. spreadDiscount splits an amount into whole units, so its tests look
 * at the sum and the order of the shares.
 */
#include "app/data/money_math.h"

#include <cmath>
#include <cstdint>
#include <limits>
#include <stdexcept>
#include <vector>

#include <gtest/gtest.h>

#include "app/data/user_error.h"
#include "tests/counter/counter_fixture.h"

namespace tessaro {
namespace {

using test::kMaxAmount;
using test::kMinAmount;
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();

// Accepts just a UserError with the too-large message. Another type of exception is not caught
// here and fails the test by escaping.
void expectTooLarge(auto&& call) {
    try {
        call();
        ADD_FAILURE() << "expected the amount to be refused";
    } catch (const UserError& e) {
        EXPECT_EQ(e.message(), kAmountTooLarge);
    }
}

// Shared by three functions, so factor is a quantity for scaleMoney but a percentage for
// percentOfMoney and inclusiveTax.
struct ScaleCase {
    std::int64_t amount;
    double factor;
    std::int64_t expected;
};

TEST(ScaleMoney, RoundsTheExactDecimalProductHalfAwayFromZero) {
    // The factor counts as the decimal it is written as, not as its nearest binary value. 100 x
    // 0.285 is then exactly 28.5 and rounds to 29, where the double product falls just below the
    // half and would give 28. The entries near the limits also need more than 64 bits, or more
    // than a double's precision, on the way.
    const ScaleCase cases[] = {
        {1050, 2, 2100},
        {999, 1, 999},
        {333, 1.5, 500},    // 499.5
        {-333, 1.5, -500},  // -499.5
        {1, 0.5, 1},
        {-1, 0.5, -1},
        {1, 0.4999, 0},
        {5, 0.1, 1},        // 0.5
        {100, 0.145, 15},   // 14.5; a double product gives 14.499999999999998
        {100, 0.285, 29},   // 28.5; a double product gives 28.499999999999996
        {50, 0.29, 15},     // 14.5
        {100, 2.675, 268},  // 267.5
        {0, 1e300, 0},
        {7, 0, 0},
        {1, 1e-300, 0},
        {kMaxAmount, 1, kMaxAmount},
        {kMinAmount, 1, kMinAmount},
        {kMaxAmount, 1e-19, 1},                  // 0.922...
        {kMaxAmount, 0.5, 4611686018427387904},  // ...903.5
    };
    for (const auto& c : cases) {
        EXPECT_EQ(scaleMoney(c.amount, c.factor), c.expected) << c.amount << " x " << c.factor;
    }
}

TEST(ScaleMoney, RefusesProductsBeyondSixtyFourBits) {
    expectTooLarge([] { scaleMoney(kMaxAmount, 1.0000001); });
    expectTooLarge(
        [] { scaleMoney(10'000'000'000'000'000, 1'000'000); });  // a big price times a big quantity
    expectTooLarge([] { scaleMoney(kMinAmount, 2); });
    expectTooLarge([] { scaleMoney(1, 1e300); });
    expectTooLarge([] { scaleMoney(1, 1e19); });
    // The largest amount is about 9.22e18, so 9e18 still fits where 1e19 above does not.
    EXPECT_EQ(scaleMoney(1, 9e18), 9'000'000'000'000'000'000);
}

TEST(ScaleMoney, RefusesQuantitiesThatAreNotNumbers) {
    EXPECT_THROW(scaleMoney(100, kNaN), std::invalid_argument);
    EXPECT_THROW(scaleMoney(100, kInf), std::invalid_argument);
    // The amount is 0 on purpose: the factor is checked even when the product would be 0 for any
    // finite number.
    EXPECT_THROW(scaleMoney(0, -kInf), std::invalid_argument);
}

TEST(ShareOfMoney, RoundsTheExactShareHalfAwayFromZero) {
    struct Case {
        std::int64_t amount;
        double part, whole;
        std::int64_t expected;
    };
    // The quotient is not worked out first, as that would round twice. 167 x 0.1 / 0.2 is exactly
    // 83.5 and gives 84, where doubles fall just short and would give 83.
    const Case cases[] = {
        {167, 0.1, 0.2, 84},     // 83.5; in reals 83.49999999999999
        {101, 0.7, 1.4, 51},     // 50.5; in reals 50.49999999999999
        {29, 0.01, 0.02, 15},    // 14.5; in reals 14.499999999999998
        {-29, 0.01, 0.02, -15},  // -14.5
        {1000, 1, 3, 333},
        {1000, 2, 3, 667},
        {1000, 3, 3, 1000},
        {3, 0.5, 2.5, 1},  // 0.6
        {0, 0.3, 0.7, 0},
        {7, 0, 2, 0},
        {kMaxAmount, 1, 1, kMaxAmount},
        {kMaxAmount, 0.5, 1, 4611686018427387904},  // ...903.5
        {kMaxAmount, 1e-30, 1e10, 0},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(shareOfMoney(c.amount, c.part, c.whole), c.expected)
            << c.amount << " x " << c.part << " / " << c.whole;
    }
    expectTooLarge([] { shareOfMoney(kMaxAmount, 2, 1); });
    expectTooLarge([] { shareOfMoney(1, 1e30, 1e-30); });
    EXPECT_THROW(shareOfMoney(100, 1, 0), std::invalid_argument);
    EXPECT_THROW(shareOfMoney(100, kNaN, 1), std::invalid_argument);
    EXPECT_THROW(shareOfMoney(100, 1, kInf), std::invalid_argument);
}

TEST(AverageOfMoney, WeighsTheExactValues) {
    struct Case {
        std::int64_t a;
        double weightA;
        std::int64_t b;
        double weightB;
        std::int64_t expected;
    };
    // The result is (a x weightA + b x weightB) / (weightA + weightB), so the first case is (5000
    // + 4000) / 15 = 600. Rounding comes last: a sum of 401 over 4 is 100.25 and gives 100, while
    // 201 over 2 is 100.5 and gives 101.
    const Case cases[] = {
        {500, 10, 800, 5, 600},
        {100, 3, 101, 1, 100},                       // 100.25
        {100, 1, 101, 1, 101},                       // 100.5
        {100, 0.285, 0, 0.715, 29},                  // 28.5; in long double just below
        {115, 0.1, 115, 0.9, 115},                   // the same cost on both sides stays
        {-100, 1, -101, 1, -101},                    // -100.5
        {kMaxAmount, 1, kMaxAmount, 1, kMaxAmount},  // the sum passes 64 bits, the average does not
        {100, 1e9, 200, 1e-30, 100},                 // weights too far apart for 128 bits
    };
    for (const auto& c : cases) {
        EXPECT_EQ(averageOfMoney(c.a, c.weightA, c.b, c.weightB), c.expected)
            << c.a << " x " << c.weightA << " + " << c.b << " x " << c.weightB;
    }
    EXPECT_THROW(averageOfMoney(100, 1, 200, -1), std::invalid_argument);
    EXPECT_THROW(averageOfMoney(100, kNaN, 200, 1), std::invalid_argument);
}

TEST(PercentOfMoney, RoundsHalfAwayFromZero) {
    const ScaleCase cases[] = {
        {1750, 16, 280},
        {749, 16, 120},  // 119.84
        {100, 7.5, 8},   // 7.5
        {-100, 7.5, -8},
        {1000, 0, 0},
        {0, 16, 0},
        {999, 10, 100},  // 99.9
        {5, 10, 1},      // 0.5
        {-5, 10, -1},
        {4, 12.5, 1},        // 0.5
        {3, 12.5, 0},        // 0.375
        {3000, 1.15, 35},    // 34.5; in doubles 34.49999999999999
        {3000, 0.55, 17},    // 16.5
        {1000, 16.15, 162},  // 161.5
        {kMaxAmount, 100, kMaxAmount},
        {kMaxAmount, 1e-300, 0},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(percentOfMoney(c.amount, c.factor), c.expected) << c.factor << "% of " << c.amount;
    }
    expectTooLarge([] { percentOfMoney(kMaxAmount, 200); });
    // 1e30 percent of 1000 is 1e31, far past 64 bits.
    expectTooLarge([] { percentOfMoney(1000, 1e30); });
    EXPECT_THROW(percentOfMoney(100, kNaN), std::invalid_argument);
}

TEST(InclusiveTax, IsWhatTheAmountHoldsAboveItsPriceBeforeTax) {
    // It is the price before tax that is rounded, and the tax is what remains. For 21 at 100
    // percent the price is 10.5, which rounds to 11 and leaves 10; rounding the tax itself would
    // give 11. At -50 percent the price is 100 / 0.5 = 200, so the tax is -100.
    const ScaleCase cases[] = {
        {1750, 16, 241},  // 1750 / 1.16 = 1508.62 -> 1509
        {749, 16, 103},   // 645.69 -> 646
        {116, 16, 16},
        {215, 7.5, 15},   // exactly 200 before tax
        {21, 100, 10},    // 10.5 before tax rounds to 11
        {-21, 100, -10},  // -10.5 rounds to -11
        {100, 0, 0},
        {0, 16, 0},
        {100, -50, -100},                // a negative rate leaves a price above the amount
        {kMaxAmount, -50, -kMaxAmount},  // the price before tax is beyond 64 bits, the tax is not
        {100, 1e-25, 0},
        {kMaxAmount, 1e-17, 1},  // 0.922 of a unit is held; worked without losing the low digits
        {kMaxAmount, 16.000000000000004, 1272189246462727972},
        {1000, 1e30, 1000},  // almost nothing is left before tax
        {1000, 1e40, 1000},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(inclusiveTax(c.amount, c.factor), c.expected) << c.factor << "% in " << c.amount;
    }
}

TEST(InclusiveTax, RefusesRatesThatLeaveNoPrice) {
    // At -100 percent the divisor 1 + rate / 100 is 0, and below that it is negative, so no price
    // before tax exists.
    for (const double rate : {-100.0, -150.0, -1e300}) {
        try {
            inclusiveTax(100, rate);
            ADD_FAILURE() << rate;
        } catch (const UserError& e) {
            EXPECT_EQ(e.message(), kTaxRateOutOfRange);
        }
    }
    // The rate itself is still allowed, so the refusal speaks of the amount and not of the rate.
    expectTooLarge(
        [] { inclusiveTax(kMaxAmount, -99.99); });  // the price before tax is 10,000 times the amount
    EXPECT_THROW(inclusiveTax(100, kNaN), std::invalid_argument);
    EXPECT_THROW(inclusiveTax(100, -kInf), std::invalid_argument);
}

TEST(AddMoney, RefusesSumsBeyondSixtyFourBits) {
    EXPECT_EQ(addMoney(kMaxAmount - 1, 1), kMaxAmount);
    EXPECT_EQ(subtractMoney(kMinAmount + 1, 1), kMinAmount);
    expectTooLarge([] { addMoney(kMaxAmount, 1); });
    expectTooLarge([] { addMoney(kMinAmount, -1); });
    expectTooLarge([] { subtractMoney(kMinAmount, 1); });
    // The minimum has no positive counterpart: 0 minus it is one more than the maximum.
    expectTooLarge([] { subtractMoney(0, kMinAmount); });
}

struct SpreadCase {
    const char* name;
    std::int64_t amount;
    std::vector<std::int64_t> weights;
    std::vector<std::int64_t> expected;
};

TEST(SpreadDiscount, GivesLeftOverUnitsToTheLargestRemainders) {
    // Each share is first rounded down, then the units left over go one by one to the largest
    // fractions. 500 over 2100 and 899 gives 350 and 149, and the missing unit goes to the .883.
    // For -1 over 1 and 3 both parts floor to -1, one unit too low in total, and -0.25 has the
    // larger fraction above its floor, so it becomes 0. With no weight above 0 nothing is handed
    // out, and the shares do not add up to the amount.
    const SpreadCase cases[] = {
        {"bill discount over two nets", 500, {2100, 899}, {350, 150}},  // 350.117, 149.883
        {"one unit over equal nets goes to the first", 1, {5, 5}, {1, 0}},
        {"one unit over 1 and 3 goes to the larger fraction", 1, {1, 3}, {0, 1}},
        {"equal fractions keep list order", 2, {1, 1, 1, 1}, {1, 1, 0, 0}},
        {"exact parts need no left-over", 10, {0, 3, 0, 7}, {0, 3, 0, 7}},
        {"weight 0 gets nothing", 1, {0, 2, 2}, {0, 1, 0}},
        {"weight 0 beside a tie", 3, {2, 0, 2, 2}, {1, 0, 1, 1}},
        {"amount equal to the weights", 2999, {2100, 899}, {2100, 899}},
        {"amount 0", 0, {3, 4}, {0, 0}},
        {"all weights 0", 7, {0, 0}, {0, 0}},
        {"no weights", 7, {}, {}},
        {"a negative weight counts as 0", 1, {5, -4}, {1, 0}},
        {"only negative weights", 5, {-1, -2}, {0, 0}},
        {"a negative amount floors downwards", -1, {1, 3}, {0, -1}},
        {"weights at the int64 limit",
         kMaxAmount,
         {kMaxAmount, kMaxAmount},
         {4611686018427387904, 4611686018427387903}},
        {"amount at the int64 limit", kMaxAmount, {1, 2}, {3074457345618258602, 6148914691236517205}},
    };
    for (const auto& c : cases) {
        const auto shares = spreadDiscount(c.amount, c.weights);
        EXPECT_EQ(shares, c.expected) << c.name;
    }
}

TEST(SpreadDiscount, TwoHundredLinesAddUpAndStayWithinTheirWeights) {
    std::vector<std::int64_t> weights;
    // Every seventh weight is 0 and the others lie between 100 and 1099, so lines without a share
    // sit among uneven ones.
    for (int j = 0; j < 200; ++j) weights.push_back(j % 7 == 0 ? 0 : 100 + (j * 37) % 1000);
    std::int64_t sum = 0;
    for (const auto w : weights) sum += w;
    // With the amount equal to the sum of the weights, the two bounds and the total below leave
    // one answer: each share is its full weight.
    for (const std::int64_t amount : {std::int64_t{1}, std::int64_t{199}, std::int64_t{12345}, sum}) {
        const auto shares = spreadDiscount(amount, weights);
        ASSERT_EQ(shares.size(), weights.size());
        std::int64_t total = 0;
        for (std::size_t j = 0; j < shares.size(); ++j) {
            EXPECT_GE(shares[j], 0) << j;
            // A line must not get more discount than its own weight, even after a left-over unit
            // is added.
            EXPECT_LE(shares[j], weights[j]) << j;
            total += shares[j];
        }
        EXPECT_EQ(total, amount);
    }
}

TEST(SpreadDiscount, TiesAcrossTwoHundredLinesKeepListOrder) {
    const std::vector<std::int64_t> weights(200, 1);
    // Each exact share is 0.75, so all floor to 0 and the 150 units go out purely by tie order.
    // The list is long because a sort that is not stable may still keep a few equal entries in
    // place.
    const auto shares = spreadDiscount(150, weights);
    for (std::size_t j = 0; j < shares.size(); ++j) EXPECT_EQ(shares[j], j < 150 ? 1 : 0) << j;
}

}  // namespace
}  // namespace tessaro
