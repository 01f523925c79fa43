// The Sales section: the history, the sale's window and the refund dialog over a real app state.
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <filesystem>

#include "app/counter/ui/refund_form.h"
#include "app/counter/ui/sale_detail_form.h"
#include "app/counter/ui/sales_history_rows.h"
#include "app/counter/ui/sales_history_screen.h"
#include "app/shell/ui/info_banner.h"
#include "app/shell/ui/outlined_field.h"
#include "app/shell/ui/status_pill.h"
#include "app/state/store_access.h"
#include "tests/counter/ui/counter_suites.h"
#include "tests/counter/ui/reports_fixture.h"
#include "tests/shell/ui/documents/document_test_support.h"

namespace tessaro::test {

namespace {

// What the sale's window showed when it opened.
struct DetailSeen {
    QString state;  // the refund pill's text, or empty
    bool offersRefund = false;
};

// Looks at the sale's window, then closes it with "Refund" when asked and offered (after `next` has been
// set to wait for the window that follows), else without.
void whenDetailOpens(DetailSeen& seen, bool pressRefund, std::function<void(FormDialog* detail)> next = {}) {
    whenFormOpens([&seen, pressRefund, next](FormDialog* form) {
        auto* pill = form->findChild<StatusPill*>(QStringLiteral("refundState"));
        seen.state = pill != nullptr ? pill->text() : QString();
        auto* refund = form->findChild<QPushButton*>(QStringLiteral("saleRefund"));
        seen.offersRefund = refund != nullptr;
        if (pressRefund && refund != nullptr) {
            if (next) next(form);
            refund->click();
        } else {
            form->reject();
        }
    });
}

void typeInto(OutlinedField* field, const QString& text) {
    field->lineEdit()->selectAll();
    QTest::keyClicks(field->lineEdit(), text);
}

}  // namespace

class SalesHistoryTest : public QObject {
    Q_OBJECT
  private slots:
    // The note of an empty list: no sales at all, or a search among sales that finds none, which names
    // what was searched.
    void theEmptyHistorySaysWhy_data() {
        QTest::addColumn<bool>("withSales");
        QTest::addColumn<QString>("search");
        QTest::addColumn<QString>("note");
        QTest::newRow("no sales") << false << QString()
                                  << QStringLiteral("No sales yet. Completed sales appear here.");
        QTest::newRow("a search among sales")
            << true << QStringLiteral("S-99999 ") << QStringLiteral("No sales match \"S-99999\".");
    }
    void theEmptyHistorySaysWhy() {
        QFETCH(bool, withSales);
        QFETCH(QString, search);
        QFETCH(QString, note);
        CounterApp c;
        if (withSales) c.sell({{&c.addItem("Pen", 1500), 1}});
        RecordingMessenger messenger;
        SalesHistoryScreen screen(c.app, messenger);
        screen.show();
        screen.findChild<OutlinedField*>(QStringLiteral("salesSearch"))->lineEdit()->setText(search);
        QVERIFY(screen.listedIds().empty());
        const QAbstractItemModel* rows = screen.findChild<QListView*>(QStringLiteral("salesList"))->model();
        QCOMPARE(rows->rowCount(), 1);
        QCOMPARE(rows->index(0, 0).data(Qt::DisplayRole).toString(), note);
    }

    // The history is one page: the list is exactly as tall as its rows (day headers and sales differ in
    // height) and never scrolls itself; the page scrolls, and the search goes out of sight with the list.
    void theHistoryScrollsAsOnePage_data() {
        QTest::addColumn<int>("sales");
        QTest::addColumn<bool>("pageScrolls");
        QTest::newRow("one sale") << 1 << false;
        QTest::newRow("forty sales") << 40 << true;
    }
    void theHistoryScrollsAsOnePage() {
        QFETCH(int, sales);
        QFETCH(bool, pageScrolls);
        CounterApp c;
        const Product& pen = c.addItem("Pen", 1500);
        for (int i = 0; i < sales; ++i) c.sell({{&pen, 1}});
        RecordingMessenger messenger;
        SalesHistoryScreen screen(c.app, messenger);
        screen.resize(420, 800);
        screen.show();
        QVERIFY(QTest::qWaitForWindowExposed(&screen));
        auto* list = screen.findChild<QListView*>(QStringLiteral("salesList"));
        const int rows = list->model()->rowCount();
        QCOMPARE(rows, sales + 1);  // the day's header and the sales
        QCOMPARE(list->visualRect(list->model()->index(rows - 1, 0)).bottom() + 1,
                 list->viewport()->height());
        QCOMPARE(list->verticalScrollBar()->maximum(), 0);
        QScrollBar* page = screen.scrollArea()->verticalScrollBar();
        QCOMPARE(page->maximum() > 0, pageScrolls);
        page->setValue(page->maximum());
        const QRect seen = screen.scrollArea()->viewport()->rect();
        const QRect search(screen.searchField()->mapTo(screen.scrollArea()->viewport(), QPoint(0, 0)),
                           screen.searchField()->size());
        QCOMPARE(seen.intersects(search), !pageScrolls);
    }

