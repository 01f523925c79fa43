// The suppliers tab, the "Receive stock" dialog and the "Import" action on an app state over a temporary
// data folder, as a user drives them.
#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QCompleter>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <filesystem>
#include <fstream>
#include <future>

#include "app/catalogue/ui/import_action.h"
#include "app/catalogue/ui/import_progress.h"
#include "app/catalogue/ui/item_editor_form.h"
#include "app/catalogue/ui/items_screen.h"
#include "app/catalogue/ui/receive_stock_form.h"
#include "app/catalogue/ui/supplier_forms.h"
#include "app/catalogue/ui/suppliers_screen.h"
#include "app/shell/ui/documents/file_dialogs.h"
#include "app/shell/ui/fonts.h"
#include "app/shell/ui/money_field.h"
#include "app/shell/ui/outlined_field.h"
#include "app/shell/ui/page_list_view.h"
#include "app/shell/ui/row_list_delegate.h"
#include "app/shell/ui/snack_bar.h"
#include "app/shell/ui/status_pill.h"
#include "app/shell/ui/theme.h"
#include "app/state/app_state.h"
#include "app/state/catalogue_operations.h"
#include "app/state/items_operations.h"
#include "app/state/store_access.h"
#include "tests/catalogue/zip_writer.h"
#include "tests/data/temp_folder.h"
#include "tests/shell/ui/ui_test_registry.h"
#include "tests/shell/ui/ui_test_support.h"

namespace tessaro {
namespace {

namespace fs = std::filesystem;

// Every Shop hands this to its AppState as the clock, so whatever the app takes from that clock is
// the same on each run.
const LocalTime kNow{2024, 5, 3, 9, 30, 0, 0};

using test::buttonNamed;
using test::clickFormButton;
using test::closeForm;
using test::settle;
using test::whenShown;

// Answers the open and save dialogs with fixed paths (nothing: cancelled).
class AnsweringDialogs final : public FileDialogs {
  public:
    std::optional<fs::path> answer;
    std::optional<fs::path> saveAnswer;
    // The file name the app proposed in the latest save dialog, recorded even when the answer is a
    // cancel.
    QString suggested;
    std::optional<fs::path> chooseFileToOpen(QWidget*, const QStringList&) override { return answer; }
    std::optional<fs::path> chooseFileToSave(QWidget*, const QString& name, const QStringList&) override {
        suggested = name;
        return saveAnswer;
    }
};

// Opens in binary so that line ends and a leading byte order mark arrive exactly as written. A
// file that cannot be opened reads as an empty string.
std::string readText(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// An app over its own temporary folder, with a visible window for the dialogs to open on. The
// order of the members matters: the folder must exist before the app takes its path, and because
// members are destroyed in reverse, the window goes first, then the app, and the folder last.
struct Shop {
    Shop() : app(folder.path(), [] { return kNow; }) {
        app.loadAppData({"en"}, nullptr);
        window.resize(1100, 760);
        window.show();
    }
    // Saves through the app's own saveProduct, at a fixed price of 1000. Money is in hundredths,
    // so a cost of 40 is shown as $0.40. The result refers to a product rather than being a copy,
    // and the callers that need the id copy it at once.
    Product& item(const std::string& name, double stock, std::int64_t cost, const std::string& barcode = "") {
        Product product(name, 1000);
        product.stock = stock;
        product.cost = cost;
        product.barcode = barcode;
        return saveProduct(app, product);
    }
    // The file of a stored document; a folder put in its place makes its write fail.
    fs::path documentFile(const std::string& name) const {
        return folder.path() / "tessaro" / (name + ".json");
    }

    test::TempFolder folder;
    AppState app;
    QWidget window;
};

}  // namespace

// Qt Test runs each private slot as a test, apart from initTestCase, which it calls once before
// them. The tests share no app state, since each builds its own Shop. Q_OBJECT in a source file
// needs the generated .moc included at the end of that same file.
class CatalogueFormsTest : public QObject {
    Q_OBJECT

  private slots:
    // Fonts and theme are set before any widget exists, so that all the forms are laid out and
    // measured with the same ones.
    void initTestCase() {
        registerBundledFonts();
        applyTheme(*qApp, lightTheme());
    }

