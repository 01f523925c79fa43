/*
 * Turns a currency into its JSON object and back. Reading hands each strict reader the fallback
 * for its field, two decimals or the default currency's values.
 */
#include "app/data/currency.h"

#include <cmath>

#include "app/data/text.h"

namespace tessaro {

Json Currency::toJson() const {
    Json j = Json::object();
    j["code"] = code;
    j["symbol"] = symbol;
    j["decimals"] = decimals;
    j["symbolAfter"] = symbolAfter;
    return j;
}

Currency Currency::fromJson(const Json& object) {
    Currency c;
    c.code = toValidUtf8(strictString(member(object, "code"), kDefaultCurrency.code, "the currency code"));
    c.symbol =
        toValidUtf8(strictString(member(object, "symbol"), kDefaultCurrency.symbol, "the currency symbol"));
    const double decimals = std::trunc(strictNumber(member(object, "decimals"), 2, "the currency decimals"));
    // The limits apply before the cast: 2.9 was truncated to 2, and 1e300 becomes 3.
    c.decimals = decimals < 0 ? 0 : decimals > 3 ? 3 : static_cast<int>(decimals);
    c.symbolAfter = strictFlag(member(object, "symbolAfter"), false, "the currency symbolAfter");
    return c;
}

}  // namespace tessaro