    void aSaleFoundByItsStudentIsRefundedInParts() {
        CounterApp c;
        const Product& pen = c.addItem("Pen", 1500);
        const Product& book = c.addItem("Book", 3000, 10, true);
        const Student& olivia = c.addStudent("Olivia Silva");
        const std::string oliviaSale = c.sell({{&pen, 3}, {&book, 1}}, PayMethod::cash, &olivia).id;
        c.clock = {2025, 3, 14, 11, 0};
        const std::string otherSale = c.sell({{&book, 1}}, PayMethod::card).id;
        RecordingMessenger messenger;
        QWidget window;
        window.resize(1000, 760);
        auto* screen = new SalesHistoryScreen(c.app, messenger, &window);
        screen->resize(1000, 760);
        window.show();
        QCOMPARE(screen->listedIds(), (std::vector<std::string>{otherSale, oliviaSale}));
        screen->searchField()->setText(QStringLiteral("  oLIVIA s "));
        QCOMPARE(screen->listedIds(), (std::vector<std::string>{oliviaSale}));

        // One pen back in cash, the book kept.
        DetailSeen first;
        QString estimate;
        QString completeTitle;
        QStringList receipt;
        whenDetailOpens(first, true, [&](FormDialog* detail) {
            whenFormOpens(
                [&](FormDialog* refund) {
                    refund->findChild<QCheckBox*>(QStringLiteral("refundTick1"))->click();
                    typeInto(refund->findChild<OutlinedField*>(QStringLiteral("refundQty0")),
                             QStringLiteral("1"));
                    estimate = static_cast<RefundForm*>(refund->body())->estimateText();
                    // Then the till's completion window, with the refund's receipt.
                    whenFormOpens(
                        [&](FormDialog* done) {
                            completeTitle = done->title();
                            for (QLabel* label : done->findChildren<QLabel*>()) receipt << label->text();
                            done->reject();
                        },
                        refund);
                    refund->findChild<QPushButton*>(QStringLiteral("refundAction"))->click();
                },
                detail);
        });
        c.clock = {2025, 3, 14, 12, 0};
        screen->openSale(oliviaSale);
        QVERIFY(first.offersRefund);
        QCOMPARE(first.state, QString());
        QCOMPARE(estimate, QStringLiteral("Refund about \u2066$15.00\u2069"));
        QCOMPARE(completeTitle, QStringLiteral("Refund complete"));
        QVERIFY2(receipt.contains(QStringLiteral("REFUND")) && receipt.contains(QStringLiteral("REFUNDED")) &&
                     receipt.contains(QStringLiteral("Cash refunded")),
                 qPrintable(receipt.join(QLatin1Char('|'))));
        const Sale& refund = c.app.data().sales.back();
        QCOMPARE(refund.number, std::string("R-000001"));
        QCOMPARE(refund.lines.size(), std::size_t{1});
        QCOMPARE(refund.lines[0].sku, std::string("#0"));
        QCOMPARE(refund.payments.front().method, PayMethod::cash);
        QCOMPARE(refund.total(), std::int64_t{1500});
        QCOMPARE(c.app.data().products.find(book.id)->stock, 8.0);
        // The refund is listed first (the search matches its student too).
        QCOMPARE(screen->listedIds().front(), refund.id);

        // The rest goes back, all that is left of each line by default.
        DetailSeen second;
        whenDetailOpens(second, true, [](FormDialog* detail) {
            whenFormOpens(
                [](FormDialog* dialog) {
                    whenFormOpens([](FormDialog* done) { done->reject(); }, dialog);
                    dialog->findChild<QPushButton*>(QStringLiteral("refundAction"))->click();
                },
                detail);
        });
        screen->openSale(oliviaSale);
        QCOMPARE(second.state, QStringLiteral("Partly refunded"));
        const Sale& rest = c.app.data().sales.back();
        QCOMPARE(rest.number, std::string("R-000002"));
        QCOMPARE(rest.total(), std::int64_t{3000 + 3000});
        QCOMPARE(c.app.data().products.find(book.id)->stock, 9.0);

        // Nothing is left: refunded, and no refund offered.
        DetailSeen third;
        whenDetailOpens(third, true);
        screen->openSale(oliviaSale);
        QCOMPARE(third.state, QStringLiteral("Refunded"));
        QVERIFY(!third.offersRefund);
        QVERIFY(!c.app.hasOwedWrites());
    }

