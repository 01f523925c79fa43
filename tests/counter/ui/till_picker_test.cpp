#include <QScrollArea>
#include <QScrollBar>
#include <QTest>

#include "app/counter/ui/bill_line_tile.h"
#include "app/counter/ui/product_grid.h"
#include "app/shell/ui/chip.h"
#include "app/shell/ui/confirm_dialog.h"
#include "app/shell/ui/elided_label.h"
#include "app/shell/ui/outlined_field.h"
#include "app/state/sample_data.h"
#include "tests/counter/ui/counter_suites.h"
#include "tests/counter/ui/till_fixture.h"

namespace tessaro::test {

namespace {

// The till with a second item: exercise books of 3.00 in the category "Books", so that "pe" names only the
// pen and "e" names both.
struct TwoItems : Till {
    TwoItems() {
        Product pen = *app->data().products.find(penId);
        pen.category = "Stationery";
        saveProduct(*app, pen);
        Product book("Exercise book", 300);
        book.category = "Books";
        book.sku = "BK-1";
        bookId = saveProduct(*app, book).id;
    }
    std::string bookId;
};

}  // namespace

class TillPickerTest : public QObject {
    Q_OBJECT

  private slots:
    void enterAddsACodeOrTheOneItemThatMatches_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("category");   // a chip chosen before Enter, or empty
        QTest::addColumn<QStringList>("added");  // names on the bill afterwards
        QTest::addColumn<QString>("left");       // the text left in the field
        QTest::addColumn<QString>("message");
        QTest::newRow("barcode") << "4006381333931"
                                 << "" << QStringList{"Pen"} << ""
                                 << "";
        QTest::newRow("sku, any case, blanks around") << "  bk-1 "
                                                      << "" << QStringList{"Exercise book"} << ""
                                                      << "";
        QTest::newRow("one name") << "pe"
                                  << "" << QStringList{"Pen"} << ""
                                  << "";
        QTest::newRow("the category does not narrow Enter") << "pe"
                                                            << "Books" << QStringList{"Pen"} << ""
                                                            << "";
        QTest::newRow("two names") << "e"
                                   << "" << QStringList{} << "e"
                                   << "";
        QTest::newRow("none") << "ruler"
                              << "" << QStringList{} << "ruler"
                              << "Nothing matches \"ruler\".";
        QTest::newRow("blanks") << "   "
                                << "" << QStringList{} << "   "
                                << "";
    }
    void enterAddsACodeOrTheOneItemThatMatches() {
        QFETCH(QString, typed);
        QFETCH(QString, category);
        QFETCH(QStringList, added);
        QFETCH(QString, left);
        QFETCH(QString, message);
        TwoItems till;
        if (SnackBar* old = SnackBar::current()) old->close();
        if (!category.isEmpty()) till.screen->chooseCategory(category.toStdString());
        till.scan(typed);
        QStringList names;
        for (const BillLine& line : till.app->openBill().lines)
            names << QString::fromStdString(line.product.name);
        QCOMPARE(names, added);
        QCOMPARE(till.screen->searchField()->text(), left);
        QCOMPARE(snackText(), message);
    }

    void theChipsNarrowTheGridAndChoosingAgainClears() {
        TwoItems till;
        QVERIFY(till.screen->chipRow()->isVisible());
        QCOMPARE(till.screen->gridModel()->rowCount(), 2);
        till.screen->chooseCategory(std::string("Books"));
        QCOMPARE(till.screen->gridModel()->rowCount(), 1);
        QCOMPARE(till.screen->gridModel()->productAt(0)->name, std::string("Exercise book"));
        till.screen->chooseCategory(std::string("Books"));
        QCOMPARE(till.screen->gridModel()->rowCount(), 2);
        till.screen->searchField()->setText(QStringLiteral("ruler"));
        QCOMPARE(till.screen->emptyTitle(), QStringLiteral("Nothing matches"));
        QCOMPARE(till.screen->emptyLine(), QStringLiteral("Try another name."));
        QVERIFY(!till.screen->addExamplesButton()->isVisible());
    }

