// The small views: fields, tiles, the flow layout, labels, the chart and the header.
#include <QAbstractButton>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>

#include "app/shell/ui/app_header.h"
#include "app/shell/ui/bar_chart.h"
#include "app/shell/ui/busy_indicator.h"
#include "app/shell/ui/elided_label.h"
#include "app/shell/ui/fitted_label.h"
#include "app/shell/ui/flow_layout.h"
#include "app/shell/ui/info_banner.h"
#include "app/shell/ui/layout_rows.h"
#include "app/shell/ui/loading_page.h"
#include "app/shell/ui/money_field.h"
#include "app/shell/ui/stat_tile_grid.h"
#include "tests/shell/ui/ui_test_registry.h"

namespace tessaro::test {

class ViewsTest : public QObject {
    Q_OBJECT
  private slots:
    // Rows emptied from inside a row's own button: nothing is deleted under the press, everything is hidden
    // at once and gone after it, nested rows too.
    void rowsClearedFromTheirOwnButtonGoAfterThePress() {
        QWidget list;
        auto* rows = new QVBoxLayout(&list);
        auto* button = new QPushButton(QStringLiteral("Delete"));
        rows->addWidget(button);
        auto* nested = new QHBoxLayout;
        auto* label = new QLabel(QStringLiteral("nested"));
        nested->addWidget(label);
        rows->addLayout(nested);
        rows->addStretch(1);
        list.show();
        const QPointer<QPushButton> pressed(button);
        const QPointer<QLabel> inner(label);
        bool hiddenDuringPress = false;
        QObject::connect(button, &QPushButton::clicked, &list, [&] {
            clearRowsLater(rows);
            hiddenDuringPress = pressed != nullptr && !pressed->isVisible() && !inner->isVisible();
        });
        button->click();
        QVERIFY(hiddenDuringPress);
        QCOMPARE(rows->count(), 0);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(pressed == nullptr);
        QVERIFY(inner == nullptr);
    }

    void moneyFieldPutsTheSymbolBeforeOrAfter_data() {
        QTest::addColumn<QString>("symbol");
        QTest::addColumn<bool>("after");
        QTest::addColumn<QString>("prefix");
        QTest::addColumn<QString>("suffix");
        QTest::newRow("dollar before") << "$" << false << "$ "
                                       << "";
        QTest::newRow("krona after") << "kr" << true << ""
                                     << " kr";
        QTest::newRow("multi-byte before") << "₹" << false << "₹ "
                                           << "";
        QTest::newRow("no symbol") << "" << false << ""
                                   << "";
    }
    void moneyFieldPutsTheSymbolBeforeOrAfter() {
        QFETCH(QString, symbol);
        QFETCH(bool, after);
        QFETCH(QString, prefix);
        QFETCH(QString, suffix);
        Currency currency;
        currency.symbol = symbol.toStdString();
        currency.symbolAfter = after;
        MoneyField field(currency, QStringLiteral("Amount"));
        QCOMPARE(field.prefix(), prefix);
        QCOMPARE(field.suffix(), suffix);
        QCOMPARE(field.lineEdit()->text(), QString());
    }

    void moneyFieldReportsChangesAndEnterAndFloatsItsLabel() {
        MoneyField field(kDefaultCurrency, QStringLiteral("Amount"));
        field.setHint(QStringLiteral("0.00"));
        field.show();
        QVERIFY(!field.isLabelFloating());
        QCOMPARE(field.lineEdit()->placeholderText(), QStringLiteral("Amount"));
        QSignalSpy changed(&field, &MoneyField::changed);
        QSignalSpy submitted(&field, &MoneyField::submitted);
        QTest::keyClicks(field.lineEdit(), QStringLiteral("12.5"));
        QCOMPARE(changed.count(), 4);
        QVERIFY(field.isLabelFloating());
        QCOMPARE(field.lineEdit()->placeholderText(), QStringLiteral("0.00"));
        QTest::keyClick(field.lineEdit(), Qt::Key_Return);
        QCOMPARE(submitted.count(), 1);
        QCOMPARE(submitted.first().first().toString(), QStringLiteral("12.5"));
    }

