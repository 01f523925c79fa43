#pragma once

#include <string>

#include "app/data/json.h"

namespace tessaro {

// The currency of all money: amounts are whole numbers of minor units, 10^decimals of them to one unit.
struct Currency {
    std::string code = "USD";
    std::string symbol = "$";
    int decimals = 2;  // 0..3
    bool symbolAfter = false;

    bool operator==(const Currency&) const = default;

    Json toJson() const;
    // Strict: a present code or symbol that is not a text, decimals that is not a number or symbolAfter that
    // is not a flag fails with JsonError. Decimals are truncated and limited to 0..3.
    static Currency fromJson(const Json& object);
};

inline const Currency kDefaultCurrency{};

}  // namespace tessaro
