/*
 * Turns the rows of an imported item list into products and stores them. The header texts first
 * settle which column feeds which field; each row is then read through that mapping, matched
 * against an index of the stored catalogue and made into a changed copy of a stored product or a
 * new one. Mapping leaves the catalogue alone and fills an ImportResult, which
 * storeImportedProducts writes in a second step. The catalogue must not change between the two
 * steps, since updates are whole products copied during mapping and would overwrite newer edits.
 */
#include "app/catalogue/import_mapping.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "app/data/numbers.h"
#include "app/data/text.h"
#include "app/shell/money.h"

namespace tessaro {

namespace {

// Aliases must be written in the form importAliasForm gives, or they can never match. It leaves
// "%" in place, so "tax%" needs its own entry beside "tax".
struct FieldAliases {
    ImportField field;
    std::vector<std::string_view> aliases;
};

// Built once, on first use. An alias belongs under one field only, because matchImportColumns goes
// on through the table after a match and would give the same column to a second field.
const std::vector<FieldAliases>& aliasTable() {
    static const std::vector<FieldAliases> table{
        {ImportField::name,
         {"name", "product", "productname", "item", "itemname", "description", "title", "service",
          "servicename", "treatment"}},
        {ImportField::sku, {"sku", "code", "itemcode", "productcode", "ref", "reference"}},
        {ImportField::barcode, {"barcode", "ean", "upc", "gtin", "ean13"}},
        {ImportField::category, {"category", "department", "group", "type"}},
        {ImportField::price, {"price", "saleprice", "sellingprice", "retailprice", "unitprice", "mrp"}},
        {ImportField::cost, {"cost", "costprice", "purchaseprice", "buyprice"}},
        {ImportField::stock, {"stock", "qty", "quantity", "onhand", "instock", "inventory"}},
        {ImportField::tax, {"tax", "taxrate", "vat", "gst", "tax%", "vat%"}},
        {ImportField::unit, {"unit", "uom"}},
        {ImportField::low, {"lowstock", "reorder", "reorderlevel", "minstock", "alert"}},
        {ImportField::minutes,
         {"minutes", "mins", "duration", "time", "durationmin", "durationminutes", "length"}},
    };
    return table;
}

std::string withoutChars(std::string_view text, std::string_view drop) {
    std::string out;
    out.reserve(text.size());
    for (char c : text) {
        if (drop.find(c) == std::string_view::npos) out.push_back(c);
    }
    return out;
}

// Casting a double outside the int64 range is undefined, so such values are pinned to the ends
// first. 2^63 is exact as a double while the largest int64 is not, hence >= at the top; -2^63
// itself fits, hence < at the bottom.
std::int64_t clampedRound(double value) {
    constexpr double kLimit = 9223372036854775808.0;  // 2^63
    const double rounded = std::round(value);
    if (rounded >= kLimit) return std::numeric_limits<std::int64_t>::max();
    if (rounded < -kLimit) return std::numeric_limits<std::int64_t>::min();
    return static_cast<std::int64_t>(rounded);
}

// "h:mm" or "h:mm:ss" as minutes, the seconds rounded half up; nothing for any other text.
std::optional<std::int64_t> clockMinutes(std::string_view text) {
    std::vector<std::string_view> parts;
    for (std::size_t start = 0;;) {
        const std::size_t colon = text.find(':', start);
        parts.push_back(text.substr(start, colon == std::string_view::npos ? colon : colon - start));
        if (colon == std::string_view::npos) break;
        start = colon + 1;
    }
    if (parts.size() < 2 || parts.size() > 3) return std::nullopt;
    const auto isDigits = [](std::string_view part) {
        return !part.empty() &&
               std::all_of(part.begin(), part.end(), [](char c) { return c >= '0' && c <= '9'; });
    };
    // At most six digits of hours keep the sum small: 999999:59:30 gives 60000000.
    if (!isDigits(parts[0]) || parts[0].size() > 6) return std::nullopt;
    std::int64_t sixties[2] = {0, 0};
    for (std::size_t i = 1; i < parts.size(); ++i) {
        if (parts[i].size() != 2 || !isDigits(parts[i])) return std::nullopt;
        // Slot 0 holds the minutes and slot 1 the seconds, which stay 0 for "h:mm".
        sixties[i - 1] = (parts[i][0] - '0') * 10 + (parts[i][1] - '0');
        if (sixties[i - 1] > 59) return std::nullopt;
    }
    const std::int64_t hours = *parseWholeNumber(parts[0]);
    // 1:30:45 gives 60 + 30 + 1 = 91.
    return hours * 60 + sixties[0] + (sixties[1] >= 30 ? 1 : 0);
}

void keepFirst(std::unordered_map<std::string, std::size_t>& positions, std::string key, std::size_t at) {
    positions.emplace(std::move(key), at);  // emplace keeps the earlier position
}

std::optional<std::size_t> positionOf(const std::unordered_map<std::string, std::size_t>& positions,
                                      const std::string& key) {
    const auto found = positions.find(key);
    if (found == positions.end()) return std::nullopt;
    return found->second;
}

}  // namespace

std::string importAliasForm(std::string_view header) {
    const std::string lower = toLowerText(header);
    std::string joined;
    for (std::string_view word : splitWords(lower)) joined.append(word);
    // "Duration (min)" is "duration(min)" once joined and "durationmin" after this step, which is
    // a listed alias.
    return withoutChars(joined, "_-.()");
}

ImportColumnMap matchImportColumns(const ImportTable& table) {
    ImportColumnMap map;
    for (std::size_t column = 0; column < table.keys.size(); ++column) {
        const std::string& header = column < table.header.size() ? table.header[column] : table.keys[column];
        const std::string form = importAliasForm(header.empty() ? table.keys[column] : header);
        for (const FieldAliases& entry : aliasTable()) {
            // The first column for a field keeps it: after "Price", a later "Retail price" column
            // stays unused.
            if (map[entry.field]) continue;
            if (std::find(entry.aliases.begin(), entry.aliases.end(), form) != entry.aliases.end()) {
                // The key is stored, not the header text, because mapImportRows looks cells up by
                // key.
                map[entry.field] = table.keys[column];
            }
        }
    }
    return map;
}

// Keeps pointers into `products`, so the map must outlive the index and stay unchanged while it is
// used. Empty barcodes and SKUs are left out, as they identify no item.
ProductIndex::ProductIndex(const OrderedMap<Product>& products) {
    products_.reserve(products.size());
    for (const auto& [id, product] : products) {
        const std::size_t at = products_.size();
        products_.push_back(&product);
        if (!product.barcode.empty()) keepFirst(byBarcode_, product.barcode, at);
        if (!product.sku.empty()) keepFirst(bySku_, toLowerText(product.sku), at);
        if (product.isService) keepFirst(byFeeName_, toLowerText(product.name), at);
    }
}

// Each lookup gives at most one position and the lowest wins, which has the effect of testing
// product by product without walking the catalogue: a barcode found at position 7 and a SKU at
// position 3 return the product at 3.
const Product* ProductIndex::findExistingProduct(std::string_view barcode, std::string_view sku,
                                                 std::string_view name, bool feeItemRow) const {
    std::optional<std::size_t> first;
    const auto consider = [&first](std::optional<std::size_t> at) {
        if (at && (!first || *at < *first)) first = at;
    };
    if (!barcode.empty()) consider(positionOf(byBarcode_, std::string(barcode)));
    if (!sku.empty()) consider(positionOf(bySku_, toLowerText(sku)));
    if (feeItemRow && barcode.empty() && sku.empty()) consider(positionOf(byFeeName_, toLowerText(name)));
    return first ? products_[*first] : nullptr;
}

std::optional<double> importNumber(std::string_view cell) {
    return parseTypedNumber(cell, LoneComma::thousands);
}

std::int64_t importMinutes(std::string_view cell) {
    if (const auto number = parseReal(cell)) return clampedRound(*number);
    // The clock form has to be tried before the digits are picked out, which would read "1:30" as
    // 130.
    if (const auto clock = clockMinutes(trimText(cell))) return *clock;
    const std::string digits = [&] {
        std::string kept;
        for (char c : cell) {
            if (c >= '0' && c <= '9') kept.push_back(c);
        }
        return kept;
    }();
    return parseWholeNumber(digits).value_or(0);
}

ImportResult mapImportRows(const ImportTable& table, const OrderedMap<Product>& products,
                           const Currency& currency) {
    ImportResult result;
    const ImportColumnMap columns = matchImportColumns(table);
    if (!columns[ImportField::name] || !columns[ImportField::price]) {
        result.messages.push_back({std::string(kImportNeedsColumns), {}});
        return result;
    }
    const auto cellOf = [&columns](const ImportRow& row, ImportField field) -> std::string_view {
        const auto& key = columns[field];
        return key ? trimText(row.value(*key)) : std::string_view();
    };
    // An empty text from cellOf cannot tell a missing column from a blank cell. With the column
    // there, a cell that gives no number counts as 0; without it, an updated item keeps its stored
    // value.
    const bool hasCost = columns[ImportField::cost].has_value();
    const bool hasStock = columns[ImportField::stock].has_value();
    const ProductIndex index(products);

    result.products.reserve(table.rows.size());
    for (const ImportRow& row : table.rows) {
        const std::string name(cellOf(row, ImportField::name));
        // A row without a name is passed over with no message, unlike one with a bad price.
        if (name.empty()) continue;
        const auto price = parseMoney(cellOf(row, ImportField::price), currency);
        if (!price || *price < 0) {
            result.messages.push_back({std::string(l10n::noop("Row {row}: \"{name}\" has no valid price.")),
                                       {{"row", row.rowNumber}, {"name", name}}});
            continue;
        }
        const std::int64_t cost = parseMoney(cellOf(row, ImportField::cost), currency).value_or(0);
        const double stock = importNumber(cellOf(row, ImportField::stock)).value_or(0);
        // Dropping the sign can leave a space behind, so "20 %" becomes "20 " and is trimmed again
        // before it is read.
        const auto tax = importNumber(trimText(withoutChars(cellOf(row, ImportField::tax), "%")));
        const auto low = importNumber(cellOf(row, ImportField::low));
        std::string_view barcode = cellOf(row, ImportField::barcode);
        // A barcode held as a real number can end in ".0"; 12345.0 must become 12345 to match the
        // stored text.
        if (barcode.ends_with(".0")) barcode.remove_suffix(2);
        const std::string_view sku = cellOf(row, ImportField::sku);
        const std::int64_t minutes = importMinutes(cellOf(row, ImportField::minutes));
        const bool feeItemRow = minutes > 0;

        const Product* existing = index.findExistingProduct(barcode, sku, name, feeItemRow);
        // An update starts as a full copy, so its id and the fields the file does not fill carry
        // over. The copy comes from the stored catalogue, not from an earlier row: when two rows
        // match the same item, both count as updated and the later product is the one that stays.
        Product product = existing ? *existing : Product(name, *price);
        // Minutes turn an item into a fee item, but a row without them does not turn a stored fee
        // item back.
        if (feeItemRow) {
            product.isService = true;
            product.duration = minutes;
            product.trackStock = false;
        }
        product.name = name;
        product.price = *price;
        // Without a cost column the file says nothing about costs: an updated item keeps the cost its profit
        // figures rest on.
        if (hasCost || !existing) product.cost = cost;
        // From here to the low-stock level, a blank cell leaves the product's value alone, so a
        // file cannot clear these fields.
        if (!barcode.empty()) product.barcode = std::string(barcode);
        if (!sku.empty()) product.sku = std::string(sku);
        if (const auto category = cellOf(row, ImportField::category); !category.empty())
            product.category = std::string(category);
        if (const auto unit = cellOf(row, ImportField::unit); !unit.empty()) product.unit = std::string(unit);
        if (tax) product.taxRate = *tax;
        if (low) product.lowStockAt = *low;
        // Tests the product and not the row, since a row without minutes can match a stored fee
        // item.
        if (hasStock && !product.isService) product.stock = stock;
        result.products.push_back(std::move(product));
        ++(existing ? result.updated : result.added);
    }
    return result;
}

ImportResult importProducts(DataService& service, const ImportTable& table, const Currency& currency) {
    ImportResult result = mapImportRows(table, service.data().products, currency);
    storeImportedProducts(service, result);
    return result;
}

void storeImportedProducts(DataService& service, const ImportResult& result) {
    OrderedMap<Product>& products = service.data().products;
    // An updated product has the id of its original and so replaces it.
    for (const Product& product : result.products) products.put(product.id, product);
    // Written also when nothing was imported, as the import promises.
    service.touch(DocRef::of(DocRef::Kind::products));
}

}  // namespace tessaro
