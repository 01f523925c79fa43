// Renders the items screen, the suppliers tab, the "Receive stock" dialog and the "Import finished" summary
// with example data to PNG files, in English left to right and in Arabic right to left, wide and narrow.
// Usage: catalogue_gallery <folder>
#include <QApplication>
#include <QDir>
#include <QLineEdit>

#include "app/catalogue/ui/import_action.h"
#include "app/catalogue/ui/items_screen.h"
#include "app/catalogue/ui/receive_stock_form.h"
#include "app/catalogue/ui/suppliers_screen.h"
#include "app/shell/translate.h"
#include "app/shell/ui/fonts.h"
#include "app/shell/ui/form_dialog.h"
#include "app/shell/ui/interface_language.h"
#include "app/shell/ui/money_field.h"
#include "app/shell/ui/outlined_field.h"
#include "app/shell/ui/theme.h"
#include "app/shell/ui/ui_text.h"
#include "app/state/app_state.h"
#include "app/state/catalogue_operations.h"
#include "app/state/items_operations.h"
#include "tests/data/temp_folder.h"
#include "tests/shell/ui/gallery_kit.h"

using namespace tessaro;
using test::settle;

namespace {

// Suppliers are saved before the delivery, which needs the id of a stored one, and each line of
// the delivery takes the id that saveProduct returns. Everything goes through the app's own save
// and receive operations.
void addExamples(AppState& app) {
    const struct {
        const char* name;
        const char* phone;
        const char* email;
    } suppliers[] = {{"Crescent Stationers", "+92 300 1234567", "orders@crescent.example"},
                     {"al-Noor Uniforms", "+92 321 7654321", ""},
                     {"Bookhouse Karachi", "", "sales@bookhouse.example"}};
    // One supplier has no email and one has no phone, so the suppliers tab is also drawn with a
    // contact detail left blank.
    for (const auto& seed : suppliers) {
        Supplier supplier(seed.name);
        supplier.phone = seed.phone;
        supplier.email = seed.email;
        saveSupplier(app, supplier);
    }
    const char* names[] = {"Exercise book (200 pages)", "School tie", "Geometry box"};
    std::vector<ReceiveLine> lines;
    // For i = 0, 1, 2 the price is 25000, 45000, 65000, the stock 0, 10, 20 and the cost 15000,
    // 27000, 39000, so one item starts with no stock at all.
    for (int i = 0; i < 3; ++i) {
        Product product(names[i], 25000 + 20000 * i);
        product.stock = 10.0 * i;
        product.cost = 15000 + 12000 * i;
        lines.push_back({saveProduct(app, product), 12, 14000 + 11000 * i});
    }
    // begin() may be dereferenced only because the loop above has stored suppliers. Which of the
    // three comes first depends on the map's order.
    const std::string first = app.data().suppliers.begin()->first;
    receiveStock(app, lines, 200000, "INV-2041", first, newId());
}

ImportResult exampleImport() {
    ImportResult result;
    result.added = 118;
    result.updated = 23;
    // Rows 4 to 29 give 26 messages, enough to show the summary with a long list. The placeholders
    // in braces match the keys of the values passed beside them.
    for (int row = 4; row < 30; row += 1) {
        result.messages.push_back({"Row {row}: \"{name}\" has no valid price.",
                                   {{"row", row}, {"name", "Item " + std::to_string(row)}}});
    }
    return result;
}

}  // namespace

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    registerBundledFonts();
    applyTheme(application, lightTheme());
    const QString folder = test::outputFolder(argc, argv, "catalogue-gallery");
    // Declared before the app state, so it is destroyed after it and the data folder outlives its
    // user.
    test::TempFolder data;
    AppState app(data.path());
    app.loadAppData({"en"}, nullptr);
    addExamples(app);

    for (const char* language : {"en", "ar"}) {
        const bool arabic = std::string(language) == "ar";
        // Language and direction are set before any widget of this pass is built, and the widgets
        // are built anew in each pass, so no text or layout carries over from the other language.
        l10n::loadLanguage(language, readCatalogueResource);
        QApplication::setLayoutDirection(arabic ? Qt::RightToLeft : Qt::LeftToRight);
        for (QSize size : {QSize(1400, 900), QSize(420, 800)}) {
            // The dialog's own threshold decides, so the file name and the form's narrow flag
            // agree. A narrow Arabic pass writes "suppliers-ar-narrow.png", for example.
            const bool narrow = size.width() < kFormDialogMinWindowWidth;
            const QString tag =
                QStringLiteral("-%1-%2.png")
                    .arg(QLatin1String(language), narrow ? QStringLiteral("narrow") : QStringLiteral("wide"));
            QWidget window;
            window.resize(size);
            window.setAutoFillBackground(true);
            auto* screen = new SuppliersScreen(app, &window);
            screen->resize(size);
            window.show();
            settle();
            window.grab().save(folder + QStringLiteral("/suppliers") + tag);
            {
                // The inner block destroys this window before the dialogs are opened over the
                // suppliers window.
                QWidget itemsWindow;
                itemsWindow.resize(size);
                itemsWindow.setAutoFillBackground(true);
                auto* items = new ItemsScreen(app, &itemsWindow);
                items->resize(size);
                itemsWindow.show();
                settle();
                itemsWindow.grab().save(folder + QStringLiteral("/items") + tag);
            }

            test::grabWithForm(window, qs(l10n::tr("Receive stock")), [&](FormDialog&) {
                auto* form = new ReceiveStockForm(app, narrow);
                form->chooseSupplier(app.data().suppliers.begin()->first);
                form->referenceField()->setText(QStringLiteral("INV-2042"));
                // Lines are added before quantityField(0) is used, since that field belongs to the
                // first line.
                for (const auto& [id, product] : app.data().products) form->addLine(product);
                form->quantityField(0)->setText(QStringLiteral("24"));
                form->paidField()->setText(QStringLiteral("1500"));
                form->searchField()->setText(QStringLiteral("box"));
                return form;
            }).save(folder + QStringLiteral("/receive-stock") + tag);
            const ImportResult result = exampleImport();
            test::grabWithForm(window, qs(l10n::tr("Import finished")), [&](FormDialog&) {
                return new ImportSummary(result);
            }).save(folder + QStringLiteral("/import-summary") + tag);
        }
    }
    return 0;
}