    void receivesTwoLinesFromANewSupplierWithPartPaidThenPaysTheSupplier() {
        Shop shop;
        const std::string book = shop.item("Exercise book", 10, 500, "4001").id;
        const std::string pen = shop.item("Blue pen", -3, 40).id;

        // The handler is registered before showReceiveStock because that call comes back only once
        // the dialog is done: the checks after it read the result of what the handler did. The
        // supplier editor is nested in the same way, registered before the click that opens it.
        whenShown<ReceiveStockForm>([&](ReceiveStockForm* form) {
            whenShown<SupplierEditorForm>([](SupplierEditorForm* editor) {
                // The spaces around the name are deliberate: the box, the stored supplier and the
                // payment entry are all expected to hold "Paper Co" without them.
                editor->nameField()->setText(QStringLiteral("  Paper Co "));
                editor->phoneField()->setText(QStringLiteral("0300 1234567"));
                clickFormButton(editor, QStringLiteral("Save"));
                closeForm(editor);
            });
            form->newSupplierButton()->click();
            QVERIFY(form->supplierId().has_value());
            QCOMPARE(form->supplierBox()->currentText(), QStringLiteral("Paper Co"));
            QVERIFY(form->paidField()->isVisible());
            QCOMPARE(form->paidHelp()->text(), QStringLiteral("The rest is added to what you owe Paper Co"));

            // A scanned barcode ends with Enter; a typed name lists the product to tap.
            QTest::keyClicks(form->searchField(), QStringLiteral("4001"));
            QTest::keyClick(form->searchField(), Qt::Key_Return);
            QCOMPARE(form->lines().size(), std::size_t{1});
            QCOMPARE(form->searchField()->text(), QString());
            // The search ignores case and matches part of a name, so "blue" finds "Blue pen"
            // alone.
            form->searchField()->setText(QStringLiteral("blue"));
            QCOMPARE(form->resultButtons().size(), 1);
            // The two escapes are Unicode's left-to-right isolate and its end mark. They keep the
            // amount in its own order inside right-to-left text, and they are part of the label,
            // so an expected text without them would not match.
            QVERIFY(form->resultButtons().front()->text().contains(
                QStringLiteral("Cost \u2066$0.40\u2069 · stock -3")));
            form->resultButtons().front()->click();
            settle();
            QCOMPARE(form->lines().size(), std::size_t{2});

            // Lines keep the order in which they were added: 0 is the book, 1 is the pen. The
            // total is 5 x 8.00 + 5 x 0.60 = 43.00.
            form->quantityField(0)->setText(QStringLiteral("5"));
            form->unitCostField(0)->setText(QStringLiteral("8.00"));
            form->quantityField(1)->setText(QStringLiteral("5"));
            form->unitCostField(1)->setText(QStringLiteral("0.60"));
            QCOMPARE(form->totalLabel()->text(), QStringLiteral("Total cost: \u2066$43.00\u2069"));
            // An unreadable "Paid now" is refused rather than read as nothing paid.
            form->paidField()->setText(QStringLiteral("1O"));
            clickFormButton(form, QStringLiteral("Add to stock"));
            QVERIFY(form->isVisible());
            form->paidField()->setText(QStringLiteral("10"));
            clickFormButton(form, QStringLiteral("Add to stock"));
            closeForm(form);
        });
        showReceiveStock(&shop.window, shop.app);

        // Refers to the app's live data, so the checks after the later payment see its effect
        // without fetching the data again.
        const DataSet& data = shop.app.data();
        QCOMPARE(data.products.find(book)->stock, 15.0);
        // The cost becomes the average weighted by quantity: (10 x 500 + 5 x 800) / 15 = 600.
        QCOMPARE(data.products.find(book)->cost, std::int64_t{600});
        QCOMPARE(data.products.find(pen)->stock, 2.0);
        // Stock below zero has no part in the average. The pen had -3 at 40 and takes the
        // delivery's cost of 60 outright, whereas weighting by -3 would give (-120 + 300) / 2 =
        // 90.
        QCOMPARE(data.products.find(pen)->cost, std::int64_t{60});
        QCOMPARE(data.suppliers.size(), std::size_t{1});
        const Supplier& supplier = data.suppliers.begin()->second;
        QCOMPARE(supplier.name, std::string("Paper Co"));
        // The delivery cost 4300 and 1000 was paid, which leaves 3300 owed. Only the paid part
        // becomes an entry.
        QCOMPARE(supplier.balance, std::int64_t{3300});
        QCOMPARE(data.entries.size(), std::size_t{1});
        QCOMPARE(data.entries.back().amount, std::int64_t{1000});
        QCOMPARE(data.entries.back().partyName, std::string("Paper Co"));
        // Both items' opening stock, then one receive move per line.
        QCOMPARE(data.moves.size(), std::size_t{4});
        QCOMPARE(data.moves.back().reason, MoveReason::receive);
        QVERIFY(!shop.app.hasOwedWrites());

        SuppliersScreen screen(shop.app);
        screen.resize(800, 600);
        screen.show();
        QCOMPARE(screen.summaryLabel()->text(), QStringLiteral("You owe suppliers \u2066$33.00\u2069."));
        QCOMPARE(screen.cards().size(), std::size_t{1});
        QCOMPARE(screen.cards().front().amount, QStringLiteral("You owe \u2066$33.00\u2069"));
        QVERIFY(screen.cards().front().amountPill);

        // The form offers the whole debt as the amount, and paying more than that is allowed: 3300
        // - 4000 leaves a balance of -700. With nothing owed any more, the summary falls back to
        // its general sentence and the card shows no amount.
        whenShown<PaySupplierForm>([](PaySupplierForm* form) {
            QCOMPARE(form->amountField()->text(), QStringLiteral("33.00"));
            form->amountField()->setText(QStringLiteral("40"));
            clickFormButton(form, QStringLiteral("Save payment"));
            closeForm(form);
        });
        screen.paySupplierOf(supplier.id);
        QCOMPARE(data.suppliers.begin()->second.balance, std::int64_t{-700});
        QCOMPARE(data.entries.size(), std::size_t{2});
        QCOMPARE(data.entries.back().amount, std::int64_t{4000});
        QCOMPARE(data.entries.back().note, std::string());
        QCOMPARE(screen.summaryLabel()->text(), QStringLiteral("Suppliers you buy stock from."));
        QCOMPARE(screen.cards().front().amount, QString());

        // The row's drawn "More" button opens its menu; "Record payment" opens the payment of that supplier.
        QVERIFY(QTest::qWaitForWindowExposed(&screen));
        // The button is painted by the delegate and is no widget that could be clicked, so its
        // place is asked of the same delegate. The option has to describe the row as the view
        // does, with the viewport's state and the row's visual rectangle, or the click would land
        // elsewhere.
        QStyleOptionViewItem option;
        option.initFrom(screen.list()->viewport());
        option.widget = screen.list();
        option.rect = screen.list()->visualRect(screen.list()->model()->index(0, 0));
        const QRect more = qobject_cast<RowListDelegate*>(screen.list()->itemDelegate())
                               ->buttonRects(option, screen.cards().front())
                               .front();
        bool paying = false;
        // Started before the click, because the menu may run an event loop of its own inside that
        // click, and then only a timer still gets a turn. The screen owns the timer and deletes
        // it.
        auto* poll = new QTimer(&screen);
        poll->setInterval(5);
        QObject::connect(poll, &QTimer::timeout, [poll] {
            auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
            // No popup yet, or a popup that is not a menu, gives a null pointer here, and the next
            // tick tries again.
            if (menu == nullptr || !menu->isVisible()) return;
            // Stopped before the key press, so that ticks arriving while the chosen action has its
            // dialog open do not choose again.
            poll->stop();
            menu->setActiveAction(menu->actions().front());
            QTest::keyClick(menu, Qt::Key_Return);
        });
        poll->start();
        whenShown<PaySupplierForm>([&paying](PaySupplierForm* form) {
            paying = true;
            closeForm(form);
        });
        QTest::mouseClick(screen.list()->viewport(), Qt::LeftButton, {}, more.center());
        // Keeps handling events until the payment form has appeared, and fails if it does not
        // appear in time.
        QTRY_VERIFY(paying);
    }

