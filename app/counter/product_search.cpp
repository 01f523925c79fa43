/*
 * Searches the active products from texts prepared in advance. The constructor lower-cases each
 * product's texts, notes where the words of its name begin and sorts the entries by name. A search
 * with an empty query reads that order; any other query ranks every entry and sorts just as many
 * as are wanted. The entries point at the data set's products, so the index must not outlive them.
 */
#include "app/counter/product_search.h"

#include <algorithm>

#include "app/data/text.h"

namespace tessaro {
namespace {

bool startsWith(std::string_view text, std::string_view prefix) {
    return text.size() >= prefix.size() && text.compare(0, prefix.size(), prefix) == 0;
}

bool contains(std::string_view text, std::string_view part) {
    return text.find(part) != std::string_view::npos;
}

}  // namespace

ProductSearchIndex::ProductSearchIndex(const DataSet& data) {
    entries_.reserve(data.products.size());
    for (const auto& [id, p] : data.products) {
        if (!p.active) continue;
        entries_.push_back(Entry{&p,
                                 toLowerText(p.name),
                                 toLowerText(p.sku),
                                 p.barcode,
                                 toLowerText(p.barcode),
                                 toLowerText(p.category),
                                 {}});
    }
    for (Entry& entry : entries_) {
        for (std::string_view word : splitWords(entry.name))
            entry.words.emplace_back(static_cast<std::size_t>(word.data() - entry.name.data()), word.size());
    }
    byName_.resize(entries_.size());
    for (std::size_t i = 0; i < byName_.size(); ++i) byName_[i] = i;
    // Sorts positions, not entries, so that `entries_` keeps the catalogue order needed to settle
    // ties in a search.
    std::stable_sort(byName_.begin(), byName_.end(),
                     [this](std::size_t a, std::size_t b) { return entries_[a].name < entries_[b].name; });
}

std::vector<const Product*> ProductSearchIndex::search(std::string_view query, int limit,
                                                       const std::optional<std::string>& category) const {
    // Must come before the casts to `std::size_t` below, which would turn a negative limit into a
    // huge one.
    if (limit <= 0) return {};
    const std::string needle = toLowerText(trimText(query));
    if (needle.empty()) {
        // Everything matches: the first by name, read off the order made with the index.
        std::vector<const Product*> out;
        for (std::size_t i : byName_) {
            if (out.size() == static_cast<std::size_t>(limit)) break;
            const Product* product = entries_[i].product;
            // The filter compares the category as stored, capitals included; the lower-case copy
            // serves only the typed query.
            if (!category || product->category == *category) out.push_back(product);
        }
        return out;
    }
    struct Ranked {
        int rank;
        std::size_t order;  // keeps equal matches in catalogue order, as a stable sort would
        const Entry* entry;
    };
    std::vector<Ranked> ranked;
    for (std::size_t i = 0; i < entries_.size(); ++i) {
        const Entry& e = entries_[i];
        if (category && e.product->category != *category) continue;
        // The first test that holds decides, so each product appears once, at its best rank. For
        // "pen", the name "pencil" ranks 1, "red pen" 2 and "open sign" 3, while a product whose
        // whole code is "pen" ranks 0.
        int rank = 0;
        if (e.barcodeLower == needle || e.sku == needle) {
            rank = 0;
        } else if (startsWith(e.name, needle)) {
            rank = 1;
        } else if (std::any_of(e.words.begin(), e.words.end(), [&](const auto& word) {
                       return startsWith(std::string_view(e.name).substr(word.first, word.second), needle);
                   })) {
            rank = 2;
        } else if (contains(e.name, needle) || contains(e.sku, needle) || contains(e.barcode, needle) ||
                   contains(e.category, needle)) {
            rank = 3;
        } else {
            continue;
        }
        ranked.push_back({rank, i, &e});
    }
    // Capped at the number of matches, so that the end of the sorted part never passes the end of
    // the list.
    const std::size_t count = std::min(ranked.size(), static_cast<std::size_t>(limit));
    // Only the first `limit` are ordered: a short query matches most of a large catalogue.
    std::partial_sort(ranked.begin(), ranked.begin() + static_cast<std::ptrdiff_t>(count), ranked.end(),
                      [](const Ranked& a, const Ranked& b) {
                          if (a.rank != b.rank) return a.rank < b.rank;
                          if (a.entry->name != b.entry->name) return a.entry->name < b.entry->name;
                          // A partial sort is not stable, so catalogue order has to be compared
                          // explicitly.
                          return a.order < b.order;
                      });
    std::vector<const Product*> out;
    out.reserve(count);
    for (std::size_t i = 0; i < count; ++i) out.push_back(ranked[i].entry->product);
    return out;
}

}  // namespace tessaro
