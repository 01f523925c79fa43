/*
 * Keeps the texts of a row's cells end to end in one string; each cell notes only its column and
 * where its text ends, and a column is found by binary search.
 */
#include "app/catalogue/sheet_row.h"

#include <algorithm>

#include "app/catalogue/import_error.h"

namespace tessaro {

void SheetRow::reserve(std::size_t cells, std::size_t textBytes) {
    cells_.reserve(cells_.size() + cells);
    texts_.reserve(texts_.size() + textBytes);
}

void SheetRow::add(std::size_t column, std::string_view text) {
    texts_.append(text);
    cells_.push_back({static_cast<std::uint32_t>(column), static_cast<std::uint32_t>(texts_.size())});
}

std::string_view SheetRow::textAt(std::size_t index) const {
    // A cell begins where the one before it ends: after adding "ab" and "cde" the ends are 2 and
    // 5, so index 1 yields 3 bytes from offset 2.
    const std::uint32_t begin = index == 0 ? 0 : cells_[index - 1].end;
    return std::string_view(texts_).substr(begin, cells_[index].end - begin);
}

std::string_view SheetRow::text(std::size_t column) const {
    const auto it = std::lower_bound(cells_.begin(), cells_.end(), column,
                                     [](const Cell& cell, std::size_t c) { return cell.column < c; });
    if (it == cells_.end() || it->column != column) return {};
    return textAt(static_cast<std::size_t>(it - cells_.begin()));
}

void throwTooManyRows() {
    throw ImportError("The file has more than 200000 rows.");
}

}  // namespace tessaro
