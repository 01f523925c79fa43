// The items screen, the item editor and the stock count over a real app state and data folder.
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QTest>

#include "app/catalogue/items.h"
#include "app/catalogue/ui/count_stock_form.h"
#include "app/catalogue/ui/item_editor_form.h"
#include "app/catalogue/ui/item_list_model.h"
#include "app/catalogue/ui/item_row_delegate.h"
#include "app/catalogue/ui/items_screen.h"
#include "app/shell/money.h"
#include "app/shell/money_text.h"
#include "app/shell/ui/chip.h"
#include "app/shell/ui/confirm_dialog.h"
#include "app/shell/ui/elided_label.h"
#include "app/shell/ui/money_field.h"
#include "app/shell/ui/outlined_field.h"
#include "app/shell/ui/segmented_control.h"
#include "app/shell/ui/ui_text.h"
#include "app/state/items_operations.h"
#include "app/state/store_access.h"
#include "tests/catalogue/items_fixture.h"
#include "tests/school/ui/school_ui_fixture.h"

namespace tessaro::test {

namespace {

// Tab 2 holds the items. Pending events are processed before the screen is returned, because the
// row clicks below depend on its finished layout.
ItemsScreen* showItems(SchoolWindow& w) {
    w.section->tabs()->setCurrentIndex(2);
    QApplication::processEvents();
    return w.section->itemsTab();
}

// The rectangle is in the coordinates of the list's viewport, so clicks made with it must be sent
// to viewport() and not to the list view itself.
QRect rowRect(ItemsScreen* screen, int row) {
    return screen->listView()->visualRect(screen->model()->index(row));
}

// Clicks a row's card (away from its count button) and runs `step` in the editor that opens.
void openRow(ItemsScreen* screen, int row, std::function<void(ItemEditorForm*)> step) {
    // The step is registered before the click, so it is already waiting when the editor appears.
    // It may run after this function has returned, which is why callers wait for a flag with
    // QTRY_VERIFY.
    whenShown<ItemEditorForm>(std::move(step));
    QTest::mouseClick(screen->listView()->viewport(), Qt::LeftButton, {}, rowRect(screen, row).center());
}

// The count button is located through the delegate's geometry, not as a child widget. The layout
// direction is passed along because the button's place in the row depends on it.
void countRow(ItemsScreen* screen, int row, std::function<void(CountStockForm*)> step) {
    whenShown<CountStockForm>(std::move(step));
    const QRect button =
        ItemRowDelegate::countButtonRect(rowRect(screen, row), screen->listView()->layoutDirection());
    QTest::mouseClick(screen->listView()->viewport(), Qt::LeftButton, {}, button.center());
}

// The answer to the confirmation is registered first, since the click on Delete is what brings the
// question up.
void deleteInEditor(ItemEditorForm* form) {
    whenShown<ConfirmDialog>([](ConfirmDialog* question) { question->confirmButton()->click(); });
    clickFormButton(form, QStringLiteral("Delete"));
    closeForm(form);
}

// An amount as the screens show it: between left-to-right isolate marks.
QString money(std::int64_t amount) {
    // Amounts are in minor units: 1440 is 14.40.
    return qs(isolatedMoney(amount, kDefaultCurrency));
}

}  // namespace

class ItemsScreenTest : public QObject {
    Q_OBJECT
  private slots:
    // Qt Test calls this once, before the first test function.
    void initTestCase() { useAppTheme(); }

    // An empty list says why: examples are offered only to a school without items; a search that finds
    // nothing among many items names what was searched, and a filter that finds nothing says so.
    void theEmptyListSaysWhyItIsEmpty_data() {
        // The column names and types must match the QFETCH lines of the test function, which runs
        // once for each row added here.
        QTest::addColumn<bool>("withItems");
        QTest::addColumn<QString>("search");
        QTest::addColumn<bool>("feeItemsOnly");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<bool>("examples");
        QTest::newRow("no items") << false << QString() << false << QStringLiteral("Nothing here yet.")
                                  << true;
        // The search is typed with blanks around it and the message shows it without them.
        QTest::newRow("a search that finds nothing") << true << QStringLiteral(" zebra ") << false
                                                     << QStringLiteral("No items match \"zebra\".") << false;
        QTest::newRow("a filter that finds nothing")
            << true << QString() << true << QStringLiteral("Nothing matches") << false;
    }
    void theEmptyListSaysWhyItIsEmpty() {
        QFETCH(bool, withItems);
        QFETCH(QString, search);
        QFETCH(bool, feeItemsOnly);
        QFETCH(QString, shown);
        QFETCH(bool, examples);
        SchoolWindow w;
        if (withItems) {
            // A shop item, so the search must miss it by name and the fee item filter must miss it
            // by kind.
            Product book("Exercise book", 250);
            book.trackStock = true;
            saveProduct(w.app, book);
        }
        ItemsScreen* screen = showItems(w);
        screen->searchField()->setText(search);
        // On the screen segment 0 shows everything, 1 the fee items and 2 the shop items. The
        // editor's segments are numbered differently: 0 is a fee and 1 a shop item.
        if (feeItemsOnly) screen->kindChoice()->segment(1)->click();
        QApplication::processEvents();
        QCOMPARE(screen->model()->rowCount(), 0);
        QVERIFY(screen->emptyLabel()->isVisible());
        QCOMPARE(screen->emptyLabel()->text(), shown);
        QCOMPARE(screen->addExamplesButton()->isVisible(), examples);
    }

