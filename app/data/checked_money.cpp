/*
 * Adds and subtracts amounts with the compiler's overflow checks, so a result outside int64, such
 * as the largest value plus 1, ends in an exception and is never returned.
 */
#include "app/data/checked_money.h"

#include <string>

#include "app/data/user_error.h"

namespace tessaro {

std::int64_t addMoney(std::int64_t a, std::int64_t b) {
    std::int64_t sum = 0;
    if (__builtin_add_overflow(a, b, &sum)) throw UserError(std::string(kAmountTooLarge));
    return sum;
}

std::int64_t subtractMoney(std::int64_t a, std::int64_t b) {
    std::int64_t difference = 0;
    if (__builtin_sub_overflow(a, b, &difference)) throw UserError(std::string(kAmountTooLarge));
    return difference;
}

}  // namespace tessaro
