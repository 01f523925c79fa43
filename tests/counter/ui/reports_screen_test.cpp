// The Reports section over a real app state: the figures of a period and the two CSV exports through the
// file-dialog seam.
#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QTest>
#include <QVBoxLayout>
#include <filesystem>

#include "app/counter/ui/drawer_card.h"
#include "app/counter/ui/report_sections.h"
#include "app/counter/ui/reports_screen.h"
#include "app/shell/ui/bar_chart.h"
#include "app/shell/ui/documents/file_dialogs.h"
#include "app/shell/ui/elided_label.h"
#include "app/shell/ui/fitted_label.h"
#include "app/shell/ui/stat_tile_grid.h"
#include "app/shell/ui/theme.h"
#include "app/state/store_access.h"
#include "tests/counter/ui/counter_suites.h"
#include "tests/counter/ui/reports_fixture.h"

namespace tessaro::test {

namespace {

// Answers every save dialog with one path, and remembers the name it was offered.
class SaveTo final : public FileDialogs {
  public:
    explicit SaveTo(std::filesystem::path path) : path_(std::move(path)) {}
    std::optional<std::filesystem::path> chooseFileToOpen(QWidget*, const QStringList&) override {
        return {};
    }
    std::optional<std::filesystem::path> chooseFileToSave(QWidget*, const QString& suggestedName,
                                                          const QStringList&) override {
        offered = suggestedName;
        return path_;
    }
    QString offered;

  private:
    std::filesystem::path path_;
};

// The tile values of a grid, by label.
std::map<QString, QString> tileValues(const QWidget* screen, const char* grid) {
    std::map<QString, QString> values;
    auto* tiles = screen->findChild<StatTileGrid*>(QLatin1String(grid));
    if (tiles == nullptr) return values;
    for (StatTileView* tile : tiles->tiles()) {
        const auto labels = tile->findChildren<ElidedLabel*>();
        values[labels.isEmpty() ? QString() : labels.front()->text()] = tile->valueLabel()->text();
    }
    return values;
}

// Waits until the screen's summary has loaded (the loads run after the current event).
bool waitForSummary(ReportsScreen* screen, ReportRange range) {
    return QTest::qWaitFor([&] {
        return screen->summary().has_value() && screen->exportButton()->isEnabled() &&
               belongsToPeriod(*screen->summary(), range, LocalTime{2025, 3, 14, 17, 0});
    });
}

// Chooses an export in the chooser.
void exportAs(ReportsScreen* screen, const char* choice) {
    whenFormOpens([choice](FormDialog* chooser) {
        chooser->findChild<QPushButton*>(QStringLiteral("export_") + QLatin1String(choice))->click();
    });
    screen->exportReport();
}

// The texts of a card's plain labels, in the order they were made.
QStringList cardTexts(const QWidget* screen, const char* card) {
    QStringList texts;
    auto* found = screen->findChild<QWidget*>(QLatin1String(card));
    if (found == nullptr) return texts;
    for (const QLabel* label : found->findChildren<QLabel*>()) texts << label->text();
    return texts;
}

QString money(const char* amount) {
    return QStringLiteral("\u2066$") + QLatin1String(amount) + QStringLiteral("\u2069");
}

}  // namespace

class ReportsScreenTest : public QObject {
    Q_OBJECT
  private slots:
    void showsThePeriodAndExportsBothReports() {
        CounterApp c;
        const Product& pen = c.addItem("Pen", 1000, 3, true, 400);
        sellTwoDays(c, pen, pen, 1);
        const ShownReports shown(c.app, 1200);
        ReportsScreen* screen = shown.screen;
        QVERIFY(!screen->exportButton()->isEnabled());
        QVERIFY(screen->findChild<QWidget*>(QStringLiteral("salesLoading")) != nullptr);
        QVERIFY(waitForSummary(screen, ReportRange::today));
        auto tiles = tileValues(screen, "salesTiles");
        QCOMPARE(tiles[QStringLiteral("Takings")], QStringLiteral("\u2066$7.00\u2069"));
        QCOMPARE(tiles[QStringLiteral("Average bill")], QStringLiteral("\u2066$10.00\u2069"));
        QVERIFY(screen->findChild<BarChart*>(QStringLiteral("salesChart")) != nullptr);
        QCOMPARE(screen->findChild<BarChart*>(QStringLiteral("salesChart"))->bars().front().label,
                 std::string("08h"));
        QVERIFY(screen->findChild<ReportPair*>()->sideBySide());

        screen->findChild<QPushButton*>(QStringLiteral("range2"))->click();
        QVERIFY(waitForSummary(screen, ReportRange::week));
        QCOMPARE(tileValues(screen, "salesTiles")[QStringLiteral("Takings")],
                 QStringLiteral("\u2066$17.00\u2069"));
        QCOMPARE(screen->findChild<BarChart*>(QStringLiteral("salesChart"))->bars().size(), std::size_t{7});

        test::TempFolder out;
        SaveTo dialogs(out.path() / "saved.csv");
        ScopedFileDialogs seam(dialogs);
        exportAs(screen, "report");
        QCOMPARE(dialogs.offered, QStringLiteral("report-2025-03-08.csv"));
        QCOMPARE(snackText(), QStringLiteral("Exported."));
        const std::string report = test::readBytes(out.path() / "saved.csv");
        QVERIFY(report.starts_with(
            "\xEF\xBB\xBFItem,Value\nFrom,2025-03-08\nTo,2025-03-14\nSales,2\nRefunds,1\n"));
        QVERIFY(report.find("Total collected,17.00\n") != std::string::npos);

        // A day later, with the screen left open and a new sale: the export writes the week shown.
        c.clock = {2025, 3, 15, 9, 0};
        c.sell({{&pen, 1}});
        exportAs(screen, "sales");
        QCOMPARE(dialogs.offered, QStringLiteral("sales-2025-03-08.csv"));
        const std::string sales = test::readBytes(out.path() / "saved.csv");
        QVERIFY(sales.find("R-000001,Refund,2025-03-14,12:00,,Pen,,,-0.3,10.00,0.00,0.00,-3.00") !=
                std::string::npos);
        QVERIFY(sales.find("S-000001,Sale,2025-03-13,10:00") != std::string::npos);
        QVERIFY(sales.find("2025-03-15") == std::string::npos);
    }

