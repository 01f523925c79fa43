/*
 * Turns the sales in memory into a searchable, newest-first history and builds the line of text
 * shown under a sale. The index packs the lower-cased texts of all sales into one string and keeps
 * the offset where each begins, so a search is a single substring scan whose hits are mapped back
 * to sales by their offset. rebuild sets the order first; addTexts must then run to its end before
 * a non-empty search, while an empty one needs the order alone. The index holds pointers into the
 * DataSet, so it is good only while those sales stay in place.
 */
#include "app/counter/sales_history.h"

#include <algorithm>
#include <stdexcept>

#include "app/data/text.h"
#include "app/shell/format.h"
#include "app/shell/translate.h"
#include "app/students/statement.h"

namespace tessaro {
namespace {

// The cast matters where char is signed: a byte such as 0xC3 would be negative there and pass for
// ASCII.
bool isAscii(std::string_view text) {
    return std::all_of(text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

// Lower case; ASCII, the common case, without the Unicode tables.
void appendFolded(std::string& out, std::string_view text) {
    if (!isAscii(text)) {
        out += toLowerText(text);
    } else {
        const std::size_t start = out.size();
        out += text;
        for (auto it = out.begin() + static_cast<std::ptrdiff_t>(start); it != out.end(); ++it) {
            if (*it >= 'A' && *it <= 'Z') *it = static_cast<char>(*it - 'A' + 'a');
        }
    }
    // The NUL keeps a match from running over two fields: number "12" followed by name "3a" is not
    // found by "123".
    out += '\0';
}

}  // namespace

void SalesSearchIndex::rebuild(const DataSet& data, bool withTexts) {
    sales_.clear();
    starts_.clear();
    text_.clear();
    sales_.reserve(data.sales.size());
    for (auto it = data.sales.rbegin(); it != data.sales.rend(); ++it) sales_.push_back(&*it);
    // The loads keep the sales in time order; a sale rung while the clock was set back is put in its place.
    const auto newerFirst = [](const Sale* a, const Sale* b) { return a->time > b->time; };
    // Stable, so that sales of equal time keep the reverse list order they were just put in.
    if (!std::is_sorted(sales_.begin(), sales_.end(), newerFirst))
        std::stable_sort(sales_.begin(), sales_.end(), newerFirst);
    starts_.reserve(sales_.size() + 1);
    if (withTexts) addTexts(sales_.size());
}

bool SalesSearchIndex::addTexts(std::size_t sales) {
    // Also keeps the closing offset from being pushed a second time, which would break the count
    // textsReady relies on.
    if (textsReady()) return true;
    // starts_ holds one start per sale whose text is in, and the end once all are.
    const std::size_t first = starts_.size();
    // With 250 sales and steps of 100, the calls lower sales 0 to 99, 100 to 199 and 200 to 249;
    // the third also adds the end, making 251 offsets.
    const std::size_t last = std::min(sales_.size(), first + sales);
    if (first == 0) {
        std::size_t bytes = 0;
        for (const Sale* sale : sales_) {
            bytes += sale->number.size() + sale->customerName.size() + 2;
            for (const SaleLine& line : sale->lines) bytes += line.name.size() + 1;
        }
        text_.reserve(bytes);  // lowering keeps the length of ASCII texts, the common case
    }
    for (std::size_t i = first; i < last; ++i) {
        const Sale* sale = sales_[i];
        starts_.push_back(text_.size());
        appendFolded(text_, sale->number);
        appendFolded(text_, sale->customerName);
        for (const SaleLine& line : sale->lines) appendFolded(text_, line.name);
    }
    // With no sales at all this still pushes one offset, 0, so an empty index becomes ready too.
    if (last == sales_.size()) starts_.push_back(text_.size());
    return textsReady();
}

SalesHistory SalesSearchIndex::search(std::string_view search, std::size_t limit) const {
    const std::string needle = toLowerText(trimText(search));
    SalesHistory history;
    if (needle.empty()) {
        const std::size_t n = std::min(limit, sales_.size());
        history.sales.assign(sales_.begin(), sales_.begin() + static_cast<std::ptrdiff_t>(n));
        history.more = sales_.size() > n;
        return history;
    }
    if (!textsReady()) throw std::logic_error("the sales' texts are not all in");
    // One pass over all the texts: each match names its sale, and the search goes on at the next sale.
    const std::string_view all = text_;
    std::size_t pos = 0;
    while (pos < all.size()) {
        const std::size_t found = all.find(needle, pos);
        if (found == std::string_view::npos) break;
        // With offsets 0, 10, 25 and a hit at 12, the first offset above it is 25, so the hit lies
        // in sale 1 and the scan resumes at 25. The closing offset is greater than every hit, so
        // next is never the end iterator.
        const auto next = std::upper_bound(starts_.begin(), starts_.end(), found);
        const auto index = static_cast<std::size_t>(next - starts_.begin()) - 1;
        // Checked only once a further match is found, so `more` is set when a sale was really left
        // out and not when the matches exactly fill the limit.
        if (history.sales.size() == limit) {
            history.more = true;
            break;
        }
        history.sales.push_back(sales_[index]);
        pos = *next;
    }
    return history;
}

SalesHistory searchSales(const DataSet& data, std::string_view search, std::size_t limit) {
    return SalesSearchIndex(data).search(search, limit);
}

std::string historySubtitle(const Sale& sale) {
    std::vector<std::string> parts{formatTime(sale.time)};
    // Views into the sale's own lines, used only to tell repeats apart; the texts returned are
    // copies.
    std::vector<std::string_view> sellers;
    for (const SaleLine& line : sale.lines) {
        if (line.staffName.empty()) continue;
        if (std::find(sellers.begin(), sellers.end(), line.staffName) == sellers.end()) {
            sellers.push_back(line.staffName);
            parts.emplace_back(line.staffName);
        }
    }
    parts.push_back(l10n::tr("{n} items", {{"n", formatNumber(sale.itemCount())}}));
    std::vector<PayMethod> methods;
    for (const Payment& p : sale.payments) {
        if (std::find(methods.begin(), methods.end(), p.method) == methods.end()) methods.push_back(p.method);
    }
    // A sale without payments gets no method part, so no separator is left dangling at the end.
    if (!methods.empty()) {
        std::vector<std::string> names;
        for (PayMethod m : methods) names.push_back(l10n::tr(payMethodLabel(m)));
        parts.push_back(joinTexts(names, ", "));
    }
    return joinTexts(parts, kMiddleDot);
}

}  // namespace tessaro
