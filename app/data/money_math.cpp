#include "app/data/money_math.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <numeric>
#include <optional>
#include <stdexcept>

#include "app/data/user_error.h"

namespace tessaro {
namespace {

__extension__ typedef __int128 Wide;

constexpr Wide kInt64Max = std::numeric_limits<std::int64_t>::max();
constexpr Wide kInt64Min = std::numeric_limits<std::int64_t>::min();

std::int64_t narrow(Wide value) {
    if (value > kInt64Max || value < kInt64Min) throw UserError(std::string(kAmountTooLarge));
    return static_cast<std::int64_t>(value);
}

Wide magnitude(Wide v) {
    return v < 0 ? -v : v;
}

constexpr Wide pow10(int n) {
    Wide p = 1;
    for (int i = 0; i < n; ++i) p *= 10;
    return p;
}

// whole + part / den rounded half away from zero; den > 0 and |part| < den.
Wide roundParts(Wide whole, Wide part, Wide den) {
    // Give both pieces the sign of the value, so that "away from zero" is the direction of `part`.
    if (whole > 0 && part < 0) {
        whole -= 1;
        part += den;
    } else if (whole < 0 && part > 0) {
        whole += 1;
        part -= den;
    }
    if (part != 0 && magnitude(part) >= den - magnitude(part)) whole += part < 0 ? -1 : 1;
    return whole;
}

// num / den rounded half away from zero; den > 0.
Wide roundDiv(Wide num, Wide den) {
    return roundParts(num / den, num % den, den);
}

// A finite real as digits × 10^exponent, from its shortest round-trip text.
struct Decimal {
    std::int64_t digits = 0;  // fewer than 18 decimal digits
    int exponent = 0;
    int digitCount = 0;
};

Decimal decimalOf(double value, const char* what) {
    if (!std::isfinite(value)) throw std::invalid_argument(std::string(what) + " is not a finite number");
    Decimal d;
    if (value == 0) return d;
    char text[64];
    const auto written = std::to_chars(text, text + sizeof text, value, std::chars_format::scientific);
    const char* p = text;
    const bool negative = *p == '-';
    if (negative) ++p;
    int fractionDigits = 0;
    bool inFraction = false;
    for (; p != written.ptr && *p != 'e'; ++p) {
        if (*p == '.') {
            inFraction = true;
            continue;
        }
        d.digits = d.digits * 10 + (*p - '0');
        ++d.digitCount;
        if (inFraction) ++fractionDigits;
    }
    ++p;  // 'e'
    if (*p == '+') ++p;
    int exponent = 0;
    std::from_chars(p, written.ptr, exponent);
    d.exponent = exponent - fractionDigits;
    if (negative) d.digits = -d.digits;
    return d;
}

// round(amount × factor × 10^shift).
std::int64_t scaleRounded(std::int64_t amount, double factor, int shift, const char* what) {
    const Decimal f = decimalOf(factor, what);
    Wide num = static_cast<Wide>(amount) * f.digits;  // below 2^63 · 10^18
    if (num == 0) return 0;
    const int e = f.exponent + shift;
    if (e >= 0) {
        for (int i = 0; i < e; ++i) {
            num *= 10;
            if (magnitude(num) > kInt64Max) throw UserError(std::string(kAmountTooLarge));
        }
        return narrow(num);
    }
    // |num| < 10^37 / 2, so beyond 10^-37 nothing is left to round up to a unit.
    if (-e > 37) return 0;
    return narrow(roundDiv(num, pow10(-e)));
}

// value × 10^n, or nothing when that leaves `limit` in magnitude.
std::optional<Wide> scaledUp(Wide value, int n, Wide limit) {
    for (int i = 0; i < n; ++i) {
        if (magnitude(value) > limit / 10) return std::nullopt;
        value *= 10;
    }
    return value;
}

constexpr Wide kWideLimit = pow10(37);

}  // namespace

std::int64_t shareOfMoney(std::int64_t amount, double part, double whole) {
    const Decimal p = decimalOf(part, "quantity");
    const Decimal w = decimalOf(whole, "quantity");
    if (w.digits == 0) throw std::invalid_argument("a share of nothing");
    // amount · p.digits / w.digits · 10^(p.exponent − w.exponent); both digit counts are below 10^17.
    Wide num = static_cast<Wide>(amount) * p.digits;  // below 10^36
    Wide den = w.digits;
    if (den < 0) {
        num = -num;
        den = -den;
    }
    if (num == 0) return 0;
    const int e = p.exponent - w.exponent;
    if (e >= 0) {
        const auto up = scaledUp(num, e, kWideLimit);
        // Past 10^37 over a denominator below 10^17 the share is beyond 64 bits.
        if (!up) throw UserError(std::string(kAmountTooLarge));
        num = *up;
    } else {
        const auto up = scaledUp(den, -e, kWideLimit);
        // A denominator past 10^37 is more than twice the numerator: the share is below half a unit.
        if (!up) return 0;
        den = *up;
    }
    return narrow(roundDiv(num, den));
}

std::int64_t averageOfMoney(std::int64_t a, double weightA, std::int64_t b, double weightB) {
    const Decimal wa = decimalOf(weightA, "quantity");
    const Decimal wb = decimalOf(weightB, "quantity");
    // Both weights as whole multiples of 10^e, e the smaller exponent; the sums stay below 10^37 or the
    // weights are worked in long double.
    const int e = std::min(wa.exponent, wb.exponent);
    const auto na = scaledUp(wa.digits, wa.exponent - e, pow10(18));
    const auto nb = scaledUp(wb.digits, wb.exponent - e, pow10(18));
    if (!na || !nb) {
        const long double wA = weightA;
        const long double wB = weightB;
        const long double value =
            (static_cast<long double>(a) * wA + static_cast<long double>(b) * wB) / (wA + wB);
        constexpr long double kLimit = 9223372036854775808.0L;  // 2^63
        const long double rounded = std::round(value);
        if (!(rounded < kLimit && rounded >= -kLimit)) throw UserError(std::string(kAmountTooLarge));
        return static_cast<std::int64_t>(rounded);
    }
    Wide den = *na + *nb;
    if (den == 0) throw std::invalid_argument("weights that add up to nothing");
    Wide num = static_cast<Wide>(a) * *na + static_cast<Wide>(b) * *nb;  // below 2 · 2^63 · 10^18
    if (den < 0) {
        num = -num;
        den = -den;
    }
    return narrow(roundDiv(num, den));
}

std::int64_t scaleMoney(std::int64_t amount, double factor) {
    return scaleRounded(amount, factor, 0, "quantity");
}

std::int64_t lineCost(std::int64_t unitCost, double qty) {
    if (!std::isfinite(qty)) return 0;
    // Whole quantities, most lines, need no decimal digits.
    if (std::fabs(qty) < 9e15 && qty == std::trunc(qty)) {
        std::int64_t product = 0;
        if (!__builtin_mul_overflow(unitCost, static_cast<std::int64_t>(qty), &product)) return product;
    }
    try {
        return scaleMoney(unitCost, qty);
    } catch (const UserError&) {
        return (unitCost < 0) != (qty < 0) ? std::numeric_limits<std::int64_t>::min()
                                           : std::numeric_limits<std::int64_t>::max();
    }
}

std::int64_t percentOfMoney(std::int64_t amount, double percent) {
    return scaleRounded(amount, percent, -2, "percentage or rate");
}

std::int64_t inclusiveTax(std::int64_t amount, double rate) {
    const Decimal r = decimalOf(rate, "tax rate");
    if (rate <= -100) throw UserError(std::string(kTaxRateOutOfRange));
    // pre = round(amount · 100 / (100 + rate)), rate = digits · 10^exponent.
    Wide pre = 0;
    if (r.exponent >= 0) {
        if (r.digitCount + r.exponent > 36) {
            pre = 0;  // a rate of 10^36 % or more leaves less than a hundredth of a unit
        } else {
            pre = roundDiv(static_cast<Wide>(amount) * 100,
                           100 + static_cast<Wide>(r.digits) * pow10(r.exponent));
        }
    } else if (-r.exponent > 36) {
        pre = amount;  // a rate below 10^-19 % moves no amount by half a unit
    } else {
        // amount − amount · digits / (100 · 10^s + digits), kept inside 128 bits for any number of decimals.
        const Wide den = 100 * pow10(-r.exponent) + r.digits;
        const Wide num = static_cast<Wide>(amount) * r.digits;
        pre = roundParts(static_cast<Wide>(amount) - num / den, -(num % den), den);
    }
    return narrow(static_cast<Wide>(amount) - pre);
}

std::vector<std::int64_t> spreadDiscount(std::int64_t amount, std::span<const std::int64_t> weights) {
    const std::size_t n = weights.size();
    std::vector<std::int64_t> shares(n, 0);
    Wide total = 0;
    for (const std::int64_t w : weights) total += std::max<std::int64_t>(w, 0);
    if (amount == 0 || total <= 0) return shares;

    // Exact parts amount · w / total as floor and remainder; remainders share the denominator, so they order
    // the fractions exactly.
    std::vector<Wide> remainders(n, 0);
    Wide left = amount;
    for (std::size_t j = 0; j < n; ++j) {
        const Wide num = static_cast<Wide>(amount) * std::max<std::int64_t>(weights[j], 0);
        Wide base = num / total;
        Wide rem = num % total;
        if (rem < 0) {
            base -= 1;
            rem += total;
        }
        shares[j] = static_cast<std::int64_t>(base);  // |base| <= |amount|
        remainders[j] = rem;
        left -= base;
    }
    std::vector<std::size_t> order(n);
    std::iota(order.begin(), order.end(), std::size_t{0});
    std::stable_sort(order.begin(), order.end(),
                     [&](std::size_t a, std::size_t b) { return remainders[a] > remainders[b]; });
    for (std::size_t k = 0; k < static_cast<std::size_t>(left); ++k) shares[order[k]] += 1;
    return shares;
}

}  // namespace tessaro