    // The grid searches an index of the items made once per change of the catalogue; a change must reach it.
    void theGridFollowsAChangedCatalogue() {
        TwoItems till;
        till.screen->searchField()->setText(QStringLiteral("ruler"));
        QCOMPARE(till.screen->gridModel()->rowCount(), 0);
        Product book = *till.app->data().products.find(till.bookId);
        book.name = "Ruler";
        saveProduct(*till.app, book);
        QCOMPARE(till.screen->gridModel()->rowCount(), 1);
        QCOMPARE(till.screen->gridModel()->productAt(0)->name, std::string("Ruler"));
        book.active = false;
        saveProduct(*till.app, book);
        QCOMPARE(till.screen->gridModel()->rowCount(), 0);
    }

    // A key that finds the same tiles leaves the grid as drawn; a changed item found again is drawn anew,
    // its price and stock as they are now.
    void theGridIsDrawnAgainOnlyWhenWhatItShowsChanged() {
        TwoItems till;
        till.screen->searchField()->setText(QStringLiteral("b"));
        int resets = 0;
        connect(till.screen->gridModel(), &QAbstractItemModel::modelReset, [&resets] { ++resets; });
        till.screen->searchField()->setText(QStringLiteral("bo"));
        till.screen->searchField()->setText(QStringLiteral("boo "));
        QCOMPARE(resets, 0);
        Product book = *till.app->data().products.find(till.bookId);
        book.price = 999;
        saveProduct(*till.app, book);
        QCOMPARE(resets, 1);
        QCOMPARE(till.screen->gridModel()->rowCount(), 1);
        QCOMPARE(till.screen->gridModel()->productAt(0)->price, std::int64_t{999});
        till.screen->searchField()->setText(QStringLiteral("e"));
        QCOMPARE(resets, 2);
        QCOMPARE(till.screen->gridModel()->rowCount(), 2);
    }

    void aTapAddsTheItemEvenOutOfStock() {
        Till till;
        Product pen = till.pen();
        pen.stock = 0;
        saveProduct(*till.app, pen);
        const QModelIndex first = till.screen->gridModel()->index(0);
        emit till.screen->grid()->clicked(first);
        QCOMPARE(till.app->openBill().lines.size(), std::size_t{1});
    }

    void withNoItemsThePickerOffersExamples() {
        QTemporaryDir dir;
        AppState app(fs::path(dir.path().toStdString()), [] { return LocalTime{2025, 3, 14, 9, 30}; });
        app.loadAppData({}, nullptr);
        RecordingMessenger messenger;
        TillScreen screen(app, messenger);
        screen.resize(1200, 800);
        screen.show();
        settle();
        QCOMPARE(screen.emptyTitle(), QStringLiteral("No items yet"));
        QCOMPARE(screen.emptyLine(),
                 QStringLiteral("Add fee and shop items under School, or start with examples."));
        QVERIFY(!screen.chipRow()->isVisible());
        screen.addExamplesButton()->click();
        QVERIFY(screen.gridModel()->rowCount() > 0);
        QCOMPARE(screen.emptyTitle(), QString());
        QVERIFY(screen.chipRow()->isVisible());
    }

    void withOnlyInactiveItemsNothingMatches() {
        Till till;
        Product pen = till.pen();
        pen.active = false;
        saveProduct(*till.app, pen);
        QCOMPARE(till.screen->emptyTitle(), QStringLiteral("Nothing matches"));
    }

    // In a narrow window the bar stays while the bill is empty: its page is where the held bills and "Add
    // student" are, and a bill may be started by choosing the student or resuming a held one.
    void theBottomBarStaysWhenTheBillIsEmpty() {
        Till till;
        till.scan(QStringLiteral("4006381333931"));
        QVERIFY(holdBill(*till.app));
        till.window->resize(420, 800);
        settle();
        QVERIFY(till.screen->bottomBar()->isVisible());
        QCOMPARE(till.screen->bottomBar()->accessibleName(), QStringLiteral("0 items \u2066$0.00\u2069"));
        bool reached = false;
        whenFormOpens(QStringLiteral("Bill"), [&reached](FormDialog* page) {
            auto* panel = page->findChild<BillPanel*>();
            reached = panel != nullptr && panel->heldButton()->isEnabled() &&
                      panel->studentChip()->isEnabled() && panel->heldButton()->isVisible() &&
                      panel->studentChip()->isVisible();
            page->close();
        });
        till.screen->bottomBar()->click();
        QVERIFY(reached);
    }

