#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "app/catalogue/import_table.h"
#include "app/data/currency.h"
#include "app/data/data_service.h"
#include "app/data/user_error.h"

namespace tessaro {

// ---- Importing an item list into the catalogue.

// The fields an item-list column can fill, in the order columns are matched.
enum class ImportField { name, sku, barcode, category, price, cost, stock, tax, unit, low, minutes };
inline constexpr std::size_t kImportFieldCount = 11;

// The column key of each field, or nothing for a field without a recognised column.
struct ImportColumnMap {
    std::array<std::optional<std::string>, kImportFieldCount> keys;

    const std::optional<std::string>& operator[](ImportField field) const {
        return keys[static_cast<std::size_t>(field)];
    }
    std::optional<std::string>& operator[](ImportField field) {
        return keys[static_cast<std::size_t>(field)];
    }
};

// A header text as the aliases are written: lower case, without white space, "_", "-", ".", "(" and ")".
std::string importAliasForm(std::string_view header);

// Each column in order, by its header text (its key when the text is empty), goes to the first field in
// field order that has no column yet and lists that text among its aliases.
ImportColumnMap matchImportColumns(const ImportTable& table);

// The catalogue indexed once for matching: each barcode, lower-cased SKU and lower-cased fee-item name to the
// position of the first product that has it, hidden items included.
class ProductIndex {
  public:
    explicit ProductIndex(const OrderedMap<Product>& products);

    // The first product in the map's order that matches by barcode, by SKU ignoring case, or (on a fee-item
    // row without barcode and SKU) as a fee item by name ignoring case; the conditions apply product by
    // product, so an earlier product matching by SKU wins over a later one matching by barcode.
    const Product* findExistingProduct(std::string_view barcode, std::string_view sku, std::string_view name,
                                       bool feeItemRow) const;

  private:
    using Positions = std::unordered_map<std::string, std::size_t>;
    std::vector<const Product*> products_;
    Positions byBarcode_;
    Positions bySku_;
    Positions byFeeName_;
};

// One summary line: an English template and its arguments, translated when shown.
struct ImportMessage {
    std::string text;
    PlaceholderArgs args;
    bool operator==(const ImportMessage&) const = default;
};

struct ImportResult {
    std::vector<Product> products;  // to store, in row order
    std::size_t added = 0;
    std::size_t updated = 0;
    std::vector<ImportMessage> messages;
};

inline constexpr std::string_view kImportNeedsColumns =
    l10n::noop("The file needs at least a name column and a price column.");

// The products the rows make or update, matched against the stored catalogue (rows never match each other).
ImportResult mapImportRows(const ImportTable& table, const OrderedMap<Product>& products,
                           const Currency& currency);

// Maps the table and puts every product into the products map in row order: an update replaces the stored
// item in its place, a new item goes last. Touches products.json, also when no row made an item.
ImportResult importProducts(DataService& service, const ImportTable& table, const Currency& currency);
// The second half of importProducts, for rows mapped elsewhere against the catalogue as it still is.
void storeImportedProducts(DataService& service, const ImportResult& result);

// A number cell (stock, tax, low stock) read as a typed amount is: "1,5" is 1.5, "1.234,50" and "1,234.50"
// are 1234.5, and "1,500" groups thousands (parseTypedNumber). Nothing for a cell that gives no number.
std::optional<double> importNumber(std::string_view cell);

// The minutes of a fee-item row: a decimal number rounded half away from zero, else hours and minutes as
// "h:mm" or "h:mm:ss" ("1:30" 90), else the cell's digits read as a whole number ("45 min" 45), else 0.
std::int64_t importMinutes(std::string_view cell);

}  // namespace tessaro