    // A refund's window names the sale it refunds, found by its id among the others; a sale no longer in
    // memory is named by the fallback.
    void theRefundsWindowNamesTheSaleItRefunds_data() {
        QTest::addColumn<int>("refunded");  // the index of the refunded sale, or -1 for one not in memory
        QTest::addColumn<QString>("number");
        QTest::newRow("the first sale") << 0 << QStringLiteral("S-000001");
        QTest::newRow("the last sale") << 2 << QStringLiteral("S-000003");
        QTest::newRow("a sale not in memory") << -1 << QStringLiteral("an older sale");
    }
    void theRefundsWindowNamesTheSaleItRefunds() {
        QFETCH(int, refunded);
        QFETCH(QString, number);
        CounterApp c;
        const Product& pen = c.addItem("Pen", 1500);
        std::vector<std::string> ids;
        for (int i = 0; i < 3; ++i) ids.push_back(c.sell({{&pen, 1.0 + i}}).id);
        Sale refund = c.app.data().sales.back();
        refund.kind = SaleKind::refund;
        refund.refundOf = refunded >= 0 ? ids[static_cast<std::size_t>(refunded)] : std::string("gone");
        QCOMPARE(c.app.data().findSale(ids[1])->lines.front().qty, 2.0);
        SaleDetailForm form(c.app, refund);
        auto* refundFor = form.findChild<QLabel*>(QStringLiteral("refundFor"));
        QVERIFY(refundFor != nullptr);
        QVERIFY2(refundFor->text().remove(QChar(0x2066)).remove(QChar(0x2069)) ==
                     QStringLiteral("Refund for ") + number,
                 qPrintable(refundFor->text()));
    }

    void theRefundDialogRefusesWhatItCannotDo() {
        CounterApp c;
        const Product& pen = c.addItem("Pen", 1000);
        const Student& gone = c.addStudent("Gone");
        const std::string onAccount = c.sell({{&pen, 2}}, PayMethod::credit, &gone).id;
        mutableData(c.app).students.erase(gone.id);
        QWidget window;
        window.resize(1000, 760);
        window.show();

        // The student is gone: no store credit, cash chosen instead of the account.
        bool creditOffered = true;
        bool cashChosen = false;
        bool refusedEmpty = false;
        QString keptQty;
        whenFormOpens([&](FormDialog* dialog) {
            creditOffered = dialog->findChild<QPushButton*>(QStringLiteral("refundMethod3")) != nullptr;
            cashChosen = dialog->findChild<QPushButton*>(QStringLiteral("refundMethod0"))->isChecked();
            auto* qty = dialog->findChild<OutlinedField*>(QStringLiteral("refundQty0"));
            typeInto(qty, QStringLiteral("3"));
            keptQty = static_cast<RefundForm*>(dialog->body())->estimateText();
            dialog->findChild<QCheckBox*>(QStringLiteral("refundTick0"))->click();
            dialog->findChild<QPushButton*>(QStringLiteral("refundAction"))->click();
            refusedEmpty = dialog->isVisible() && snackText() == QStringLiteral("Choose at least one item.");
            dialog->reject();
        });
        QVERIFY(!showRefundDialog(&window, c.app, onAccount));
        QVERIFY(!creditOffered);
        QVERIFY(cashChosen);
        QCOMPARE(keptQty, QStringLiteral("Refund about \u2066$20.00\u2069"));
        QVERIFY(refusedEmpty);
        QCOMPARE(c.app.data().sales.size(), std::size_t{1});
    }

