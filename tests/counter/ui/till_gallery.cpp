// Renders the till with example items and a bill, and its dialogs, to PNG files: English and Arabic, wide and
// narrow, light and dark. Usage: till_gallery <folder> [school folder]; with the folder given to
// bench/generate_school, the till and the sales history of that large school instead.
#include <QApplication>
#include <QDir>
#include <QPushButton>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>
#include <cstdio>
#include <filesystem>
#include <functional>

#include "app/counter/ui/bill_panel.h"
#include "app/counter/ui/sales_history_screen.h"
#include "app/counter/ui/till_screen.h"
#include "app/shell/translate.h"
#include "app/shell/ui/fonts.h"
#include "app/shell/ui/form_dialog.h"
#include "app/shell/ui/interface_language.h"
#include "app/shell/ui/money_field.h"
#include "app/shell/ui/theme.h"
#include "app/state/counter_operations.h"
#include "app/state/items_operations.h"
#include "app/state/sample_data.h"
#include "tests/data/temp_folder.h"
#include "tests/shell/ui/documents/document_test_support.h"
#include "tests/shell/ui/gallery_kit.h"
#include "tests/shell/ui/ui_test_support.h"

using namespace tessaro;

// The number of arguments picks one of two runs. With a school folder, only its till and sales
// history are drawn and the run ends. Otherwise all pictures come from one AppState, in order, and
// each shows the bill as the steps before it left it, so moving a step changes the pictures after
// it.
int main(int argc, char** argv) {
    QApplication application(argc, argv);
    registerBundledFonts();
    const QString folder = test::outputFolder(argc, argv, "till-gallery");
    if (argc > 2) {
        // The generated school's last day.
        AppState school(std::filesystem::path(argv[2]), [] { return LocalTime{2025, 12, 15, 16, 0, 0, 0}; });
        school.loadAppData({"en"}, nullptr);
        // A load error is printed but does not end the run: the pictures are still made, from
        // whatever data was loaded.
        if (school.loadError()) std::fprintf(stderr, "%s\n", school.loadError()->c_str());
        test::RecordingMessenger schoolMessenger;
        test::forEachLook(application, test::LookSet{}, [&](const test::Look& look) {
            test::ShotWindow till(look.size);
            till.showScreen<TillScreen>(
                [&](QWidget* parent) { return new TillScreen(school, schoolMessenger, parent); });
            till.grab().save(folder + QStringLiteral("/school-till") + look.tag() + QStringLiteral(".png"));
            test::ShotWindow sales(look.size);
            sales.showScreen<SalesHistoryScreen>(
                [&](QWidget* parent) { return new SalesHistoryScreen(school, schoolMessenger, parent); });
            sales.grab().save(folder + QStringLiteral("/school-sales") + look.tag() + QStringLiteral(".png"));
        });
        return 0;
    }
    // A temporary folder starts with no items, which the first picture, "till-empty", depends on.
    test::TempFolder data;
    AppState app(data.path(), [] { return LocalTime{2025, 3, 14, 9, 30, 0, 0}; });
    app.loadAppData({"en"}, nullptr);
    test::RecordingMessenger messenger;

    // Takes one picture per look. Each look gets a new window and a new till, while `app` and its
    // bill are shared, so whatever `act` does to the bill is still there for the next look.
    // Without `act` the window is grabbed as it stands. With it, `act` has to leave its picture in
    // the window's "shot" property, because its dialog is already closed when it returns.
    const auto shootAll = [&](const QString& name, const std::function<void(QWidget&, TillScreen&)>& act) {
        test::forEachLook(application, test::LookSet{}, [&](const test::Look& look) {
            test::ShotWindow window(look.size);
            auto* screen = window.showScreen<TillScreen>(
                [&](QWidget* parent) { return new TillScreen(app, messenger, parent); });
            const QString tag = look.tag();
            const QString file = folder + QLatin1Char('/') + name + tag + QStringLiteral(".png");
            if (act) {
                act(window, *screen);
                // The action saves through `file` by grabbing when its form is open.
                QImage last = window.property("shot").value<QImage>();
                // The image is null when no form opened, and then no file is written for that
                // look.
                if (!last.isNull()) last.save(file);
            } else {
                window.grab().save(file);
            }
        });
    };

    shootAll(QStringLiteral("till-empty"), {});
    // The looks just drawn include Arabic ones, so English is loaded again before the examples are
    // added.
    l10n::loadLanguage("en", &readCatalogueResource);
    addSampleData(app);
    clearBill(app);
    const auto& products = app.data().products;
    int added = 0;
    for (const auto& [id, product] : products) {
        // The first three products go on the bill, the first of them twice, so the second product
        // is there for the line edits at index 1 further down.
        if (added == 3) break;
        addToBill(app, product);
        if (added == 0) addToBill(app, product);
        ++added;
    }
    shootAll(QStringLiteral("till-bill"), {});
    shootAll(QStringLiteral("till-payment"), [&](QWidget& window, TillScreen& screen) {
        // The handler is set before pay() opens the dialog. It types 100, lets the window redraw,
        // takes the picture and closes the form without completing the sale, so the same bill is
        // there for the next look.
        test::whenFormOpens([&window](FormDialog* form) {
            form->findChild<MoneyField*>(QStringLiteral("paymentAmount"))->setText(QStringLiteral("100"));
            test::settle();
            window.setProperty("shot", test::grabWithModal(window));
            form->close();
        });
        screen.billPanel()->pay();
    });
    // For dialogs that need no typing before their picture: the handler is set first, then `open`
    // brings up the form.
    const auto shootForm = [&](const QString& name, const std::function<void(TillScreen&)>& open) {
        shootAll(name, [&](QWidget& window, TillScreen& screen) {
            test::whenFormOpens([&window](FormDialog* form) {
                test::settle();
                window.setProperty("shot", test::grabWithModal(window));
                form->close();
            });
            open(screen);
        });
    };
    const auto staff = app.data().activeStaffSorted();
    if (!staff.empty()) setLineSeller(app, 1, staff.front());
    // The line's discount uses the first value, a percentage, and the bill's uses the second, so
    // the picture shows both kinds.
    setLineDiscount(app, 1, Discount{10, 0});
    setBillDiscount(app, Discount{0, 500});
    shootAll(QStringLiteral("till-discounts"), {});
    shootForm(QStringLiteral("line-editor"), [](TillScreen& screen) { screen.billPanel()->editLine(1); });
    // Holding empties the open bill. One product is added again so that the pages that follow have
    // a line to show beside the held bill.
    holdBill(app);
    addToBill(app, app.data().products.begin()->second);
    shootForm(QStringLiteral("held-bills"),
              [](TillScreen& screen) { screen.billPanel()->heldButton()->click(); });
    shootForm(QStringLiteral("bill-page"), [](TillScreen& screen) { screen.openBillPage(); });
    // Unlike the payment picture, this one completes a sale in every look.
    shootAll(QStringLiteral("sale-complete"), [&](QWidget& window, TillScreen& screen) {
        test::whenFormOpens([&](FormDialog* form) {
            form->findChild<MoneyField*>(QStringLiteral("paymentAmount"))->setText(QStringLiteral("100"));
            form->findChild<QPushButton*>(QStringLiteral("completeSale"))->click();
            test::whenFormOpens(
                [&window](FormDialog* done) {
                    test::settle();
                    window.setProperty("shot", test::grabWithModal(window));
                    done->close();
                },
                form);
        });
        screen.billPanel()->pay();
        // The sale emptied the bill, and the next look needs something to pay for.
        addToBill(app, app.data().products.begin()->second);
    });
    // A shop of many departments: the chips run past the window's edge and scroll.
    for (const char* category :
         {"Uniforms", "Stationery", "Books", "Art supplies", "Sports kit", "Lunch", "Snacks", "Drinks",
          "Transport", "Trips", "Exam fees", "Library", "Music lessons", "Science lab"}) {
        // One item for each category, as the chips come from the items. This step is last because
        // the new chips would otherwise show in the earlier pictures.
        Product product(std::string(category) + " item", 1250);
        product.category = category;
        saveProduct(app, product);
    }
    shootAll(QStringLiteral("till-14-categories"), {});
    return 0;
}