    // The chosen supplier is gone when the delivery is added (the data was replaced meanwhile): the user is
    // told, the dialog stays with its lines, and nothing is received.
    void aSupplierGoneMeanwhileIsRefusedAndNothingIsReceived() {
        Shop shop;
        const std::string book = shop.item("Exercise book", 10, 500, "4001").id;
        const std::string supplierId = saveSupplier(shop.app, Supplier("Paper Co")).id;
        // Removes any message left by an earlier test, so that the one examined below must come
        // from this refusal. Deleting a null pointer does nothing.
        delete SnackBar::current();

        whenShown<ReceiveStockForm>([&](ReceiveStockForm* form) {
            form->supplierBox()->setCurrentIndex(1);
            // QComboBox emits activated only when a user picks an entry, not when code sets the
            // index, so the signal is sent by hand to make the form take up the choice.
            emit form->supplierBox()->activated(1);
            QCOMPARE(form->supplierId(), std::optional<std::string>(supplierId));
            QTest::keyClicks(form->searchField(), QStringLiteral("4001"));
            QTest::keyClick(form->searchField(), Qt::Key_Return);
            QCOMPARE(form->lines().size(), std::size_t{1});
            // Takes the supplier out behind the dialog's back: the form still holds the id it was
            // given, and finds it missing only when the delivery is added.
            mutableData(shop.app).suppliers.erase(supplierId);
            clickFormButton(form, QStringLiteral("Add to stock"));
            settle();
            QVERIFY(form->isVisible());
            QCOMPARE(form->lines().size(), std::size_t{1});
            QVERIFY(SnackBar::current() != nullptr && SnackBar::current()->isError());
            QCOMPARE(SnackBar::current()->text(),
                     QStringLiteral("This supplier is no longer in the list. Choose the supplier again."));
            closeForm(form);
        });
        showReceiveStock(&shop.window, shop.app);

        QCOMPARE(shop.app.data().products.find(book)->stock, 10.0);
        QCOMPARE(shop.app.data().entries.size(), std::size_t{0});
    }

