/*
 * Writes the items export: each product becomes a row of typed cells, and the header and rows
 * become one CSV text with commas and LF line ends. buildProductsCsv makes all the rows first,
 * then buildCsv appends them cell by cell to a single string. A cell's type picks its path:
 * numbers are formatted directly and never quoted, while texts go through writeCsvText, the one
 * place that decides on quotes and the formula apostrophe.
 */
#include "app/catalogue/csv.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <string_view>

#include "app/data/text.h"
#include "app/shell/format.h"
#include "app/shell/money.h"

namespace tessaro {
namespace {

// The shortest round-trip text of a finite real in the form spreadsheets and scripts write: plain decimals
// with at least one digit after the point from 1e-6 up to 1e21, exponent form beyond.
std::string realText(double value) {
    if (!std::isfinite(value)) return {};
    // Zero lies below the 1e-6 bound, so without this line it would come out in exponent form as
    // 0e+0.
    if (value == 0) return std::signbit(value) ? "-0.0" : "0.0";
    char buffer[64];
    // Without a precision this gives the fewest digits that read back as the same double. 1234.5
    // comes out as 1.2345e+03, which leaves the digits 12345 and the exponent 3 for the code
    // below.
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::scientific);
    const std::string_view sci(buffer, static_cast<std::size_t>(result.ptr - buffer));
    const bool negative = sci.front() == '-';
    const std::size_t e = sci.find('e');
    std::string digits;
    for (char c : sci.substr(negative ? 1 : 0, e - (negative ? 1 : 0))) {
        if (c != '.') digits += c;
    }
    int exponent = 0;
    std::string_view expText = sci.substr(e + 1);
    // from_chars takes a minus but no plus, so the plus of e+03 has to go or the exponent would
    // stay 0.
    if (!expText.empty() && expText.front() == '+') expText.remove_prefix(1);
    std::from_chars(expText.data(), expText.data() + expText.size(), exponent);

    std::string out = negative ? "-" : "";
    const double magnitude = std::fabs(value);
    if (magnitude >= 1e-6 && magnitude < 1e21) {
        // 1234.5 has exponent 3, so 4 digits stand before the point. 0.005 has exponent -3, so the
        // point is at -2 and two zeros follow "0.".
        const int point = exponent + 1;  // digits before the decimal point
        if (point <= 0) {
            out += "0." + std::string(static_cast<std::size_t>(-point), '0') + digits;
        } else if (static_cast<std::size_t>(point) >= digits.size()) {
            out += digits + std::string(static_cast<std::size_t>(point) - digits.size(), '0') + ".0";
        } else {
            out += digits.substr(0, static_cast<std::size_t>(point)) + "." +
                   digits.substr(static_cast<std::size_t>(point));
        }
        return out;
    }
    out += digits.substr(0, 1);
    if (digits.size() > 1) out += "." + digits.substr(1);
    out += exponent < 0 ? "e-" : "e+";
    // to_string drops the padding zero of to_chars: 1.5e-07 ends as 1.5e-7.
    out += std::to_string(std::abs(exponent));
    return out;
}

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

// A plain decimal number (sign, digits with an optional fraction, optional exponent), or NaN or Infinity
// with an optional sign, with white space around.
bool readsAsNumber(std::string_view text) {
    text = trimText(text);
    std::size_t i = 0;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
    const std::string_view rest = text.substr(i);
    if (rest == "NaN" || rest == "Infinity") return true;
    std::size_t intDigits = 0, fracDigits = 0;
    while (i < text.size() && isDigit(text[i])) ++i, ++intDigits;
    if (i < text.size() && text[i] == '.') {
        ++i;
        while (i < text.size() && isDigit(text[i])) ++i, ++fracDigits;
    }
    if (intDigits + fracDigits == 0) return false;
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
        ++i;
        if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
        std::size_t expDigits = 0;
        while (i < text.size() && isDigit(text[i])) ++i, ++expDigits;
        if (expDigits == 0) return false;
    }
    // Anything left over makes it a text: "-5" passes, but "-5+A1" stops at the second sign and so
    // gets the apostrophe in writeCsvText.
    return i == text.size();
}

void appendCell(std::string& out, const CsvValue& value) {
    if (const auto* t = std::get_if<std::string>(&value)) {
        appendCsvText(out, *t);
    } else {
        out += csvCell(value);
    }
}

