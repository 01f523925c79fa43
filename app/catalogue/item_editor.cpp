/*
 * Moves an item between its stored record and the editor's text fields. A draft from newItemDraft
 * or a stored item becomes texts in itemFormFor, chooseItemKind adjusts the two flags while the
 * form is open, and itemFromForm parses the texts back into a product. Nothing here writes to the
 * data set: refusals are thrown as UserError and the result is returned by value. The two limit
 * checks are public because saveProduct repeats them on the finished product.
 */
#include "app/catalogue/item_editor.h"

#include <algorithm>

#include "app/catalogue/stock.h"
#include "app/data/numbers.h"
#include "app/data/text.h"
#include "app/data/user_error.h"
#include "app/shell/format.h"
#include "app/shell/money.h"

namespace tessaro {

Product newItemDraft(bool isService) {
    Product draft("", 0);
    draft.isService = isService;
    draft.trackStock = !isService;
    return draft;
}

std::string_view itemEditorTitle(const Product* stored, bool isServiceAsked) {
    if (!stored) return isServiceAsked ? l10n::noop("New fee item") : l10n::noop("New shop item");
    return stored->isService ? l10n::noop("Edit fee item") : l10n::noop("Edit shop item");
}

ItemForm itemFormFor(const Product& working, bool isNew, const Currency& currency) {
    ItemForm form;
    form.isService = working.isService;
    form.trackStock = working.trackStock;
    form.name = working.name;
    form.price = isNew ? std::string() : formatMoneyPlain(working.price, currency);
    form.cost = isNew ? std::string() : formatMoneyPlain(working.cost, currency);
    form.barcode = working.barcode;
    form.sku = working.sku;
    form.category = working.category;
    form.unit = working.unit;
    // No rate and a rate of 0 stay apart: nothing gives an empty text, which parseTaxRate turns
    // back into nothing, while 0 is written out as a number.
    form.taxRate = working.taxRate ? formatNumber(*working.taxRate) : std::string();
    form.stock = formatNumber(working.stock);
    form.lowStockAt = working.lowStockAt ? formatNumber(*working.lowStockAt) : std::string();
    return form;
}

void chooseItemKind(ItemForm& form, bool isService, const Product* stored) {
    form.isService = isService;
    // Reads the stored item and not the form's current flag, so switching a new item to fee and
    // back to shop gives tracking on again instead of keeping the false set in between.
    form.trackStock = isService ? false : (stored ? stored->trackStock : true);
}

std::vector<std::string> categorySuggestions(const DataSet& data, std::string_view typed) {
    std::vector<std::string> options = data.categories();
    const std::string needle = toLowerText(typed);
    if (needle.empty()) return options;
    // Both sides are lower-cased and the match may start anywhere, so "ook" finds "Books".
    std::erase_if(options,
                  [&](const std::string& c) { return toLowerText(c).find(needle) == std::string::npos; });
    return options;
}

void checkOpeningStock(double stock) {
    if (!isWithinQuantityLimit(stock)) {
        throw UserError("Enter an opening stock between -1,000,000,000 and 1,000,000,000.");
    }
}

void checkLowStockLevel(const std::optional<double>& level) {
    if (level && !isWithinQuantityLimit(*level)) {
        throw UserError("Enter a low stock alert between -1,000,000,000 and 1,000,000,000.");
    }
}

namespace {

// A typed tax rate: "%" signs removed, a plain decimal number from 0 to 100; nothing for an empty text.
std::optional<double> parseTaxRate(std::string_view typed) {
    const std::string_view trimmed = trimText(typed);
    if (trimmed.empty()) return std::nullopt;
    std::string text(trimmed);
    std::erase(text, '%');
    const auto rate = parseReal(text);
    // Written as a negated range test so that a NaN, which fails both comparisons, is refused too.
    // "12.5%" arrives here as 12.5.
    if (!rate || !(*rate >= 0 && *rate <= 100)) throw UserError("Tax rate must be 0 to 100.");
    return *rate;
}

}  // namespace

Product itemFromForm(const Product& working, const ItemForm& form, bool isNew, const Currency& currency) {
    const std::string name(trimText(form.name));
    const auto price = parseMoney(form.price, currency);
    if (name.empty() || !price || *price < 0) throw UserError("Enter a name and a selling price.");
    const std::optional<double> taxRate = parseTaxRate(form.taxRate);

    // Starting from a copy keeps what the form does not carry, such as the id, and a refusal
    // further down leaves the working product as it was.
    Product product = working;
    product.isService = form.isService;
    product.duration = 0;
    product.name = name;
    product.price = *price;
    // Unlike the price, a cost that does not parse is not refused but stored as 0.
    product.cost = parseMoney(form.cost, currency).value_or(0);
    product.sku = std::string(trimText(form.sku));
    product.barcode = std::string(trimText(form.barcode));
    product.category = std::string(trimText(form.category));
    const std::string_view unit = trimText(form.unit);
    product.unit = unit.empty() ? std::string("pc") : std::string(unit);
    product.taxRate = taxRate;
    product.trackStock = form.trackStock && !form.isService;
    product.lowStockAt = parseReal(trimText(form.lowStockAt));
    checkLowStockLevel(product.lowStockAt);
    // Saving also brings back an item that deleteProduct had hidden.
    product.active = true;
    if (isNew) {
        // The opening stock field is shown only while stock is tracked; an item that does not track stock
        // starts at 0 rather than with a quantity nobody saw and no stock move records.
        product.stock = product.trackStock ? parseReal(trimText(form.stock)).value_or(0) : 0;
        checkOpeningStock(product.stock);
    }
    return product;
}

}  // namespace tessaro