    // The period sums outlive the screen: a Reports screen made again, and a period seen before, show their
    // figures as they are made, a sale included; data replaced by a restore is summed afresh after showing.
    void aScreenMadeAgainShowsTheKeptSummaryAtOnce() {
        CounterApp c;
        const Product& pen = c.addItem("Pen", 1000, 9, true, 400);
        c.clock = {2025, 3, 14, 9, 0};
        c.sell({{&pen, 1}});
        c.clock = {2025, 3, 14, 17, 0};
        QWidget window;
        window.resize(1200, 900);
        auto* first = new ReportsScreen(c.app, &window);
        window.show();
        QVERIFY(waitForSummary(first, ReportRange::today));
        delete first;
        const std::string backup = c.app.exportBackup();
        c.sell({{&pen, 2}});

        auto* again = new ReportsScreen(c.app, &window);
        QVERIFY(again->summary().has_value());
        QVERIFY(again->findChild<QWidget*>(QStringLiteral("salesLoading")) == nullptr);
        QCOMPARE(tileValues(again, "salesTiles")[QStringLiteral("Takings")], money("30.00"));
        // A sale while the screen shows: its figures follow with the notification.
        c.sell({{&pen, 1}});
        QCOMPARE(tileValues(again, "salesTiles")[QStringLiteral("Takings")], money("40.00"));
        // A period not seen yet waits for the screen to show; once seen, it is at hand.
        again->chooseRange(ReportRange::week);
        QVERIFY(belongsToPeriod(*again->summary(), ReportRange::today, c.clock));
        QVERIFY(waitForSummary(again, ReportRange::week));
        again->chooseRange(ReportRange::today);
        QVERIFY(belongsToPeriod(*again->summary(), ReportRange::today, c.clock));
        again->chooseRange(ReportRange::week);
        QVERIFY(belongsToPeriod(*again->summary(), ReportRange::week, c.clock));

        c.app.restoreBackup(backup);
        QTRY_COMPARE(tileValues(again, "salesTiles")[QStringLiteral("Takings")], money("10.00"));
    }