    void clearTextFieldEmptiesAndMovesTheCursorToTheStart() {
        QLineEdit edit(QStringLiteral("1,234.50"));
        edit.setCursorPosition(5);
        clearTextField(edit);
        QCOMPARE(edit.text(), QString());
        QCOMPARE(edit.cursorPosition(), 0);
    }

    void statTileColumnsFollowWidthAndCount_data() {
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("count");
        QTest::addColumn<int>("columns");
        QTest::newRow("6 tiles at 1000") << 1000 << 6 << 3;
        QTest::newRow("8 tiles at 1000") << 1000 << 8 << 4;
        QTest::newRow("4 tiles at 701") << 701 << 4 << 4;
        QTest::newRow("8 tiles at 700") << 700 << 8 << 2;
        QTest::newRow("3 tiles at 320") << 320 << 3 << 2;
    }
    void statTileColumnsFollowWidthAndCount() {
        QFETCH(int, width);
        QFETCH(int, count);
        QFETCH(int, columns);
        QList<StatTile> tiles;
        for (int i = 0; i < count; ++i)
            tiles.append({QStringLiteral("Sales"), QStringLiteral("$1,234.00"), {}, {}});
        StatTileGrid grid(tiles);
        grid.resize(width, grid.heightForWidth(width));
        grid.show();
        QCOMPARE(grid.columns(), columns);
        const int tileWidth = (width - 8 * (columns - 1)) / columns;
        QCOMPARE(grid.tiles().first()->width(), tileWidth);
        if (count > columns) {
            // The next line starts 8 below the first.
            const QWidget* below = grid.tiles().at(columns);
            QCOMPARE(below->y(), grid.tiles().first()->geometry().bottom() + 1 + 8);
            QCOMPARE(below->x(), 0);
        }
    }

    void statTilesRunFromTheRightInARightToLeftLayout() {
        StatTileGrid grid({{QStringLiteral("Sales"), QStringLiteral("1"), {}, {}},
                           {QStringLiteral("Refunds"), QStringLiteral("2"), {}, {}}});
        grid.setLayoutDirection(Qt::RightToLeft);
        grid.resize(600, grid.heightForWidth(600));
        grid.show();
        QCOMPARE(grid.tiles().at(0)->geometry().right(), 599);
        QCOMPARE(grid.tiles().at(1)->x(), 0);
    }

    void tileValueShrinksToFitItsWidth() {
        FittedLabel label(QStringLiteral("$123,456,789,012.00"));
        label.setFont(QFont(label.font().family(), 16));
        label.resize(label.sizeHint());
        QCOMPARE(label.scale(), 1.0);
        label.resize(label.sizeHint().width() / 2, label.height());
        QVERIFY(label.scale() < 0.55);
        QVERIFY(label.scale() > 0.45);
    }

    void flowLayoutWrapsAndFollowsTheLayoutDirection() {
        QWidget host;
        auto* flow = new FlowLayout(&host, 8, 8);
        for (int i = 0; i < 3; ++i) {
            auto* item = new QWidget;
            item->setFixedSize(100, 30);
            flow->addWidget(item);
        }
        QCOMPARE(flow->heightForWidth(400), 30);
        QCOMPARE(flow->heightForWidth(250), 30 + 8 + 30);
        host.resize(250, 68);
        flow->setGeometry(host.rect());
        QCOMPARE(flow->itemAt(0)->geometry().topLeft(), QPoint(0, 0));
        QCOMPARE(flow->itemAt(1)->geometry().topLeft(), QPoint(108, 0));
        QCOMPARE(flow->itemAt(2)->geometry().topLeft(), QPoint(0, 38));
        host.setLayoutDirection(Qt::RightToLeft);
        flow->setGeometry(host.rect());
        QCOMPARE(flow->itemAt(0)->geometry().right(), 249);
        flow->setLineAlignment(Qt::AlignTrailing);
        host.setLayoutDirection(Qt::LeftToRight);
        flow->setGeometry(host.rect());
        QCOMPARE(flow->itemAt(2)->geometry().right(), 249);
    }

