#pragma once

#include <cstdint>
#include <string_view>

#include "app/data/user_error.h"

namespace tessaro {

// Refused when money would leave the range an amount or a balance can hold.
inline constexpr std::string_view kAmountTooLarge = l10n::noop("This amount is too large.");

// a + b and a - b of money; throw UserError(kAmountTooLarge) instead of wrapping.
std::int64_t addMoney(std::int64_t a, std::int64_t b);
std::int64_t subtractMoney(std::int64_t a, std::int64_t b);

}  // namespace tessaro
