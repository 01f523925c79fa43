/*
 * Shared helpers for the item tests: a fixed moment, a clock that returns it, and addItem, which
 * turns a short seed into a Product stored in a DataSet. The fixed clock lets tests name exact
 * dates and month documents.
 */
#pragma once

#include <optional>
#include <string>

#include "app/data/data_set.h"
#include "app/data/local_time.h"
#include "tests/school/school_fixture.h"

namespace tessaro::test {

// The moment the items' operations are tried at.
inline const LocalTime kNow{2024, 5, 20, 10, 30, 0, 0};
inline Clock fixedClock() {
    return [] { return kNow; };
}

// Everything after the id and name has a default, so a test spells out values up to the last one
// it needs.
struct ItemSeed {
    ItemSeed(std::string theId, std::string theName, bool theIsService = false, double theStock = 0,
             std::optional<double> theLowStockAt = std::nullopt, bool theTrackStock = true,
             bool theActive = true, std::int64_t theCost = 0)
        : id(std::move(theId)),
          name(std::move(theName)),
          isService(theIsService),
          stock(theStock),
          lowStockAt(theLowStockAt),
          trackStock(theTrackStock),
          active(theActive),
          cost(theCost) {}

    std::string id;
    std::string name;
    bool isService = false;
    double stock = 0;
    std::optional<double> lowStockAt;
    bool trackStock = true;
    bool active = true;
    std::int64_t cost = 0;
};

// Returns the stored product, so callers can go on to set what a seed lacks, such as the barcode.
// The price is 100 throughout.
inline Product& addItem(DataSet& data, const ItemSeed& seed) {
    Product p(seed.name, 100);
    p.id = seed.id;
    p.isService = seed.isService;
    p.stock = seed.stock;
    p.lowStockAt = seed.lowStockAt;
    p.trackStock = seed.trackStock;
    p.active = seed.active;
    p.cost = seed.cost;
    return data.products.put(p.id, p);
}

}  // namespace tessaro::test