    // The category field offers the school's categories in a list under it: all of them while it is empty,
    // those that hold the typed text once something is typed.
    void theCategoryFieldOffersTheCategories() {
        Shop shop;
        for (const char* category : {"Books", "Stationery", "Uniform"}) {
            Product item(std::string(category) + " item", 100);
            item.category = category;
            saveProduct(shop.app, item);
        }
        // Filled while the form is open and compared after it has closed. A failing QCOMPARE
        // returns from the function it stands in, which inside the handler would skip closeForm.
        QStringList offeredEmpty;
        QStringList offeredTyped;
        bool aligned = false;
        whenShown<ItemEditorForm>([&](ItemEditorForm* form) {
            QLineEdit* field = form->categoryField()->lineEdit();
            field->setFocus(Qt::MouseFocusReason);
            QTest::mouseClick(field, Qt::LeftButton);
            QAbstractItemView* list = field->completer()->popup();
            QTRY_VERIFY(list->isVisible());
            for (int row = 0; row < list->model()->rowCount(); ++row)
                offeredEmpty << list->model()->index(row, 0).data().toString();
            // Under the outlined field (or over it, where the screen has no room below) and as wide.
            const QWidget* outlined = form->categoryField();
            const QRect at(outlined->mapToGlobal(QPoint(0, 0)), outlined->size());
            const QRect shown(list->mapToGlobal(QPoint(0, 0)), list->size());
            // A pixel or two is tolerated at the left edge and in the width. QRect's bottom() is
            // the last row inside the rectangle, so a list that starts directly below the field
            // has a top just greater than it.
            aligned = std::abs(shown.left() - at.left()) <= 1 && std::abs(shown.width() - at.width()) <= 2 &&
                      (shown.top() >= at.bottom() || shown.bottom() <= at.top());
            // "on" occurs inside "Stationery" and not at its start, so this tells matching
            // anywhere in the text from matching a prefix. Neither "Books" nor "Uniform" contains
            // it.
            QTest::keyClicks(field, QStringLiteral("on"));
            for (int row = 0; row < list->model()->rowCount(); ++row)
                offeredTyped << list->model()->index(row, 0).data().toString();
            list->hide();
            closeForm(form);
        });
        showItemEditor(&shop.window, shop.app, nullptr, false);
        QCOMPARE(offeredEmpty, (QStringList{QStringLiteral("Books"), QStringLiteral("Stationery"),
                                            QStringLiteral("Uniform")}));
        QVERIFY(aligned);
        QCOMPARE(offeredTyped, (QStringList{QStringLiteral("Stationery")}));
    }

