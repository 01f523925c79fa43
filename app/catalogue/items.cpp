/*
 * Decides which items the screen lists and builds the counts and texts shown with them, reading
 * the data set without changing it. listedItems takes the matches and their order from the product
 * search, then drops those that fail matchesItemFilter. lowStockCount and itemFigures walk the
 * product map instead, so neither the search nor the filters affect them.
 */
#include "app/catalogue/items.h"

#include <algorithm>

#include "app/catalogue/stock.h"
#include "app/data/text.h"
#include "app/shell/format.h"
#include "app/shell/languages.h"
#include "app/shell/money.h"
#include "app/shell/money_text.h"
#include "app/shell/translate.h"

namespace tessaro {

namespace {
// Far more items than any school holds: the screen lists every match.
constexpr int kSearchLimit = 100000;
}  // namespace

bool matchesItemFilter(const Product& product, const Settings& settings, const ItemFilter& filter) {
    if (filter.lowOnly && !isLowStock(product, settings)) return false;
    // Tests first whether a kind is chosen at all, since a chosen false means shop items and must
    // still filter.
    if (filter.kind && product.isService != *filter.kind) return false;
    return true;
}

std::vector<const Product*> listedItems(const DataSet& data, const ItemFilter& filter) {
    std::vector<const Product*> listed = data.searchProducts(filter.search, kSearchLimit);
    // Erasing keeps the remaining items in the order the search gave them.
    std::erase_if(listed, [&](const Product* p) { return !matchesItemFilter(*p, data.settings, filter); });
    return listed;
}

std::size_t lowStockCount(const DataSet& data) {
    return static_cast<std::size_t>(
        std::count_if(data.products.begin(), data.products.end(),
                      [&](const auto& entry) { return isLowStock(entry.second, data.settings); }));
}

bool showLowStockChip(std::size_t lowCount, bool lowOnly) {
    return lowCount > 0 || lowOnly;
}

ItemFigures itemFigures(const DataSet& data) {
    ItemFigures figures;
    for (const auto& [id, p] : data.products) {
        // Items hidden by deleteProduct stay in the map but are not counted.
        if (!p.active) continue;
        if (p.isService) {
            ++figures.feeItems;
        } else {
            ++figures.shopItems;
        }
    }
    // Takes the whole map, so the active check above has no say in which items add to the value.
    figures.stockValue = stockValueAtCost(data.products);
    return figures;
}

std::string figuresLine(const ItemFigures& figures, const Currency& currency) {
    std::vector<std::string> parts{
        l10n::tr("{n} fee items", {{"n", static_cast<std::uint64_t>(figures.feeItems)}}),
        l10n::tr("{n} shop items", {{"n", static_cast<std::uint64_t>(figures.shopItems)}}),
    };
    // Must come before the value is read. Nothing means the sum did not fit and gets a note, while
    // a value of 0 or less adds no part, leaving just the two counts.
    if (!figures.stockValue) {
        parts.push_back(l10n::tr("stock value at cost too large to show"));
    } else if (*figures.stockValue > 0) {
        parts.push_back(l10n::tr("stock value at cost {value}",
                                 {{"value", isolatedMoney(*figures.stockValue, currency)}}));
    }
    return joinTexts(parts, kMiddleDot);
}

std::string itemSubtitle(const Product& product, const Currency& currency) {
    // The price is there for every item, so the line starts with it and no separator is left
    // dangling when the other parts are missing.
    std::vector<std::string> parts{isolatedMoney(product.price, currency)};
    if (product.isService) parts.push_back(l10n::tr("Fee item"));
    if (!product.category.empty()) parts.push_back(isolateUserText(product.category));
    if (!product.sku.empty()) parts.push_back(l10n::tr("SKU {sku}", {{"sku", isolateLtr(product.sku)}}));
    if (!product.barcode.empty()) parts.push_back(isolateLtr(product.barcode));
    return joinTexts(parts, kMiddleDot);
}

// The unit is the item's own text and is not translated: a stock of 5 with the unit "pc" reads "5
// pc".
std::string stockPillText(const Product& product) {
    return formatNumber(product.stock) + " " + product.unit;
}

}  // namespace tessaro
