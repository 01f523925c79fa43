#pragma once

#include <cstdint>
#include <string_view>

#include "app/shell/translate.h"

namespace tessaro {

// Refused when money would leave the range a balance can hold.
inline constexpr std::string_view kAmountTooLarge = l10n::noop("This amount is too large.");

// a + b and a - b of money; throw UserError(kAmountTooLarge) instead of wrapping.
std::int64_t addMoney(std::int64_t a, std::int64_t b);
std::int64_t subtractMoney(std::int64_t a, std::int64_t b);

// The monthly fee less a discount in percent (limited to 0..100), rounded half away from zero to a whole
// minor unit: 1005 at 50% gives 503.
std::int64_t tuitionAfterDiscount(std::int64_t monthlyFee, int discountPercent);

}  // namespace tessaro