    void importsACsvAndAWorkbookThroughTheFileDialog() {
        Shop shop;
        shop.item("Old pen", 4, 77, "111");
        const fs::path csv = shop.folder.path() / "items.csv";
        // Three outcomes in one file: Pen carries barcode 111 and so updates "Old pen" despite the
        // other name, Ruler has no readable price and is skipped, and Ink is added. The header
        // counts as row 1, which makes Ruler row 3 in the summary.
        std::ofstream(csv, std::ios::binary) << "Name,Price,Barcode\nPen,1.50,111\nRuler,abc,\nInk,2,\n";
        const fs::path xlsx = shop.folder.path() / "items.xlsx";
        // The texts are inline strings, held in the cells themselves rather than in a shared
        // table, and the price is a plain number cell. The heading MRP has to be recognised as a
        // price for Glue to be stored at 325.
        std::ofstream(xlsx, std::ios::binary) << test::workbook(
            {R"(<row><c t="inlineStr"><is><t>Name</t></is></c><c t="inlineStr"><is><t>MRP</t></is></c></row>)"
             R"(<row><c t="inlineStr"><is><t>Glue</t></is></c><c><v>3.25</v></c></row>)",
             {},
             {},
             {}});
        AnsweringDialogs dialogs;
        // Declared after the dialogs it puts in place, so it is destroyed before them.
        ScopedFileDialogs scoped(dialogs);

        QStringList shown;
        // Copies the lines out before closing the summary, because they are compared when the form
        // is gone. It is registered anew before each import that is expected to end in a summary.
        const auto readSummary = [&shown](ImportSummary* summary) {
            shown = summary->lines();
            closeForm(summary);
        };
        dialogs.answer = csv;
        whenShown<ImportSummary>(readSummary);
        importItemList(&shop.window, shop.app);
        QCOMPARE(shown, (QStringList{QStringLiteral("1 added, 1 updated."),
                                     QStringLiteral("• Row 3: \"Ruler\" has no valid price."),
                                     QStringLiteral("Columns recognised: Name, Price, Barcode.")}));
        QCOMPARE(shop.app.data().products.size(), std::size_t{2});
        // The file has no cost column, so the updated item keeps the cost it had.
        QCOMPARE(shop.app.data().products.begin()->second.cost, std::int64_t{77});

        dialogs.answer = xlsx;
        whenShown<ImportSummary>(readSummary);
        importItemList(&shop.window, shop.app);
        QCOMPARE(shown, (QStringList{QStringLiteral("1 added, 0 updated."),
                                     QStringLiteral("Columns recognised: Name, MRP.")}));
        QCOMPARE(shop.app.data().products.size(), std::size_t{3});
        QCOMPARE(std::prev(shop.app.data().products.end())->second.price, std::int64_t{325});
        QVERIFY(!shop.app.hasOwedWrites());

        // A refused file stores nothing and says why, as the reader wrote it.
        const fs::path old = shop.folder.path() / "items.xls";
        std::ofstream(old, std::ios::binary) << "old";
        dialogs.answer = old;
        importItemList(&shop.window, shop.app);
        QCOMPARE(shop.app.data().products.size(), std::size_t{3});
    }