    // Wherever the bill does not stand beside the picker (below 900), it opens as a page, not as a dialog
    // squeezed into the middle of a 720 to 899 window.
    void theBillOpensAsAPageBelowTheWideLayout_data() {
        QTest::addColumn<int>("width");
        QTest::newRow("420") << 420;
        QTest::newRow("800") << 800;
    }
    void theBillOpensAsAPageBelowTheWideLayout() {
        QFETCH(int, width);
        const ThemeForTheTest theme;
        Till till;
        saveProduct(*till.app, Product("Activity fee", 500));
        till.scan(QStringLiteral("Activity fee"));
        till.window->resize(width, 800);
        settle();
        QVERIFY(!till.screen->isWide());
        bool page = false;
        int nameLines = 0;
        int unused = -1;
        whenFormOpens(QStringLiteral("Bill"), [&](FormDialog* form) {
            settle();
            page = form->isPage();
            // The name on one line, not broken beside the stepper.
            auto* name = form->findChild<ElidedLabel*>(QStringLiteral("lineName"));
            nameLines =
                name != nullptr ? int(name->shownText(name->width()).count(QLatin1Char('\n'))) + 1 : 0;
            // The panel takes the page's height: its bottom is at the bottom of the page's body.
            auto* panel = form->findChild<BillPanel*>();
            unused = form->height() - panel->mapTo(form, QPoint(0, panel->height())).y();
            form->close();
        });
        till.screen->bottomBar()->click();
        QVERIFY(page);
        QCOMPARE(nameLines, 1);
        QVERIFY2(unused >= 0 && unused <= 24, qPrintable(QString::number(unused)));
    }

    // Every category chip keeps its whole label, whatever their number: the row of them scrolls, 48 high, in
    // both directions.
    void theCategoryChipsScrollWithWholeLabels_data() {
        QTest::addColumn<Qt::LayoutDirection>("direction");
        QTest::addColumn<int>("width");
        QTest::newRow("left to right, wide") << Qt::LeftToRight << 1200;
        QTest::newRow("left to right, narrow") << Qt::LeftToRight << 420;
        QTest::newRow("right to left, narrow") << Qt::RightToLeft << 420;
    }
    void theCategoryChipsScrollWithWholeLabels() {
        QFETCH(Qt::LayoutDirection, direction);
        QFETCH(int, width);
        QApplication::setLayoutDirection(direction);
        const ThemeForTheTest theme;
        Till till;
        for (const char* category :
             {"Uniforms", "Stationery", "Books", "Art supplies", "Sports kit", "Lunch", "Snacks", "Drinks",
              "Transport", "Trips", "Exam fees", "Library", "Music lessons", "Science lab"}) {
            Product item(std::string(category) + " item", 100);
            item.category = category;
            saveProduct(*till.app, item);
        }
        till.window->resize(width, 800);
        settle();
        auto* row = qobject_cast<QScrollArea*>(till.screen->chipRow());
        QVERIFY(row != nullptr && row->isVisible());
        QCOMPARE(row->height(), 48);
        QList<Chip*> chips;
        for (Chip* chip : row->widget()->findChildren<Chip*>()) {
            if (chip->isVisibleTo(row)) chips << chip;
        }
        QCOMPARE(chips.size(), 15);
        for (const Chip* chip : chips) {
            QVERIFY2(chip->width() >= chip->sizeHint().width(), qPrintable(chip->text()));
            QVERIFY2(chip->geometry().bottom() < row->viewport()->height(), qPrintable(chip->text()));
        }
        QVERIFY(row->horizontalScrollBar()->maximum() > 0);
        // Choosing the last chip brings it into sight.
        till.screen->chooseCategory(std::string("Uniforms"));
        settle();
        Chip* chosen = nullptr;
        for (Chip* chip : row->widget()->findChildren<Chip*>(QStringLiteral("category:Uniforms"))) {
            if (chip->isVisibleTo(row)) chosen = chip;
        }
        QVERIFY(chosen != nullptr && chosen->isChecked());
        const QRect seen(chosen->mapTo(row->viewport(), QPoint(0, 0)), chosen->size());
        QVERIFY(row->viewport()->rect().contains(seen));
        QApplication::setLayoutDirection(Qt::LeftToRight);
    }