    // Each chip shows its period's sales in the tiles, chart and best sellers built for the first period: the
    // tiles change in place (a subtitle comes and goes with the refunds), the chart follows the period's
    // kind.
    void theSalesFollowEachPeriodChosen() {
        CounterApp c;
        const Product& pen = c.addItem("Pen", 1000, 3, true, 400);
        const Product& ruler = c.addItem("Ruler", 250, 3, true, 100);
        sellTwoDays(c, pen, ruler, 2);
        const ShownReports shown(c.app, 1200);
        ReportsScreen* screen = shown.screen;
        QVERIFY(waitForSummary(screen, ReportRange::today));
        const auto* grid = screen->findChild<StatTileGrid*>(QStringLiteral("salesTiles"));
        const auto taxSubtitle = [&] {
            for (StatTileView* tile :
                 screen->findChild<StatTileGrid*>(QStringLiteral("salesTiles"))->tiles()) {
                const auto labels = tile->findChildren<ElidedLabel*>();
                if (labels.front()->text() == QStringLiteral("Tax"))
                    return labels.size() > 1 ? labels.back()->text() : QString();
            }
            return QStringLiteral("no tax tile");
        };
        struct Case {
            int chip;
            ReportRange range;
            const char* takings;
            const char* taxSubtitle;
            std::size_t bars;  // 0: one a hour with sales
            const char* firstSeller;
        };
        const Case cases[] = {
            {1, ReportRange::yesterday, "5.00", "", 0, "Ruler"},
            {2, ReportRange::week, "12.00", "refunds \u2066$3.00\u2069", 7, "Pen"},
            {3, ReportRange::month, "12.00", "refunds \u2066$3.00\u2069", 30, "Pen"},
            {0, ReportRange::today, "7.00", "refunds \u2066$3.00\u2069", 0, "Pen"},
            {1, ReportRange::yesterday, "5.00", "", 0, "Ruler"},
        };
        for (const Case& k : cases) {
            screen->findChild<QPushButton*>(QStringLiteral("range%1").arg(k.chip))->click();
            QVERIFY(waitForSummary(screen, k.range));
            const QString where = QString::number(k.chip);
            QCOMPARE(screen->findChild<StatTileGrid*>(QStringLiteral("salesTiles")), grid);
            QCOMPARE(tileValues(screen, "salesTiles")[QStringLiteral("Takings")], money(k.takings));
            QVERIFY2(taxSubtitle() == QString::fromUtf8(k.taxSubtitle), qPrintable(where + taxSubtitle()));
            const auto& bars = screen->findChild<BarChart*>(QStringLiteral("salesChart"))->bars();
            if (k.bars == 0) {
                QVERIFY2(!bars.empty() && bars.front().label.ends_with('h'), qPrintable(where));
            } else {
                QCOMPARE(bars.size(), k.bars);
            }
            QStringList sellers;
            for (const ElidedLabel* name :
                 screen->findChild<QWidget*>(QStringLiteral("bestSellers"))->findChildren<ElidedLabel*>())
                sellers << name->text();
            QVERIFY2(sellers.contains(QLatin1String(k.firstSeller)) &&
                         sellers.contains(QStringLiteral("Pen")) == (k.chip != 1),
                     qPrintable(where + sellers.join(u'|')));
        }
    }

