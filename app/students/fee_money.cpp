/*
 * Computes a discounted fee in whole numbers, so no floating-point error enters the money.
 */
#include "app/students/fee_money.h"

#include <string>

#include "app/data/user_error.h"

namespace tessaro {

std::int64_t tuitionAfterDiscount(std::int64_t monthlyFee, int discountPercent) {
    const int d = discountPercent < 0 ? 0 : discountPercent > 100 ? 100 : discountPercent;
    // The fee times 100 can exceed 64 bits.
    __extension__ typedef __int128 Wide;
    const Wide scaled = static_cast<Wide>(monthlyFee) * (100 - d);
    Wide whole = scaled / 100;
    const Wide rest = scaled % 100;  // same sign as scaled
    // For -1005 at 50%, -50250 leaves -502 and rest -50, giving -503.
    if (rest >= 50) ++whole;
    if (rest <= -50) --whole;
    // |whole| <= |monthlyFee|, so it fits.
    return static_cast<std::int64_t>(whole);
}

}  // namespace tessaro