    // The tiles share the grid's whole width, in both directions and at any window width: no strip is left
    // over at the end of a row.
    void theTilesFillTheGridsWidth_data() {
        QTest::addColumn<Qt::LayoutDirection>("direction");
        QTest::addColumn<int>("width");
        QTest::newRow("left to right, wide") << Qt::LeftToRight << 1400;
        QTest::newRow("left to right, narrow") << Qt::LeftToRight << 420;
        QTest::newRow("right to left, 1000") << Qt::RightToLeft << 1000;
    }
    void theTilesFillTheGridsWidth() {
        QFETCH(Qt::LayoutDirection, direction);
        QFETCH(int, width);
        QApplication::setLayoutDirection(direction);
        Till till;
        for (int i = 0; i < 12; ++i) saveProduct(*till.app, Product("Item " + std::to_string(i), 100));
        till.window->resize(width, 800);
        settle();
        QListView* grid = till.screen->grid();
        int left = grid->viewport()->width();
        int right = 0;
        for (int row = 0; row < grid->model()->rowCount(); ++row) {
            const QRect cell = grid->visualRect(grid->model()->index(row, 0));
            if (cell.top() > 16) continue;  // the first row of tiles
            left = std::min(left, cell.left());
            right = std::max(right, cell.right());
        }
        // What is left over is the rounding of the columns: a pixel or two.
        QVERIFY2(
            left <= 4 && right >= grid->viewport()->width() - 5,
            qPrintable(QStringLiteral("%1..%2 of %3").arg(left).arg(right).arg(grid->viewport()->width())));
        QApplication::setLayoutDirection(Qt::LeftToRight);
    }

    // A cashier without a mouse: Tab reaches the tiles and the bill's lines; Enter or Space on a tile adds
    // its item, on a line opens its editor.
    void theKeyboardReachesTilesAndLines_data() {
        QTest::addColumn<int>("key");
        QTest::newRow("Enter") << int(Qt::Key_Return);
        QTest::newRow("Space") << int(Qt::Key_Space);
    }
    void theKeyboardReachesTilesAndLines() {
        QFETCH(int, key);
        TwoItems till;
        QListView* grid = till.screen->grid();
        QVERIFY(grid->focusPolicy() & Qt::TabFocus);
        grid->setFocus(Qt::TabFocusReason);
        QTest::keyClick(grid, Qt::Key_Right);
        QCOMPARE(grid->currentIndex().row(), 1);
        QTest::keyClick(grid, Qt::Key(key));
        QCOMPARE(till.app->openBill().lines.size(), std::size_t{1});
        QCOMPARE(till.app->openBill().lines.front().product.name,
                 till.screen->gridModel()->productAt(1)->name);

        settle();
        BillLineTile* line = till.panel().lineTiles().value(0);
        QVERIFY(line != nullptr && (line->focusPolicy() & Qt::TabFocus));
        QString opened;
        whenFormOpens([&opened](FormDialog* form) {
            opened = form->title();
            form->close();
        });
        QTest::keyClick(line, Qt::Key(key));
        QTRY_COMPARE(opened, QString::fromStdString(till.app->openBill().lines.front().product.name));
    }