    // Each chip shows its period's fees whether the section is built anew or only updated for the period:
    // the collected column follows the period, the students and what is due do not, and a payment made
    // while a period is shown is counted when going back to today.
    void theFeesFollowEachPeriodChosen() {
        CounterApp c;
        c.clock = {2025, 3, 14, 17, 0};
        DataSet& data = mutableData(c.app);
        ClassGroup& first = data.classes.put(newId(), ClassGroup("Grade 1", 1));
        ClassGroup& second = data.classes.put(newId(), ClassGroup("Grade 2", 2));
        serviceOf(c.app).touch(DocRef::of(DocRef::Kind::classes));
        c.app.commit();
        Student& amina = c.addStudent("Amina", 2000);
        Student& brian = c.addStudent("Brian");
        amina.classId = first.id;
        brian.classId = second.id;
        c.app.commit();
        const auto pay = [&](const Student& s, std::int64_t amount, const LocalTime& time) {
            AccountEntry e;
            e.id = newId();
            e.party = std::string(kPartyCustomer);
            e.partyId = s.id;
            e.partyName = s.name;
            e.amount = amount;
            e.time = time;
            data.entries.push_back(e);
            serviceOf(c.app).touch(DocRef::entriesYear(time));
            c.app.commit();
        };
        pay(brian, 300, {2025, 2, 25, 10, 0});
        pay(amina, 700, {2025, 3, 10, 10, 0});
        pay(brian, 200, {2025, 3, 13, 10, 0});
        pay(amina, 500, {2025, 3, 14, 10, 0});
        const ShownReports shown(c.app, 1200);
        ReportsScreen* screen = shown.screen;
        const auto rows = [&](const char* firstPaid, const char* secondPaid) {
            return QStringList{QStringLiteral("1"), money(firstPaid),  money("20.00"),
                               QStringLiteral("1"), money(secondPaid), money("0.00")};
        };
        const auto shows = [&](const QStringList& expected, const char* collected) {
            const QStringList texts = cardTexts(screen, "feesByClass");
            return texts.size() >= expected.size() && texts.mid(texts.size() - expected.size()) == expected &&
                   tileValues(screen, "feeTiles")[QStringLiteral("Fees collected")] == money(collected);
        };
        QVERIFY(shows(rows("5.00", "0.00"), "5.00"));
        struct Case {
            int chip;
            const char* first;
            const char* second;
            const char* collected;
        };
        const Case cases[] = {{1, "0.00", "2.00", "2.00"},   {2, "12.00", "2.00", "14.00"},
                              {3, "12.00", "5.00", "17.00"}, {4, "12.00", "2.00", "14.00"},
                              {0, "5.00", "0.00", "5.00"},   {3, "12.00", "5.00", "17.00"}};
        for (const Case& k : cases) {
            screen->findChild<QPushButton*>(QStringLiteral("range%1").arg(k.chip))->click();
            QVERIFY2(shows(rows(k.first, k.second), k.collected), qPrintable(QString::number(k.chip)));
        }
        pay(brian, 100, {2025, 3, 14, 16, 0});
        // Built anew: the section it replaces goes once the event loop runs.
        QTRY_VERIFY(shows(rows("12.00", "6.00"), "18.00"));
        screen->findChild<QPushButton*>(QStringLiteral("range0"))->click();
        QVERIFY(shows(rows("5.00", "1.00"), "6.00"));
    }

    // The margin under the gross profit has one decimal always: 0.0 with nothing sold, 60.0 for an item
    // sold at 10.00 that cost 4.00.
    // A payment method and its amount share one baseline, though the amount's isolate marks may be set in a
    // fallback font with another ascent: measured on the drawn rows ("Cash" and "Card" have no descenders,
    // nor have the amount's last digits).
    void aRowsNameAndAmountShareABaseline_data() {
        QTest::addColumn<Qt::LayoutDirection>("direction");
        QTest::newRow("left to right") << Qt::LeftToRight;
        QTest::newRow("right to left") << Qt::RightToLeft;
    }
    void aRowsNameAndAmountShareABaseline() {
        QFETCH(Qt::LayoutDirection, direction);
        CounterApp c;
        const Product& pen = c.addItem("Pen", 1000, 3, true, 400);
        c.clock = {2025, 3, 14, 9, 0};
        c.sell({{&pen, 1}});
        c.sell({{&pen, 1}}, PayMethod::card);
        const ShownReports shown(c.app, 1200, direction);
        ReportsScreen* screen = shown.screen;
        QVERIFY(waitForSummary(screen, ReportRange::today));
        const QWidget* card = screen->findChild<QWidget*>(QStringLiteral("salesPayments"));
        QVERIFY(card != nullptr);
        // The lowest row of `area` with a pixel far from the row's background.
        const auto inkBottom = [](const QImage& image, const QRect& area) {
            const int background = qGray(image.pixel(0, 0));
            for (int y = std::min(area.bottom(), image.height() - 1); y >= std::max(area.top(), 0); --y) {
                for (int x = std::max(area.left(), 0); x <= std::min(area.right(), image.width() - 1); ++x)
                    if (std::abs(qGray(image.pixel(x, y)) - background) > 96) return y;
            }
            return -1;
        };
        int rows = 0;
        for (const QWidget* value : card->findChildren<QWidget*>(QStringLiteral("rowValue"))) {
            QWidget* row = value->parentWidget();
            const ElidedLabel* name = row->findChild<ElidedLabel*>(QString(), Qt::FindDirectChildrenOnly);
            QVERIFY(name != nullptr);
            const QImage image = row->grab().toImage();
            QRect digits = value->geometry();
            digits.setLeft(digits.right() - digits.width() / 3);  // "00", whichever side the row starts
            QCOMPARE(inkBottom(image, name->geometry()), inkBottom(image, digits));
            ++rows;
        }
        QCOMPARE(rows, 2);
    }

