// The catalogue's dialogs with a 120-letter item, category and supplier: they stay inside the window, in
// Arabic, wide and narrow.
#include <QApplication>
#include <QTest>
#include <functional>

#include "app/catalogue/ui/count_stock_form.h"
#include "app/catalogue/ui/item_editor_form.h"
#include "app/catalogue/ui/receive_stock_form.h"
#include "app/catalogue/ui/supplier_forms.h"
#include "app/shell/translate.h"
#include "app/shell/ui/interface_language.h"
#include "app/state/catalogue_operations.h"
#include "app/state/items_operations.h"
#include "tests/data/temp_folder.h"
#include "tests/shell/ui/ui_test_registry.h"
#include "tests/shell/ui/ui_test_support.h"

namespace tessaro::test {

namespace {

// One word of 120 letters: it cannot wrap, so only cutting keeps it inside the card.
const std::string kLongName = QStringLiteral("Wide").repeated(30).toStdString();

// One shop item in a category and one supplier owed 33.00, every name 120 letters long.
struct LongNamedShop {
    LongNamedShop() {
        app.loadAppData({"en"}, nullptr);
        Product item(kLongName, 1500);
        item.category = kLongName;
        item.stock = 4;
        itemId = saveProduct(app, item).id;
        Supplier supplier(kLongName);
        supplier.balance = 3300;
        supplierId = saveSupplier(app, supplier).id;
    }
    TempFolder folder;
    AppState app{folder.path(), [] { return LocalTime{2025, 3, 14, 9, 30, 0, 0}; }};
    std::string itemId;
    std::string supplierId;
    const Product& item() const { return *app.data().products.find(itemId); }
    const Supplier& supplier() const { return *app.data().suppliers.find(supplierId); }
};

struct Opener {
    const char* name;
    std::function<void(QWidget* window, LongNamedShop& shop)> open;
};

const std::vector<Opener>& dialogs() {
    static const std::vector<Opener> all{
        {"item editor", [](QWidget* w, LongNamedShop& s) { showItemEditor(w, s.app, &s.item(), false); }},
        {"count stock", [](QWidget* w, LongNamedShop& s) { showCountStock(w, s.app, s.item()); }},
        {"receive stock", [](QWidget* w, LongNamedShop& s) { showReceiveStock(w, s.app); }},
        {"supplier editor",
         [](QWidget* w, LongNamedShop& s) { showSupplierEditor(w, s.app, &s.supplier()); }},
        {"pay supplier", [](QWidget* w, LongNamedShop& s) { showPaySupplier(w, s.app, s.supplier()); }},
    };
    return all;
}

}  // namespace

class CatalogueLongNamesTest : public QObject {
    Q_OBJECT
  private slots:
    void catalogueDialogsStayInsideTheWindow_data() { addDialogSurveyRows(dialogs()); }
    void catalogueDialogsStayInsideTheWindow() { checkSurveyedDialog<LongNamedShop>(dialogs()); }
};

TESSARO_UI_TEST(CatalogueLongNamesTest);

}  // namespace tessaro::test

#include "long_names_test.moc"