    // The student picker from the keyboard: Enter picks the one student a search finds; Down goes into the
    // list, where Enter picks the student there.
    void theStudentPickerChoosesFromTheKeyboard_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("down");
        QTest::newRow("Enter on a single match") << QStringLiteral("Amina") << false;
        QTest::newRow("Down, then Enter") << QString() << true;
    }
    void theStudentPickerChoosesFromTheKeyboard() {
        QFETCH(QString, typed);
        QFETCH(bool, down);
        Till till;
        saveStudent(*till.app, Student("Bilal Okafor"));
        whenFormOpens(QStringLiteral("Student"), [&](FormDialog* form) {
            settle();
            auto* search = form->findChild<OutlinedField*>(QStringLiteral("pickerSearch"));
            search->setText(typed);
            if (down) {
                QTest::keyClick(search->lineEdit(), Qt::Key_Down);
                auto* list = form->findChild<QListView*>(QStringLiteral("pickerList"));
                QVERIFY(list->hasFocus() || QApplication::focusWidget() == nullptr);
                QTest::keyClick(list, Qt::Key_Return);
            } else {
                QTest::keyClick(search->lineEdit(), Qt::Key_Return);
            }
            if (form->isVisible()) form->close();
        });
        till.panel().studentChip()->click();
        QVERIFY(till.app->openBill().customer.has_value());
        QCOMPARE(till.app->openBill().customer->name, std::string("Amina Haddad"));
    }

    // Whatever leaves the till for a moment (a menu, a dialog, the narrow "Bill" page), the search field has
    // the focus afterwards, so that the next scan and its Enter land there.
    void theSearchFieldTakesTheFocusBackAfterEveryDialog_data() {
        QTest::addColumn<QString>("action");
        QTest::addColumn<int>("width");
        for (const char* action :
             {"hold", "held bills", "line editor", "student picker", "discount", "clear"})
            QTest::newRow(action) << QString::fromLatin1(action) << 1200;
        QTest::newRow("bill page") << QStringLiteral("bill page") << 420;
    }
    void theSearchFieldTakesTheFocusBackAfterEveryDialog() {
        QFETCH(QString, action);
        QFETCH(int, width);
        Till till;
        till.window->resize(width, 800);
        QApplication::setActiveWindow(till.window.get());
        QVERIFY(QTest::qWaitForWindowActive(till.window.get()));
        till.scan(QStringLiteral("4006381333931"));
        if (action == QStringLiteral("held bills")) {
            QVERIFY(holdBill(*till.app));
            till.scan(QStringLiteral("4006381333931"));
        }
        BillPanel& panel = till.panel();
        panel.payButton()->setFocus();
        QVERIFY(!till.screen->searchField()->hasFocus());
        // Every dialog is closed as soon as it shows; a question is answered.
        whenModalOpens([](QWidget* modal) {
            if (auto* ask = qobject_cast<ConfirmDialog*>(modal)) {
                ask->confirmButton()->click();
            } else {
                QMetaObject::invokeMethod(modal, "reject", Qt::QueuedConnection);
            }
        });
        if (action == QStringLiteral("hold")) {
            panel.menuAction(BillPanel::MenuEntry::hold)->trigger();
        } else if (action == QStringLiteral("held bills")) {
            panel.heldButton()->click();
        } else if (action == QStringLiteral("line editor")) {
            panel.editLine(0);
        } else if (action == QStringLiteral("student picker")) {
            panel.studentChip()->click();
        } else if (action == QStringLiteral("discount")) {
            panel.menuAction(BillPanel::MenuEntry::discount)->trigger();
        } else if (action == QStringLiteral("clear")) {
            panel.menuAction(BillPanel::MenuEntry::clear)->trigger();
        } else {
            till.screen->bottomBar()->click();
        }
        QVERIFY(QApplication::activeModalWidget() == nullptr);
        // The field the window gives the keys to when it is active again.
        settle();
        QCOMPARE(till.window->focusWidget(), till.screen->searchField());
    }
};

namespace {
TESSARO_UI_TEST(TillPickerTest);
}

}  // namespace tessaro::test

#include "till_picker_test.moc"
