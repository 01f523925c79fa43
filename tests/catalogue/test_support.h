#pragma once

#include <string>
#include <vector>

#include "app/catalogue/import_error.h"
#include "app/catalogue/sheet_row.h"

namespace tessaro::test {

// The rows with every cell up to each row's width, empty texts included, for comparing with expectations.
inline std::vector<std::vector<std::string>> denseRows(const SheetRows& rows) {
    std::vector<std::vector<std::string>> out;
    for (const SheetRow& row : rows) {
        std::vector<std::string> cells;
        for (std::size_t c = 0; c < row.width; ++c) cells.emplace_back(row.text(c));
        out.push_back(std::move(cells));
    }
    return out;
}

// The message of the ImportError that `action` throws, or "no refusal".
template <typename Action>
std::string importRefusalOf(Action&& action) {
    try {
        action();
    } catch (const ImportError& error) {
        return error.message();
    }
    return "no refusal";
}

}  // namespace tessaro::test
