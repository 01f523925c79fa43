#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "app/data/data_set.h"

namespace tessaro {

inline constexpr std::size_t kHistoryLimit = 300;

// The sales listed in the history: newest first, at most `limit`, and whether more matched.
struct SalesHistory {
    std::vector<const Sale*> sales;
    bool more = false;
};

// The searchable texts of the sales in memory, newest first: each sale's number, student name and line names
// in lower case. A screen keeps one and makes it again whenever the sales change (its sale pointers are the
// data set's records); every keystroke then searches it without lowering any text again.
class SalesSearchIndex {
  public:
    SalesSearchIndex() = default;
    explicit SalesSearchIndex(const DataSet& data) { rebuild(data); }
    // Orders the sales and, unless `withTexts` is false, lowers every text. Without the texts an empty search
    // already lists (the newest sales need no text); addTexts then lowers them a part at a time, so that a
    // screen can open at once on a large school and lower the rest while it is idle.
    void rebuild(const DataSet& data, bool withTexts = true);
    // Lowers the texts of at most `sales` more sales; true once every sale's text is in.
    bool addTexts(std::size_t sales);
    bool textsReady() const { return starts_.size() == sales_.size() + 1; }

    // The sales matching the search: all for an empty search; otherwise those whose number, student name or
    // any line's name contains the trimmed search ignoring case (the texts must be in: textsReady). Stops at
    // the first match past the limit.
    SalesHistory search(std::string_view search, std::size_t limit = kHistoryLimit) const;
    std::size_t size() const { return sales_.size(); }

  private:
    std::vector<const Sale*> sales_;   // newest first; equal times in reverse list order
    std::vector<std::size_t> starts_;  // where each sale's text begins in text_, and one past the end
    std::string text_;                 // the texts, each field ended by a NUL byte
};

// A search over the sales of `data` through an index made for this one search.
SalesHistory searchSales(const DataSet& data, std::string_view search, std::size_t limit = kHistoryLimit);

// The text under a sale's number in the history: time, each different seller, the item count and the
// payment methods (translated, each once), joined by " · ".
std::string historySubtitle(const Sale& sale);

}  // namespace tessaro
