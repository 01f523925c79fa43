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
    void catalogueDialogsStayInsideTheWindow_data() {
        QTest::addColumn<int>("dialog");
        QTest::addColumn<QSize>("size");
        for (std::size_t i = 0; i < dialogs().size(); ++i) {
            for (const QSize size : {QSize(1400, 900), QSize(420, 800)}) {
                QTest::addRow("%s, %dx%d", dialogs()[i].name, size.width(), size.height()) << int(i) << size;
            }
        }
    }
    void catalogueDialogsStayInsideTheWindow() {
        QFETCH(int, dialog);
        QFETCH(QSize, size);
        l10n::loadLanguage("ar", &readCatalogueResource);
        QApplication::setLayoutDirection(Qt::RightToLeft);
        LongNamedShop shop;
        const auto window = makeWindow(size.width(), size.height());
        QString problem = QStringLiteral("not opened");
        int width = 0;
        whenModalOpens([&](QWidget* modal) {
            for (int i = 0; i < 6; ++i) QApplication::processEvents();
            problem = overflowingWidget(modal);
            width = modal->width();
            closeForm(modal);
        });
        dialogs()[std::size_t(dialog)].open(window.get(), shop);
        l10n::loadLanguage("en", nullptr);
        QApplication::setLayoutDirection(Qt::LeftToRight);
        QVERIFY2(problem.isEmpty(), qPrintable(problem));
        QVERIFY2(width <= size.width(), qPrintable(QString::number(width)));
    }
};

TESSARO_UI_TEST(CatalogueLongNamesTest);

}  // namespace tessaro::test

#include "long_names_test.moc"