    // The whole life of a shop item: added with opening stock, counted, hidden once sold, and a second item
    // deleted outright; the figures line follows every step.
    void anItemIsAddedCountedHiddenAndDeleted() {
        SchoolWindow w;
        ItemsScreen* screen = showItems(w);
        QVERIFY(screen->emptyLabel()->isVisible());
        QCOMPARE(screen->figuresLabel()->text(), QString::fromUtf8("0 fee items \u00B7 0 shop items"));
        QVERIFY(!screen->lowStockChip()->isVisible());

        whenShown<ItemEditorForm>([](ItemEditorForm* form) {
            QVERIFY(form->stockField()->isVisible());
            form->nameField()->setText(QStringLiteral("Exercise book"));
            form->priceField()->setText(QStringLiteral("2.50"));
            // The cost is reached as the second MoneyField under the form, so a money field
            // created ahead of it would shift this index.
            form->findChildren<MoneyField*>().at(1)->setText(QStringLiteral("1.20"));
            form->stockField()->setText(QStringLiteral("12"));
            clickFormButton(form, QStringLiteral("Save"));
            closeForm(form);
        });
        // The checks follow without a wait, unlike those after the row clicks, so the step has to
        // be finished when click() returns.
        screen->addShopItemButton()->click();
        QCOMPARE(screen->model()->rowCount(), 1);
        QCOMPARE(screen->model()->row(0).name, QStringLiteral("Exercise book"));
        QCOMPARE(screen->model()->row(0).stockText, QStringLiteral("12 pc"));
        // The opening stock of 12 is recorded as a move of its own.
        QCOMPARE(w.app.data().moves.size(), std::size_t{1});
        // The file name carries a month, so this holds only while the fixture's moves are dated
        // May 2024.
        QCOMPARE(storeOf(w.app).readDoc("moves-2024-05.json")->size(), std::size_t{1});
        // 12 pieces at a cost of 1.20 each: 12 × 120 = 1440. The selling price of 2.50 plays no
        // part.
        QCOMPARE(
            screen->figuresLabel()->text(),
            QString::fromUtf8("0 fee items \u00B7 1 shop items \u00B7 stock value at cost ") + money(1440));

        // The step captures this flag by reference, so the test must not leave the scope before
        // the step has run. The flag is set as the last thing before the form closes.
        bool counted = false;
        countRow(screen, 0, [&](CountStockForm* form) {
            // The form starts from the stock on record.
            QCOMPARE(form->countedField()->text(), QStringLiteral("12"));
            // A comma is not taken as a decimal sign. The refused save leaves the form open, so
            // the same form can be corrected and saved.
            form->countedField()->setText(QStringLiteral("1,5"));
            clickFormButton(form, QStringLiteral("Save count"));
            QCOMPARE(snackText(), QStringLiteral("Enter a number."));
            form->countedField()->setText(QStringLiteral("3"));
            clickFormButton(form, QStringLiteral("Save count"));
            counted = true;
            closeForm(form);
        });
        QTRY_VERIFY(counted);
        const std::string id = screen->model()->row(0).id.toStdString();
        QCOMPARE(w.app.data().products.find(id)->stock, 3.0);
        // The count adds a second move beside the opening one; the refused attempt has added none.
        QCOMPARE(w.app.data().moves.size(), std::size_t{2});
        QCOMPARE(screen->model()->row(0).stockText, QStringLiteral("3 pc"));
        // Three pieces left count as low stock, which the row's pill and the chip above the list
        // both have to show.
        QCOMPARE(screen->model()->row(0).pill, StockPill::warning);
        QCOMPARE(screen->lowStockChip()->text(), QStringLiteral("Low stock (1)"));
        QVERIFY(screen->lowStockChip()->isVisible());
        // 3 × 120 = 360: the stock value follows the counted quantity.
        QCOMPARE(
            screen->figuresLabel()->text(),
            QString::fromUtf8("0 fee items \u00B7 1 shop items \u00B7 stock value at cost ") + money(360));

        // Sold once: deleting hides it.
        test::addSale(mutableData(w.app), {{id, ""}});
        bool hidden = false;
        openRow(screen, 0, [&](ItemEditorForm* form) {
            deleteInEditor(form);
            hidden = true;
        });
        QTRY_VERIFY(hidden);
        // The product stays in the data and only becomes inactive, because a sale refers to it.
        // The list and the figures leave inactive items out.
        QVERIFY(!w.app.data().products.find(id)->active);
        QCOMPARE(screen->model()->rowCount(), 0);
        QVERIFY(screen->emptyLabel()->isVisible());
        QCOMPARE(screen->figuresLabel()->text(), QString::fromUtf8("0 fee items \u00B7 0 shop items"));

        // Never sold: deleting removes it.
        whenShown<ItemEditorForm>([](ItemEditorForm* form) {
            // Opened for a fee item, the editor has no stock to ask for.
            QVERIFY(!form->stockField()->isVisible());
            form->nameField()->setText(QStringLiteral("Admission fee"));
            form->priceField()->setText(QStringLiteral("50"));
            clickFormButton(form, QStringLiteral("Save"));
            closeForm(form);
        });
        screen->addFeeItemButton()->click();
        QCOMPARE(screen->figuresLabel()->text(), QString::fromUtf8("1 fee items \u00B7 0 shop items"));
        QVERIFY(screen->model()->row(0).stockText.isEmpty());
        bool deleted = false;
        openRow(screen, 0, [&](ItemEditorForm* form) {
            deleteInEditor(form);
            deleted = true;
        });
        QTRY_VERIFY(deleted);
        // The one product left is the hidden exercise book; the fee is gone from memory and, as
        // the next check shows, from the stored file.
        QCOMPARE(w.app.data().products.size(), std::size_t{1});
        QCOMPARE(storeOf(w.app).readDoc("products.json")->size(), std::size_t{1});
    }

