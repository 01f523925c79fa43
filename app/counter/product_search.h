#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "app/data/data_set.h"

namespace tessaro {

// The till's search over the items, made once for each state of the catalogue so that typing stays quick in a
// catalogue of many thousands: every text the search compares is lower-cased once here rather than on every
// key. It finds exactly what DataSet::searchProducts finds, in the same order. The index holds the data set's
// own records; it is made again whenever the items change.
class ProductSearchIndex {
  public:
    ProductSearchIndex() = default;
    explicit ProductSearchIndex(const DataSet& data);

    // At most `limit` active items matching the query, best matches first (code, name start, word start,
    // anywhere), equal matches by name; all active items by name for an empty query. A category, when given,
    // must match exactly.
    std::vector<const Product*> search(std::string_view query, int limit,
                                       const std::optional<std::string>& category = std::nullopt) const;

  private:
    struct Entry {
        const Product* product;
        std::string name;  // lower case
        std::string sku;   // lower case
        std::string barcode;
        std::string barcodeLower;
        std::string category;                                    // lower case
        std::vector<std::pair<std::size_t, std::size_t>> words;  // start and length of each word of `name`
    };
    std::vector<Entry> entries_;
    std::vector<std::size_t> byName_;  // the entries by name, equal names in catalogue order
};

}  // namespace tessaro
