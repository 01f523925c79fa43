#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "app/data/data_set.h"

namespace tessaro {

// ---- The item editor's rules. The dialog holds a working product and these texts; the stored product
// changes only through saveProduct.

// A new item: name "", price 0, the kind asked for, stock tracked for shop items only, no tax rate of its
// own, a new id; every other field the record's default.
Product newItemDraft(bool isService);

// The English title of the editor (translated by the dialog): a new item by the kind asked for, an existing
// one by the stored item's kind.
std::string_view itemEditorTitle(const Product* stored, bool isServiceAsked);

// The editor's kind flags and the text of every field, shown or not: a hidden field keeps its text and is
// saved like the others.
struct ItemForm {
    bool isService = false;
    bool trackStock = true;
    std::string name;
    std::string price;  // "Amount *" of a fee item, "Selling price *" of a shop item
    std::string cost;
    std::string barcode;
    std::string sku;
    std::string category;
    std::string unit;
    std::string taxRate;
    std::string stock;  // the opening stock of a new item; shown only for an existing one
    std::string lowStockAt;
};

// The fields prefilled from the working product; money fields stay empty for a new item.
ItemForm itemFormFor(const Product& working, bool isNew, const Currency& currency);

// Choosing a kind segment: a fee item tracks no stock; a shop item tracks it as the stored item did, or
// always when the item is new (`stored` nothing).
void chooseItemKind(ItemForm& form, bool isService, const Product* stored);

// The category suggestions: the catalogue's categories whose lower case contains the typed text's lower
// case; all of them while the field is empty.
std::vector<std::string> categorySuggestions(const DataSet& data, std::string_view typed);

// The product the "Save" action stores: the working product filled from the form. Refuses with "Enter a name
// and a selling price.", "Tax rate must be 0 to 100." and the limits of the stock fields. A new item that
// tracks stock takes its opening stock from the form; any other keeps the working product's stock.
Product itemFromForm(const Product& working, const ItemForm& form, bool isNew, const Currency& currency);

// The limit checks of an item's stock fields, shared by the editor and saveProduct.
void checkOpeningStock(double stock);
void checkLowStockLevel(const std::optional<double>& level);

}  // namespace tessaro
