#pragma once

#include <cstdint>
#include <string>

#include "app/shell/languages.h"
#include "app/shell/money.h"

namespace tessaro {

// An amount as shown inside a line that may run right to left: formatMoney between the left-to-right isolate
// marks. The minus, the symbol and the digits then stand as they do in every other language ("-$0.05",
// "SAR 12.00"), where the line's own direction would move the sign behind the digits or a lettered symbol to
// the other side of them.
inline std::string isolatedMoney(std::int64_t amount, const Currency& currency, MoneyFormat format = {}) {
    return isolateLtr(formatMoney(amount, currency, format));
}

}  // namespace tessaro
