#pragma once

#include <cstdint>
#include <string_view>

#include "app/data/checked_money.h"

namespace tessaro {

// The monthly fee less a discount in percent (limited to 0..100), rounded half away from zero to a whole
// minor unit: 1005 at 50% gives 503.
std::int64_t tuitionAfterDiscount(std::int64_t monthlyFee, int discountPercent);

}  // namespace tessaro