    void elidedLabelCutsTheLastAllowedLine() {
        ElidedLabel label(QStringLiteral("Grade seven mathematics and science with practical work"), 2);
        const int width = QFontMetrics(label.font()).horizontalAdvance(QStringLiteral("Grade seven math"));
        const QStringList lines = label.shownText(width).split(QLatin1Char('\n'));
        QCOMPARE(lines.size(), 2);
        QVERIFY(lines.last().endsWith(QChar(0x2026)));
        QCOMPARE(label.heightForWidth(width), 2 * QFontMetrics(label.font()).lineSpacing());
        QCOMPARE(label.shownText(5000), label.text());
    }

    // The lines a label remembers per width are forgotten when its text or font changes.
    void elidedLabelFollowsItsTextAndFont() {
        for (const int lines : {1, 2}) {
            ElidedLabel label(QStringLiteral("Fees"), lines);
            const int width =
                QFontMetrics(label.font()).horizontalAdvance(QStringLiteral("Fees due now")) + 4;
            QCOMPARE(label.shownText(width), QStringLiteral("Fees"));
            label.setText(QStringLiteral("Fees due now"));
            QCOMPARE(label.shownText(width), QStringLiteral("Fees due now"));
            if (lines == 1) {
                // One line drops the spacing a layout would break at.
                label.setText(QStringLiteral("  Fees   due now  "));
                QCOMPARE(label.shownText(width), QStringLiteral("Fees due now"));
            }
            QFont larger = label.font();
            larger.setPixelSize(QFontInfo(label.font()).pixelSize() * 2);
            label.setFont(larger);
            const QString shown = label.shownText(width);
            QVERIFY2(shown != QStringLiteral("Fees due now"), qPrintable(shown));
            QCOMPARE(label.heightForWidth(width) > QFontMetrics(label.font()).lineSpacing(), lines == 2);
            label.setText(QStringLiteral("   "));
            QCOMPARE(label.shownText(width), QString());
        }
    }

    void barChartTooltipsAndOrder() {
        std::array<std::int64_t, 24> totals{};
        totals[10] = 123456;
        BarChart* chart = BarChart::hourly(totals, kDefaultCurrency);
        chart->resize(520, 170);
        QCOMPARE(chart->bars().size(), std::size_t{13});
        QCOMPARE(chart->height(), 170);
        QCOMPARE(chart->tooltipOf(2), QStringLiteral("10h: \u2066$1,234.56\u2069"));
        QCOMPARE(chart->barColumn(0).left(), 0);
        chart->setLayoutDirection(Qt::RightToLeft);
        QCOMPARE(chart->barColumn(0).right(), 519);
        delete chart;
    }

    void headerAndLoadingPageShowTheProductName() {
        LoadingPage page;
        QCOMPARE(page.header()->title(), QStringLiteral("Tessaro"));
        QVERIFY(page.findChild<BusyIndicator*>() != nullptr);
        // Nothing to press while loading.
        QVERIFY(page.findChildren<QAbstractButton*>().isEmpty());
    }

    void dataLabelsShowMarkupAsText() {
        InfoBanner banner(QStringLiteral("<b>not bold</b>"));
        QCOMPARE(banner.message(), QStringLiteral("<b>not bold</b>"));
        for (const QLabel* label : banner.findChildren<QLabel*>())
            QCOMPARE(label->textFormat(), Qt::PlainText);
    }
};

TESSARO_UI_TEST(ViewsTest);

}  // namespace tessaro::test

#include "views_test.moc"