    // The quantity field shows what the refund takes: more than is left becomes what is left, and a text
    // that is no quantity goes back to it when the field is left. The box, the name and the field of a row
    // share one middle line.
    void theRefundQuantityShowsWhatIsRefunded_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QString>("estimate");
        QTest::newRow("more than is left") << "3"
                                           << "2"
                                           << "Refund about \u2066$20.00\u2069";
        QTest::newRow("part of it") << "1"
                                    << "1"
                                    << "Refund about \u2066$10.00\u2069";
        QTest::newRow("nothing") << ""
                                 << "2"
                                 << "Refund about \u2066$20.00\u2069";
        QTest::newRow("zero") << "0"
                              << "2"
                              << "Refund about \u2066$20.00\u2069";
    }
    void theRefundQuantityShowsWhatIsRefunded() {
        QFETCH(QString, typed);
        QFETCH(QString, shown);
        QFETCH(QString, estimate);
        CounterApp c;
        const Product& pen = c.addItem("Pen", 1000);
        const std::string saleId = c.sell({{&pen, 2}}).id;
        QWidget window;
        window.resize(1000, 760);
        window.show();
        QString field;
        QString estimated;
        QList<int> middles;
        whenFormOpens([&](FormDialog* dialog) {
            auto* qty = dialog->findChild<OutlinedField*>(QStringLiteral("refundQty0"));
            typeInto(qty, typed);
            if (typed.isEmpty()) QTest::keyClick(qty->lineEdit(), Qt::Key_Backspace);
            emit qty->lineEdit()->editingFinished();
            field = qty->text();
            estimated = static_cast<RefundForm*>(dialog->body())->estimateText();
            for (const char* name : {"refundTick0", "refundName0", "refundQty0"}) {
                const QWidget* part = dialog->findChild<QWidget*>(QLatin1String(name));
                middles << part->mapTo(dialog, part->rect().center()).y();
            }
            dialog->reject();
        });
        QVERIFY(!showRefundDialog(&window, c.app, saleId));
        QCOMPARE(field, shown);
        QCOMPARE(estimated, estimate);
        QCOMPARE(middles.size(), 3);
        QVERIFY2(std::abs(middles[0] - middles[2]) <= 1 && std::abs(middles[1] - middles[2]) <= 1,
                 qPrintable(QStringLiteral("%1 %2 %3").arg(middles[0]).arg(middles[1]).arg(middles[2])));
    }

    // In a right-to-left dialog "1 / 1" still reads as a quantity of what is left: the typed part at the
    // left of its "/ 1", where the row's direction put it after ("/ 11").
    void theRefundQuantityReadsLeftToRightInAnArabicRow() {
        CounterApp c;
        const Product& pen = c.addItem("Pen", 1000);
        const std::string saleId = c.sell({{&pen, 1}}).id;
        QWidget window;
        window.setLayoutDirection(Qt::RightToLeft);
        window.resize(1000, 760);
        window.show();
        int typedX = -1;
        int leftX = -1;
        QString suffix;
        whenFormOpens([&](FormDialog* dialog) {
            auto* qty = dialog->findChild<OutlinedField*>(QStringLiteral("refundQty0"));
            suffix = qty->suffix();
            for (const QLabel* label : qty->findChildren<QLabel*>()) {
                if (label->isVisible() && label->text() == suffix) leftX = label->mapTo(dialog, QPoint()).x();
            }
            typedX = qty->lineEdit()->mapTo(dialog, QPoint()).x();
            dialog->reject();
        });
        QVERIFY(!showRefundDialog(&window, c.app, saleId));
        QCOMPARE(suffix, QStringLiteral("/ 1"));
        QVERIFY(leftX >= 0);
        QVERIFY2(typedX < leftX,
                 qPrintable(QStringLiteral("typed at %1, what is left at %2").arg(typedX).arg(leftX)));
    }

    // The refund stands when its documents cannot be written, and the user is told.
    void aRefundWhoseWriteFailsIsKeptAndReported() {
        CounterApp c;
        const Product& pen = c.addItem("Pen", 1000);
        const std::string sale = c.sell({{&pen, 1}}).id;
        // A folder in the place of the counters makes their write fail.
        const std::filesystem::path counters = storeOf(c.app).folder().fileFor("counters.json");
        std::filesystem::remove(counters);
        std::filesystem::create_directories(counters);
        RecordingMessenger messenger;
        QWidget window;
        window.resize(1000, 760);
        auto* screen = new SalesHistoryScreen(c.app, messenger, &window);
        window.show();
        QString title;
        QString told;
        whenFormOpens([&](FormDialog* dialog) {
            whenFormOpens(
                [&](FormDialog* done) {
                    title = done->title();
                    if (auto* banner = done->findChild<InfoBanner*>()) told = banner->message();
                    done->reject();
                },
                dialog);
            dialog->findChild<QPushButton*>(QStringLiteral("refundAction"))->click();
        });
        screen->refundSale(sale);
        QCOMPARE(title, QStringLiteral("Refund complete"));
        QVERIFY2(told.startsWith(QStringLiteral("Your change is kept, but it could not be saved")),
                 qPrintable(told));
        QCOMPARE(c.app.data().sales.back().kind, SaleKind::refund);
        QVERIFY(c.app.hasOwedWrites());
    }
};

TESSARO_UI_TEST(SalesHistoryTest);

}  // namespace tessaro::test

#include "sales_history_test.moc"
