#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "app/data/data_set.h"

namespace tessaro {

// The view state of the items screen that decides which items are listed.
struct ItemFilter {
    std::string search;        // as typed
    bool lowOnly = false;      // only low-stock items
    std::optional<bool> kind;  // nothing: all; true: fee items; false: shop items
};

// The list filter beyond the search: low stock when asked for, and the kind when one is chosen.
bool matchesItemFilter(const Product& product, const Settings& settings, const ItemFilter& filter);

// The listed items: the product search's active results in its order, kept when they match the filter.
std::vector<const Product*> listedItems(const DataSet& data, const ItemFilter& filter);

// How many items of the whole catalogue are low.
std::size_t lowStockCount(const DataSet& data);
// The low-stock chip shows while an item is low, and also while its filter is on so that it can be switched
// off after the last low item stopped being low.
bool showLowStockChip(std::size_t lowCount, bool lowOnly);

// The figures over the whole catalogue, whatever the search and filters show.
struct ItemFigures {
    std::size_t feeItems = 0;   // active fee items
    std::size_t shopItems = 0;  // active shop items
    // stockValueAtCost; nothing when it does not fit 64 bits.
    std::optional<std::int64_t> stockValue;
};
ItemFigures itemFigures(const DataSet& data);

// The figures line: "{n} fee items" · "{n} shop items", then the stock value when it is above 0 (or the note
// that it is too large to show). Translated.
std::string figuresLine(const ItemFigures& figures, const Currency& currency);

// The line under an item's name: its price, "Fee item" for a fee item, its category, "SKU {sku}", its
// barcode; the parts that apply joined by " · ". Translated.
std::string itemSubtitle(const Product& product, const Currency& currency);

// The text of an item's stock pill: the stock as a number and the unit.
std::string stockPillText(const Product& product);

}  // namespace tessaro