    // The editor's kind segments change its fields at once, by a click or by the arrow keys, and the kind
    // chosen is the kind saved.
    void theEditorsKindSegmentsChangeItsFields() {
        SchoolWindow w;
        ItemsScreen* screen = showItems(w);
        whenShown<ItemEditorForm>([](ItemEditorForm* form) {
            // The button for a shop item opens the editor with that kind already chosen.
            QCOMPARE(form->kindChoice()->current(), 1);
            QVERIFY(form->stockField()->isVisible());
            // The key goes to the chosen segment, and Left moves the choice from 1 to 0.
            QTest::keyClick(form->kindChoice()->segment(1), Qt::Key_Left);
            QCOMPARE(form->kindChoice()->current(), 0);
            QVERIFY(!form->stockField()->isVisible());
            QCOMPARE(form->nameField()->label(), QStringLiteral("Fee name *"));
            form->kindChoice()->segment(1)->click();
            QVERIFY(form->stockField()->isVisible());
            QCOMPARE(form->nameField()->label(), QStringLiteral("Item name *"));
            // The item is saved as a fee although the editor was opened for a shop item, which
            // shows that the last choice decides and not the button used.
            form->kindChoice()->segment(0)->click();
            form->nameField()->setText(QStringLiteral("Trip fee"));
            form->priceField()->setText(QStringLiteral("15"));
            clickFormButton(form, QStringLiteral("Save"));
            closeForm(form);
        });
        screen->addShopItemButton()->click();
        QCOMPARE(screen->model()->rowCount(), 1);
        const Product* saved = w.app.data().products.find(screen->model()->row(0).id.toStdString());
        // The null check comes first, so a missing product fails the test instead of being
        // dereferenced.
        QVERIFY(saved != nullptr && saved->isService && !saved->trackStock);
    }

