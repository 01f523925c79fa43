#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "app/data/data_set.h"

namespace tessaro {

// Quantities, stock levels and counts beyond this magnitude are refused: they are typing mistakes, and past
// it the three decimals that stock keeps no longer survive in a real.
inline constexpr double kMaxQuantity = 1e9;

// True for a finite value whose magnitude is at most kMaxQuantity (never for NaN).
bool isWithinQuantityLimit(double value);

// A quantity rounded to 3 decimals, halves away from zero (1.0625 gives 1.063, -1.0625 gives -1.063).
// A value too large to carry decimals, or not finite, comes back as it is.
double roundQty(double value);

// The level at or below which an item is low: its own level, else the store's default.
double alertLevel(const Product& product, const Settings& settings);

// An active item that tracks stock and whose stock is at or below its alert level. A stock or level that is
// not a number never counts as low.
bool isLowStock(const Product& product, const Settings& settings);

// The colour of an item's stock pill: danger at 0 or below (or when the stock is not a number), warning above
// 0 up to the alert level, success above it.
enum class StockPill { danger, warning, success };
StockPill stockPillOf(const Product& product, const Settings& settings);

// The sum over active items that track stock and hold more than 0 of stock times cost, each item's exact
// product rounded half away from zero before it is added. Nothing when an amount or the sum passes 64 bits.
std::optional<std::int64_t> stockValueAtCost(const OrderedMap<Product>& products);

// A typed counted quantity: a plain decimal number (no comma), negative allowed. Refused with "Enter a
// number." when it is none, and beyond kMaxQuantity with a message that says the limit.
double parseCountedQuantity(const std::string& text);
// The limit check of a counted quantity, shared by the count dialog and countStock.
void checkCountedQuantity(double counted);

}  // namespace tessaro