    void theMarginHasOneDecimal_data() {
        QTest::addColumn<bool>("sold");
        QTest::addColumn<QString>("margin");
        // The figure and its sign are one left-to-right isolate, so that they keep their order in Arabic.
        QTest::newRow("nothing sold") << false << QStringLiteral("\u20660.0%\u2069 margin");
        QTest::newRow("a round margin") << true << QStringLiteral("\u206660.0%\u2069 margin");
    }
    void theMarginHasOneDecimal() {
        QFETCH(bool, sold);
        QFETCH(QString, margin);
        CounterApp c;
        const Product& pen = c.addItem("Pen", 1000, 3, true, 400);
        if (sold) c.sell({{&pen, 1}});
        const ShownReports shown(c.app, 1200);
        ReportsScreen* screen = shown.screen;
        QVERIFY(waitForSummary(screen, ReportRange::today));
        QStringList texts;
        for (StatTileView* tile : screen->findChild<StatTileGrid*>(QStringLiteral("salesTiles"))->tiles()) {
            QStringList labels;
            for (const ElidedLabel* label : tile->findChildren<ElidedLabel*>()) labels << label->text();
            if (labels.contains(QStringLiteral("Gross profit"))) texts = labels;
        }
        QVERIFY2(texts.contains(margin), qPrintable(texts.join(QLatin1Char('|'))));
    }

    // A file that cannot be written is reported as the failure it is, never as "Exported.".
    // Nothing of the page is cut off at a phone's width, in either direction; a wide window keeps the
    // drawer's buttons beside its texts.
    void fitsItsWindow_data() {
        QTest::addColumn<int>("width");
        QTest::addColumn<bool>("rightToLeft");
        QTest::addColumn<bool>("buttonsBelow");
        QTest::newRow("narrow") << 420 << false << true;
        QTest::newRow("narrow, right to left") << 420 << true << true;
        QTest::newRow("wide") << 1400 << false << false;
    }
    void fitsItsWindow() {
        QFETCH(int, width);
        QFETCH(bool, rightToLeft);
        QFETCH(bool, buttonsBelow);
        // The program's own look: its buttons are wider than the plain style's.
        const ThemeForTheTest themed;
        CounterApp c;
        openShift(c.app, 5000, "shift-1");
        QWidget window;
        window.setLayoutDirection(rightToLeft ? Qt::RightToLeft : Qt::LeftToRight);
        window.resize(width, 800);
        auto* layout = new QVBoxLayout(&window);
        layout->setContentsMargins(0, 0, 0, 0);
        auto* screen = new ReportsScreen(c.app, &window);
        layout->addWidget(screen);
        window.show();
        QVERIFY(waitForSummary(screen, ReportRange::today));
        QApplication::processEvents();

        auto* scroll = screen->findChild<QScrollArea*>();
        QVERIFY(scroll->widget()->width() <= scroll->viewport()->width());
        const QRect page = scroll->viewport()->rect();
        for (auto* button : scroll->widget()->findChildren<QPushButton*>()) {
            if (!button->isVisibleTo(scroll->widget())) continue;
            QVERIFY2(button->width() >= button->sizeHint().width(), qPrintable(button->text()));
            const QRect shown(button->mapTo(scroll->viewport(), QPoint(0, 0)), button->size());
            QVERIFY2(page.left() <= shown.left() && shown.right() <= page.right(),
                     qPrintable(button->text()));
        }
        QCOMPARE(screen->findChild<DrawerCard*>()->buttonsBelow(), buttonsBelow);
    }

    void aFailedExportIsReportedAndNotCalledExported() {
        CounterApp c;
        const ShownReports shown(c.app, 800);
        ReportsScreen* screen = shown.screen;
        QVERIFY(waitForSummary(screen, ReportRange::today));
        QVERIFY(!screen->findChild<ReportPair*>()->sideBySide());
        test::TempFolder out;
        std::filesystem::create_directories(out.path() / "taken.csv" / "inside");
        SaveTo dialogs(out.path() / "taken.csv");
        ScopedFileDialogs seam(dialogs);
        exportAs(screen, "report");
        QVERIFY(!snackText().isEmpty());
        QVERIFY(snackText() != QStringLiteral("Exported."));
        QVERIFY(SnackBar::current()->isError());
    }
};

TESSARO_UI_TEST(ReportsScreenTest);

}  // namespace tessaro::test

#include "reports_screen_test.moc"