    // A refused save changes nothing: the stored item keeps its values and no move is added.
    void aRefusedItemSaveChangesNothing() {
        SchoolWindow w;
        Product& pen = test::addItem(mutableData(w.app), test::ItemSeed("p1", "Pen", false, 4));
        pen.barcode = "123";
        test::addItem(mutableData(w.app), test::ItemSeed("p2", "Pencil", false, 4));
        // The items were written straight into the data, past the save operations, so the change
        // is announced by hand before the screen is used.
        w.app.notify(Changes::all());
        ItemsScreen* screen = showItems(w);
        QString message;
        // Row 1 is the pencil, and the step first checks the name to be sure that the right item
        // is being edited.
        openRow(screen, 1, [&](ItemEditorForm* form) {
            QCOMPARE(form->nameField()->text(), QStringLiteral("Pencil"));
            form->nameField()->setText(QStringLiteral("Blue pencil"));
            for (OutlinedField* field : form->findChildren<OutlinedField*>()) {
                // The blanks test that the barcode is trimmed before it is compared: " 123 " must
                // collide with the pen's "123".
                if (field->label() == QStringLiteral("Barcode")) field->setText(QStringLiteral(" 123 "));
            }
            clickFormButton(form, QStringLiteral("Save"));
            // Read inside the step, right after the refused save. The text also serves as the sign
            // that the step has run, since it is empty until then.
            message = snackText();
            closeForm(form);
        });
        QTRY_VERIFY(!message.isEmpty());
        QCOMPARE(message, QStringLiteral("Barcode 123 is already used by Pen."));
        // The new name was valid in itself, yet it is not kept: a save is refused as a whole.
        QCOMPARE(w.app.data().products.find("p2")->name, std::string("Pencil"));
        QVERIFY(w.app.data().moves.empty());
    }

    // The search, the kind segments and the low-stock chip, which stays while its filter is on so that it can
    // be switched off after the last low item is no longer low.
    void theFiltersAndTheLowStockChip() {
        SchoolWindow w;
        // Of these three only the pen is low. The ruler has 50, and the fee, though its stock is
        // 0, is not counted as low.
        test::addItem(mutableData(w.app), test::ItemSeed("p1", "Pen", false, 2));
        test::addItem(mutableData(w.app), test::ItemSeed("p2", "Ruler", false, 50));
        test::addItem(mutableData(w.app),
                      test::ItemSeed("f1", "Transport fee", true, 0, std::nullopt, false));
        w.app.notify(Changes::all());
        ItemsScreen* screen = showItems(w);
        QCOMPARE(screen->model()->rowCount(), 3);

        screen->kindChoice()->segment(1)->click();
        QCOMPARE(screen->model()->rowCount(), 1);
        QCOMPARE(screen->model()->row(0).name, QStringLiteral("Transport fee"));
        screen->kindChoice()->segment(2)->click();
        QCOMPARE(screen->model()->rowCount(), 2);
        // The arrow keys choose as a click does.
        QTest::keyClick(screen->kindChoice()->segment(2), Qt::Key_Left);
        // In the filter, true stands for fee items and false for shop items; an empty value would
        // mean no choice of kind.
        QCOMPARE(screen->filter().kind, std::optional<bool>(true));
        QCOMPARE(screen->model()->rowCount(), 1);
        // Back to everything before searching, as the fee filter would hide the ruler. "rul" finds
        // "Ruler", so case is ignored.
        screen->kindChoice()->segment(0)->click();
        screen->searchField()->setText(QStringLiteral("rul"));
        QCOMPARE(screen->model()->rowCount(), 1);
        screen->searchField()->clear();

        QCOMPARE(screen->lowStockChip()->text(), QStringLiteral("Low stock (1)"));
        screen->lowStockChip()->click();
        QCOMPARE(screen->model()->rowCount(), 1);
        // The count is made on the app state directly, not through a form. The screen must follow
        // the change by itself: at 40 the pen is no longer low and the filtered list becomes
        // empty.
        countStock(w.app, *w.app.data().products.find("p1"), "", 40);
        QCOMPARE(screen->model()->rowCount(), 0);
        QVERIFY(screen->lowStockChip()->isVisible());
        QCOMPARE(screen->lowStockChip()->text(), QStringLiteral("Low stock (0)"));
        // This second click turns the filter off. With no low item left the chip now disappears,
        // and all three rows return.
        screen->lowStockChip()->click();
        QVERIFY(!screen->lowStockChip()->isVisible());
        QCOMPARE(screen->model()->rowCount(), 3);
    }
};

TESSARO_UI_TEST(ItemsScreenTest);

}  // namespace tessaro::test

#include "items_screen_test.moc"