    // The file is read on a thread of its own: the window handles events under the busy card while the rows
    // are read, nothing is stored before the reading ends, and an item saved meanwhile is matched as it then
    // is, not as it was when the import began.
    void theWindowAnswersWhileAnImportReads() {
        Shop shop;
        shop.item("Pen", 4, 77, "111");
        const fs::path csv = shop.folder.path() / "items.csv";
        {
            // The inner block closes the stream, which writes out its buffer before the import
            // opens the file.
            std::ofstream out(csv, std::ios::binary);
            out << "Name,Price,Barcode\n";
            for (int i = 0; i < 3000; ++i) out << "Item " << i << ",1.00,\n";
            out << "Pen,1.50,111\n";
        }
        AnsweringDialogs dialogs;
        dialogs.answer = csv;
        ScopedFileDialogs scoped(dialogs);
        // The import's thread does not read before the window has handled an event under the busy card.
        std::promise<void> answered;
        // The shared future is there because it can be copied, as a callable kept in a
        // std::function must be, while a plain future can only be moved. The reading thread stays
        // blocked in the hook until set_value is called below.
        setImportThreadHook([waited = answered.get_future().share()] { waited.wait(); });
        bool handled = false;
        std::size_t storedMeanwhile = 0;
        whenShown<ImportProgress>([&](ImportProgress*) {
            handled = true;
            // Taken while the reader is still held back, so the count is the single item saved at
            // the start.
            storedMeanwhile = shop.app.data().products.size();
            Product pen = shop.app.data().products.begin()->second;
            // The file has no cost column either, so the final cost shows which record the import
            // matched: 99 is the item as saved under the card, 77 would be the one from before the
            // import.
            pen.cost = 99;
            saveProduct(shop.app, pen);
            answered.set_value();
        });
        QStringList shown;
        whenShown<ImportSummary>([&shown](ImportSummary* summary) {
            shown = summary->lines();
            closeForm(summary);
        });
        importItemList(&shop.window, shop.app);
        // Takes the hook out again, so that imports run later are not held by it.
        setImportThreadHook({});
        QVERIFY(handled);
        QCOMPARE(storedMeanwhile, std::size_t{1});
        QCOMPARE(shown.front(), QStringLiteral("3000 added, 1 updated."));
        const Product& pen = shop.app.data().products.begin()->second;
        QCOMPARE(pen.price, std::int64_t{150});
        QCOMPARE(pen.cost, std::int64_t{99});
        QVERIFY(!shop.app.hasOwedWrites());

        // The card shows the rows its reading thread has counted.
        std::atomic<std::size_t> rows{2048};
        ImportProgress card(&shop.window, rows);
        QCOMPARE(card.rowsText(), QStringLiteral("2048 rows read"));
    }

    // "Export CSV" writes every item, hidden ones too, into the chosen file and says so; a cancelled dialog
    // says nothing, and a place that cannot be written is a message, not a silent loss.
    void exportsEveryItemThroughTheSaveDialog() {
        Shop shop;
        shop.item("=Ink, blue", 4, 77, "111");
        Product hidden("Old tie", 250);
        // Expected as the last line of the file: price 250 is written as 2.50, the unset cost as
        // 0.00, and the closing "no" stands for not active.
        hidden.active = false;
        mutableData(shop.app).products.put(hidden.id, hidden);
        ItemsScreen screen(shop.app, &shop.window);
        screen.show();
        AnsweringDialogs dialogs;
        ScopedFileDialogs scoped(dialogs);
        const auto clearSnack = [] { delete SnackBar::current(); };

        dialogs.saveAnswer = shop.folder.path() / "chosen.csv";
        clearSnack();
        screen.exportButton()->click();
        QCOMPARE(dialogs.suggested, QStringLiteral("products.csv"));
        const std::string written = readText(*dialogs.saveAnswer);
        // The three leading bytes are the UTF-8 byte order mark, by which spreadsheet programs
        // recognise the encoding. A hex escape takes in every hex digit after it: it ends before
        // the N of "Name", but would swallow the first letter of a heading that began with A to F.
        const std::string header =
            "\xEF\xBB\xBFName,Minutes,SKU,Barcode,Category,Unit,Price,Cost,Tax %,Stock,";
        QCOMPARE(written.substr(0, header.size()), header);
        // The name is quoted because it holds a comma, and gets an apostrophe in front because a
        // spreadsheet would otherwise take a leading "=" for a formula.
        QVERIFY(written.find("\n\"'=Ink, blue\",,,111,") != std::string::npos);
        QVERIFY(written.ends_with("\nOld tie,,,,,pc,2.50,0.00,,0,,no\n"));
        QVERIFY(SnackBar::current() != nullptr);
        QCOMPARE(SnackBar::current()->text(), QStringLiteral("Products exported."));

        dialogs.saveAnswer.reset();
        clearSnack();
        screen.exportButton()->click();
        QVERIFY(SnackBar::current() == nullptr);

        // A folder that already bears the chosen name cannot be opened as a file for writing. No
        // message needs clearing first, since the cancelled export was just seen to leave none.
        fs::create_directories(shop.folder.path() / "taken.csv");
        dialogs.saveAnswer = shop.folder.path() / "taken.csv";
        screen.exportButton()->click();
        QVERIFY(SnackBar::current() != nullptr);
        QVERIFY(SnackBar::current()->isError());
    }

