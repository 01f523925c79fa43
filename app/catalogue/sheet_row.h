#pragma once

#include <functional>

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace tessaro {

// Columns A to XFD, the widest a workbook may be; delimited text is held to the same width.
inline constexpr std::size_t kMaxSheetColumns = 16384;

// One row of an item-list file as a reader found it. Only the cells that hold something besides white space
// are stored, their texts one after another in one buffer; `width` still counts every cell the row had, so a
// trailing empty header cell keeps its column. A cell far to the right costs one entry, not one per column
// before it, and a cell costs 8 bytes besides its text.
class SheetRow {
  public:
    std::size_t width = 0;
    // The row had text only in cells past kMaxSheetColumns, which are not kept: it still counts as a row.
    bool textPastKeptColumns = false;

    // Room for `cells` more cells holding `textBytes` more bytes in all.
    void reserve(std::size_t cells, std::size_t textBytes);

    // Appends a cell; columns must come in ascending order.
    void add(std::size_t column, std::string_view text);

    // The text at `column`, or the empty text when the row has nothing there.
    std::string_view text(std::size_t column) const;

    bool empty() const { return cells_.empty(); }
    // Whether the file had text in this row, kept or not.
    bool hasText() const { return !cells_.empty() || textPastKeptColumns; }
    std::size_t cellCount() const { return cells_.size(); }
    std::size_t columnAt(std::size_t index) const { return cells_[index].column; }
    std::string_view textAt(std::size_t index) const;

    // The heap the row holds.
    std::size_t heapBytes() const { return texts_.capacity() + cells_.capacity() * sizeof(Cell); }

  private:
    struct Cell {
        std::uint32_t column;
        std::uint32_t end;  // one past the cell's last byte in texts_
    };
    std::string texts_;
    std::vector<Cell> cells_;
};

using SheetRows = std::vector<SheetRow>;

// Told the number of rows kept so far, now and then while a file is read (on the reading thread).
using RowProgress = std::function<void(std::size_t rows)>;
inline constexpr std::size_t kRowProgressStep = 1024;

// At most this many rows are kept from one file, the header row included.
inline constexpr std::size_t kMaxImportRows = 200000;

// Thrown when a reader is about to keep one row more than kMaxImportRows.
[[noreturn]] void throwTooManyRows();

}  // namespace tessaro
