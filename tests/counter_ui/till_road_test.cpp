/*
 * Drives the counter screen through its search field and buttons, then checks the bill, the stock,
 * the stored sale and the receipt file that come out. Each test builds its own Till over a new
 * temporary folder, so nothing passes from one test to the next. Paying opens modal forms that
 * hold up the caller, so the steps for them are queued as polling timers before the pay call and
 * run inside it.
 */
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QVBoxLayout>
#include <filesystem>
#include <functional>
#include <memory>

#include "app/counter/ui/bill_panel.h"
#include "app/counter/ui/till_screen.h"
#include "app/shell/ui/documents/file_dialogs.h"
#include "app/shell/ui/form_dialog.h"
#include "app/shell/ui/info_banner.h"
#include "app/shell/ui/money_field.h"
#include "app/state/counter_operations.h"
#include "app/state/items_operations.h"
#include "app/state/store_access.h"
#include "app/state/students_operations.h"
#include "tests/counter_ui/counter_suites.h"
#include "tests/documents/document_test_support.h"
#include "tests/shell/poppler_tools.h"

namespace tessaro::test {

namespace {

namespace fs = std::filesystem;

// Runs `step` once a form titled `title` is open and shown.
void whenFormOpens(const QString& title, std::function<void(FormDialog*)> step) {
    auto* timer = new QTimer;
    timer->setInterval(5);
    QObject::connect(timer, &QTimer::timeout, [timer, title, step = std::move(step)] {
        auto* form = qobject_cast<FormDialog*>(QApplication::activeModalWidget());
        // Anything but the wanted form just waits for the next tick, so steps for several forms
        // can be queued together and each one finds its own form by title.
        if (form == nullptr || !form->isVisible() || form->title() != title) return;
        // Stopped before the step runs: the step may open another dialog, whose event loop would
        // otherwise fire this timer again.
        timer->stop();
        timer->deleteLater();
        step(form);
    });
    timer->start();
}

// The program over one data folder: the app state with a pen of 12.34 (10 in stock, barcode 4006381333931)
// and the till in a wide window.
struct Till {
    Till() {
        // The clock stands still, so a sale lands in sales-2025-03-14.json on whatever day the
        // tests run.
        app = std::make_unique<AppState>(fs::path(dir.path().toStdString()), [] {
            return LocalTime{2025, 3, 14, 9, 30};
        });
        app->loadAppData({}, nullptr);
        Product pen("Pen", 1234);
        pen.barcode = "4006381333931";
        pen.stock = 10;
        penId = saveProduct(*app, pen).id;
        window = std::make_unique<QWidget>();
        window->resize(1200, 800);
        auto* layout = new QVBoxLayout(window.get());
        screen = new TillScreen(*app, messenger, window.get());
        layout->addWidget(screen);
        window->show();
    }
    void scan(const QString& code) {
        screen->searchField()->setText(code);
        screen->submitSearch();
    }
    // Pays the open bill with `cash` typed in cash and closes the sale-complete dialog, saving the receipt
    // when `receipt` is given. Gives back the texts the sale-complete dialog showed.
    QStringList payCash(const QString& cash, const std::optional<fs::path>& receipt = std::nullopt) {
        QStringList shown;
        whenFormOpens(QStringLiteral("Payment"), [cash](FormDialog* form) {
            form->findChild<MoneyField*>(QStringLiteral("paymentAmount"))->setText(cash);
            form->findChild<QPushButton*>(QStringLiteral("completeSale"))->click();
        });
        // Queued before pay() as well, since this form follows the first one inside the same call.
        // Capturing `shown` by reference works because pay() returns only after both forms are
        // done.
        whenFormOpens(QStringLiteral("Sale complete"), [this, &shown, receipt](FormDialog* form) {
            // The label is there only when change is due: 50.00 for 12.34 shows it, 12.34 paid
            // exactly does not.
            if (auto* change = form->findChild<QLabel*>(QStringLiteral("giveChange")))
                shown << change->text();
            if (auto* banner = form->findChild<InfoBanner*>()) shown << banner->message();
            if (receipt) {
                // The answer has to be waiting before the click, which asks for the file name at
                // once.
                dialogs.answers.push_back(*receipt);
                form->findChild<QPushButton*>(QStringLiteral("saveReceipt"))->click();
            }
            form->findChild<QPushButton*>(QStringLiteral("saleDone"))->click();
        });
        screen->billPanel()->pay();
        return shown;
    }
    // Looks the pen up anew on each call, so the stock read after a sale is the current one.
    const Product& pen() { return *app->data().products.find(penId); }