void appendRow(std::string& out, const CsvRow& row) {
    for (std::size_t i = 0; i < row.size(); ++i) {
        if (i > 0) out += ',';
        appendCell(out, row[i]);
    }
    out += '\n';
}

}  // namespace

std::string csvCell(const CsvValue& value) {
    if (std::holds_alternative<std::monostate>(value)) return {};
    if (const auto* n = std::get_if<std::int64_t>(&value)) return std::to_string(*n);
    if (const auto* r = std::get_if<double>(&value)) return realText(*r);
    std::string out;
    appendCsvText(out, std::get<std::string>(value));
    return out;
}

// Grows `out` to the worst case, writes in place and cuts off the unused tail. `text` must not
// point into `out`, since the first resize can move its buffer.
void appendCsvText(std::string& out, std::string_view text) {
    const std::size_t used = out.size();
    out.resize(used + csvTextRoom(text));
    out.resize(static_cast<std::size_t>(writeCsvText(out.data() + used, text) - out.data()));
}

char* writeCsvText(char* at, std::string_view text) {
    // The bytes that make a cell quoted: a quote, a comma and the line breaks.
    static constexpr auto kQuoted = [] {
        std::array<bool, 256> quoted{};
        for (unsigned char c : std::string_view("\",\r\n")) quoted[c] = true;
        return quoted;
    }();
    bool apostrophe = false;
    if (!text.empty()) {
        const char first = text.front();
        const bool risky =
            first == '=' || first == '+' || first == '-' || first == '@' || first == '\t' || first == '\r';
        apostrophe = risky && !readsAsNumber(text);
    }
    bool quoted = false;
    // The whole text is scanned before a byte is written, because the opening quote comes ahead of
    // it.
    for (const char c : text) quoted |= kQuoted[static_cast<unsigned char>(c)];
    if (!quoted) {
        if (apostrophe) *at++ = '\'';
        return std::copy(text.begin(), text.end(), at);
    }
    *at++ = '"';
    // The apostrophe goes inside the quotes, so it is part of the cell's value once a reader
    // strips them: =A1,"x" is written as "'=A1,""x""".
    if (apostrophe) *at++ = '\'';
    for (const char c : text) {
        *at++ = c;
        if (c == '"') *at++ = '"';
    }
    *at++ = '"';
    return at;
}

std::string buildCsv(const CsvRow& header, const std::vector<CsvRow>& rows) {
    // The mark tells spreadsheets that the bytes are UTF-8. decodeImportText skips it, so it does
    // not stick to the first header on import.
    std::string out = "\xEF\xBB\xBF";  // U+FEFF
    appendRow(out, header);
    for (const CsvRow& row : rows) appendRow(out, row);
    return out;
}

// The cells must stand in the order of the header in buildProductsCsv, as nothing else ties a cell
// to its column.
CsvRow productCsvRow(const Product& product, const Currency& currency) {
    // An unset value leaves the cell empty, which keeps it apart from a real zero, written as 0.0.
    const auto optionalReal = [](const std::optional<double>& v) -> CsvValue {
        if (v) return *v;
        return std::string();
    };
    return CsvRow{
        product.name,
        product.isService ? CsvValue(product.duration) : CsvValue(std::string()),
        product.sku,
        product.barcode,
        product.category,
        product.unit,
        formatMoneyPlain(product.price, currency),
        formatMoneyPlain(product.cost, currency),
        optionalReal(product.taxRate),
        formatNumber(product.stock),
        optionalReal(product.lowStockAt),
        std::string(product.active ? "yes" : "no"),
    };
}

std::string buildProductsCsv(const OrderedMap<Product>& products, const Currency& currency) {
    const CsvRow header{std::string("Name"),    std::string("Minutes"),      std::string("SKU"),
                        std::string("Barcode"), std::string("Category"),     std::string("Unit"),
                        std::string("Price"),   std::string("Cost"),         std::string("Tax %"),
                        std::string("Stock"),   std::string("Low stock at"), std::string("Active")};
    std::vector<CsvRow> rows;
    rows.reserve(products.size());
    for (const auto& [id, product] : products) rows.push_back(productCsvRow(product, currency));
    return buildCsv(header, rows);
}

}  // namespace tessaro
