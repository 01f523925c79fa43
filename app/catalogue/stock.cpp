#include "app/catalogue/stock.h"

#include <cmath>
#include <limits>

#include "app/data/money_math.h"
#include "app/data/numbers.h"
#include "app/data/user_error.h"

namespace tessaro {

bool isWithinQuantityLimit(double value) {
    return std::isfinite(value) && std::fabs(value) <= kMaxQuantity;
}

double roundQty(double value) {
    const double scaled = value * 1000;
    // From 2^52 on a real has no fraction left to round; beyond the range the product is infinite.
    if (!std::isfinite(scaled) || std::fabs(scaled) >= 4503599627370496.0) return value;
    return std::round(scaled) / 1000;  // std::round takes halves away from zero
}

double alertLevel(const Product& product, const Settings& settings) {
    return product.lowStockAt.value_or(settings.lowStockDefault);
}

bool isLowStock(const Product& product, const Settings& settings) {
    // Comparisons with NaN are false, so a stock or level that is not a number is never low.
    return product.trackStock && product.active && product.stock <= alertLevel(product, settings);
}

StockPill stockPillOf(const Product& product, const Settings& settings) {
    if (!(product.stock > 0)) return StockPill::danger;
    if (product.stock <= alertLevel(product, settings)) return StockPill::warning;
    return StockPill::success;
}

std::optional<std::int64_t> stockValueAtCost(const OrderedMap<Product>& products) {
    __extension__ typedef __int128 Wide;
    Wide sum = 0;
    for (const auto& [id, p] : products) {
        if (!p.active || !p.trackStock || !(p.stock > 0)) continue;
        if (!std::isfinite(p.stock)) return std::nullopt;
        try {
            // Each item's value rounds as a line of the same quantity and cost does at the till.
            sum += scaleMoney(p.cost, p.stock);
        } catch (const UserError&) {
            return std::nullopt;  // past 64 bits
        }
    }
    if (sum > std::numeric_limits<std::int64_t>::max() || sum < std::numeric_limits<std::int64_t>::min()) {
        return std::nullopt;
    }
    return static_cast<std::int64_t>(sum);
}

void checkCountedQuantity(double counted) {
    if (!isWithinQuantityLimit(counted)) {
        throw UserError("Enter a counted quantity between -1,000,000,000 and 1,000,000,000.");
    }
}

double parseCountedQuantity(const std::string& text) {
    const auto counted = parseReal(text);
    if (!counted) throw UserError("Enter a number.");
    checkCountedQuantity(*counted);
    return *counted;
}

}  // namespace tessaro