    // Members are destroyed in reverse order, so this order matters: the window goes before the
    // app state its screen refers to, scopedDialogs before the dialogs it points at, and the
    // folder last of all.
    QTemporaryDir dir;
    AnsweringFileDialogs dialogs;
    ScopedFileDialogs scopedDialogs{dialogs};
    RecordingMessenger messenger;
    std::unique_ptr<AppState> app;
    std::unique_ptr<QWidget> window;
    // Owned by the window through Qt's parent link, hence a plain pointer.
    TillScreen* screen = nullptr;
    std::string penId;
};

}  // namespace

class TillRoadTest : public QObject {
    Q_OBJECT

  private slots:
    void aCodeScannedTwiceGivesOneLineOfTwo() {
        Till till;
        till.scan(QStringLiteral("4006381333931"));
        till.scan(QStringLiteral("4006381333931"));
        QCOMPARE(till.app->openBill().lines.size(), std::size_t{1});
        QCOMPARE(till.app->openBill().lines[0].qty, 2.0);
        QVERIFY(till.screen->searchField()->text().isEmpty());
        QVERIFY(till.screen->billPanel()->payButton()->isEnabled());
    }

    // 50.00 less 12.34 is 37.66, kept in cents as 3766. The payment is stored as the 1234 that was
    // due, not the 5000 handed over, and the stock goes from 10 to 9.
    void cashFiftyForTwelveThirtyFourGivesChangeAndWritesTheSale() {
        Till till;
        till.scan(QStringLiteral("4006381333931"));
        const fs::path receipt = fs::path(till.dir.path().toStdString()) / "receipt.pdf";
        const QStringList shown = till.payCash(QStringLiteral("50.00"), receipt);
        // value(0) gives an empty string when nothing was shown, so the test fails with a message
        // instead of reading past the list.
        QVERIFY2(shown.value(0).contains(QStringLiteral("37.66")), qPrintable(shown.value(0)));
        QVERIFY(till.app->openBill().lines.empty());
        QCOMPARE(till.app->data().sales.size(), std::size_t{1});
        const Sale& sale = till.app->data().sales.front();
        QCOMPARE(sale.change, std::int64_t{3766});
        QCOMPARE(sale.payments.size(), std::size_t{1});
        QCOMPARE(sale.payments[0].amount, std::int64_t{1234});
        QCOMPARE(till.pen().stock, 9.0);
        QVERIFY(fs::exists(storeOf(*till.app).folder().fileFor("sales-2025-03-14.json")));
        QCOMPARE(till.dialogs.questions.back().suggestedName, QStringLiteral("S-000001.pdf"));
        const QByteArray bytes = readAll(receipt);
        const PdfInfoReport info =
            pdfInfo(std::string(bytes.constData(), static_cast<std::size_t>(bytes.size())));
        QVERIFY(std::abs(info.pageWidth() - 226.77) < 0.01);
    }

    void aSaleWhoseWriteFailsClosesThePaymentAndWarns() {
        Till till;
        till.scan(QStringLiteral("4006381333931"));
        const fs::path counters = storeOf(*till.app).folder().fileFor("counters.json");
        // A folder standing where counters.json belongs makes that write fail without any change
        // of access rights.
        fs::remove(counters);
        fs::create_directories(counters);
        const QStringList shown = till.payCash(QStringLiteral("12.34"));
        QCOMPARE(shown.size(), 1);
        QVERIFY2(shown[0].contains(QStringLiteral("Saving will be tried again")), qPrintable(shown[0]));
        QCOMPARE(till.app->data().sales.size(), std::size_t{1});
        QVERIFY(till.app->openBill().lines.empty());
        // The sale is kept in memory and the bill is closed although the write failed; the write
        // stays owed until a retry succeeds, which it can once the folder is out of the way.
        QVERIFY(till.app->hasOwedWrites());
        fs::remove(counters);
        QVERIFY(till.app->retryOwedWrites());
    }

    void theNarrowLayoutHidesThePanelBehindTheBottomBar() {
        Till till;
        till.window->resize(600, 800);
        // Lets the resize reach the layout before isWide() is read.
        QApplication::processEvents();
        QVERIFY(!till.screen->isWide());
        // With an empty bill the bar stays hidden; the first scanned line brings it up with the
        // total.
        QVERIFY(!till.screen->bottomBar()->isVisible());
        till.scan(QStringLiteral("4006381333931"));
        QVERIFY(till.screen->bottomBar()->isVisible());
        QVERIFY(till.screen->bottomBar()->text().contains(QStringLiteral("12.34")));
        till.window->resize(1200, 800);
        QApplication::processEvents();
        QVERIFY(till.screen->isWide());
        // The bill lives in the app state, not in the layout, so switching back to the wide form
        // loses no line.
        QCOMPARE(till.app->openBill().lines.size(), std::size_t{1});
    }
};

namespace {
// Its constructor runs before main() reads the list. The list is a static inside a function, so it
// exists at first use whatever order the test files are initialized in.
const RegisterSuite<TillRoadTest> registered;
}

}  // namespace tessaro::test

#include "till_road_test.moc"
