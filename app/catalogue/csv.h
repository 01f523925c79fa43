#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "app/data/currency.h"
#include "app/data/money_records.h"
#include "app/data/ordered_map.h"

namespace tessaro {

// One cell of a CSV file: nothing, a whole number, a real number or a text.
using CsvValue = std::variant<std::monostate, std::int64_t, double, std::string>;
using CsvRow = std::vector<CsvValue>;

// The text of one cell. Whole numbers in decimal; reals in their shortest exact form (5.0, 0.5, 1e+21,
// 1.5e-7; not finite: empty). A text that a spreadsheet would take for a formula (it starts with =, +, -, @,
// a tab or a carriage return and is not a plain number) gets a leading apostrophe; a text holding a quote, a
// comma or a line break is quoted with its quotes doubled.
std::string csvCell(const CsvValue& value);
// The same cell for a text, appended to `out`.
void appendCsvText(std::string& out, std::string_view text);
// The same written at `at`, which has room for csvTextRoom(text) bytes; gives the end of what was written.
char* writeCsvText(char* at, std::string_view text);
constexpr std::size_t csvTextRoom(std::string_view text) {
    return 2 * text.size() + 3;  // quotes doubled, an apostrophe and the two quotes around
}

// A byte-order mark, the header row and the rows, each ended by LF; rows are not padded to the header.
std::string buildCsv(const CsvRow& header, const std::vector<CsvRow>& rows);

// The 12 cells of one item in the items export.
CsvRow productCsvRow(const Product& product, const Currency& currency);
// Every item, hidden ones included, in the map's order, under the export's header.
std::string buildProductsCsv(const OrderedMap<Product>& products, const Currency& currency);

}  // namespace tessaro