    // Saving a supplier, paying one, receiving stock and importing: a write that fails keeps the change, owes
    // the write and says so; nothing is silent.
    void aFailedWriteOfEveryActionReachesTheUserAndIsOwed() {
        // One row for each action: act drives it through its form or file dialog as a user would,
        // and kept looks for its result in the app's data in memory.
        struct Case {
            const char* name;
            const char* blocked;  // the document whose write fails
            std::function<void(Shop&, const std::string& supplierId)> act;
            std::function<bool(const DataSet&)> kept;
        };
        const std::vector<Case> cases{
            {"save a supplier", "suppliers.json",
             [](Shop& shop, const std::string&) {
                 whenShown<SupplierEditorForm>([](SupplierEditorForm* editor) {
                     editor->nameField()->setText(QStringLiteral("Ink House"));
                     clickFormButton(editor, QStringLiteral("Save"));
                     closeForm(editor);
                 });
                 showSupplierEditor(&shop.window, shop.app, nullptr);
             },
             [](const DataSet& data) { return data.suppliers.size() == 2; }},
            {"pay a supplier", "suppliers.json",
             [](Shop& shop, const std::string& supplierId) {
                 whenShown<PaySupplierForm>([](PaySupplierForm* form) {
                     form->amountField()->setText(QStringLiteral("5"));
                     clickFormButton(form, QStringLiteral("Save payment"));
                     closeForm(form);
                 });
                 showPaySupplier(&shop.window, shop.app, *shop.app.data().suppliers.find(supplierId));
             },
             [](const DataSet& data) { return data.entries.size() == 1; }},
            {"receive stock", "products.json",
             [](Shop& shop, const std::string&) {
                 whenShown<ReceiveStockForm>([](ReceiveStockForm* form) {
                     // The quantity is left as the scan set it, which is one, so the stock goes
                     // from 10 to 11.
                     QTest::keyClicks(form->searchField(), QStringLiteral("4001"));
                     QTest::keyClick(form->searchField(), Qt::Key_Return);
                     clickFormButton(form, QStringLiteral("Add to stock"));
                     closeForm(form);
                 });
                 showReceiveStock(&shop.window, shop.app);
             },
             [](const DataSet& data) { return data.products.begin()->second.stock == 11.0; }},
            {"import", "products.json",
             [](Shop& shop, const std::string&) {
                 const fs::path csv = shop.folder.path() / "items.csv";
                 std::ofstream(csv, std::ios::binary) << "Name,Price\nGlue,2\n";
                 // The dialogs and their scope live only inside this action, so the other rows do
                 // not run with them in place.
                 AnsweringDialogs dialogs;
                 dialogs.answer = csv;
                 ScopedFileDialogs scoped(dialogs);
                 importItemList(&shop.window, shop.app);
             },
             [](const DataSet& data) { return data.products.size() == 2; }},
        };
        for (const Case& c : cases) {
            // Every row starts again from one item with stock 10 and one supplier. The kept checks
            // count from there: two suppliers after saving one, one entry after a payment, two
            // products after the import.
            Shop shop;
            shop.item("Exercise book", 10, 500, "4001");
            const std::string supplierId = saveSupplier(shop.app, Supplier("Paper Co")).id;
            fs::remove(shop.documentFile(c.blocked));
            fs::create_directories(shop.documentFile(c.blocked));
            delete SnackBar::current();

            c.act(shop, supplierId);
            settle();
            QVERIFY2(c.kept(shop.app.data()), c.name);
            QVERIFY2(shop.app.hasOwedWrites(), c.name);
            QVERIFY2(SnackBar::current() != nullptr && SnackBar::current()->isError(), c.name);
            QVERIFY2(SnackBar::current()->text().startsWith(QStringLiteral("Your change is kept")), c.name);
            // No dialog may be left open over the window, where it would block the user after the
            // action has ended.
            QVERIFY2(QApplication::activeModalWidget() == nullptr, c.name);
        }
    }
};

TESSARO_UI_TEST(CatalogueFormsTest);

}  // namespace tessaro

#include "catalogue_forms_test.moc"
