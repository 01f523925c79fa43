// The small views: fields, tiles, the flow layout, labels, the chart and the header.
#include <QAbstractButton>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>

#include "app/shell/ui/app_header.h"
#include "app/shell/ui/bar_chart.h"
#include "app/shell/ui/busy_indicator.h"
#include "app/shell/ui/elided_label.h"
#include "app/shell/ui/fitted_label.h"
#include "app/shell/ui/flow_layout.h"
#include "app/shell/ui/form_widgets.h"
#include "app/shell/ui/info_banner.h"
#include "app/shell/ui/layout_rows.h"
#include "app/shell/ui/loading_page.h"
#include "app/shell/ui/money_field.h"
#include "app/shell/ui/navigation_bar.h"
#include "app/shell/ui/row_menu.h"
#include "app/shell/ui/stat_tile_grid.h"
#include "app/shell/ui/theme.h"
#include "tests/shell/ui/ui_test_registry.h"

namespace tessaro::test {

// Builds small widgets in code, drives them with clicks, keys and resizes, and compares their
// geometry, texts and signals with exact values. Qt Test runs each private slot as a test, and a
// slot ending in _data fills the table from which the slot of the same name fetches one row per
// run. The class has no fields, so a test creates what it needs and leaves no widget for the next.
// Sizes and directions are set before positions are read. Qt's right() and bottom() name the last
// pixel inside a rectangle, hence expected edges such as 599 for a width of 600.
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
        // A QPointer turns null when its object is deleted, so both widgets can still be asked
        // about after clearRowsLater has run, where a plain pointer would dangle.
        const QPointer<QPushButton> pressed(button);
        const QPointer<QLabel> inner(label);
        bool hiddenDuringPress = false;
        // This handler runs inside click(), while the button is still on the call stack. Deleting
        // the button here would pull it away under its own signal, so at this point it has to
        // exist and be hidden only.
        QObject::connect(button, &QPushButton::clicked, &list, [&] {
            clearRowsLater(rows);
            hiddenDuringPress = pressed != nullptr && !pressed->isVisible() && !inner->isVisible();
        });
        button->click();
        QVERIFY(hiddenDuringPress);
        QCOMPARE(rows->count(), 0);
        // No event loop runs between the click and the checks, so the postponed deletions are
        // still queued. They are delivered by hand here; without this call both pointers would
        // still be set.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(pressed == nullptr);
        QVERIFY(inner == nullptr);
    }

    // The space between symbol and amount belongs to the prefix or suffix, on the side facing the
    // number: "$ " before, " kr" after. An empty symbol has to give two empty strings, not a lone
    // space.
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
        // The currency keeps its symbol as UTF-8 bytes, in which the rupee sign takes three. That
        // row would show it if the field cut or widened the symbol byte by byte.
        currency.symbol = symbol.toStdString();
        currency.symbolAfter = after;
        MoneyField field(currency, QStringLiteral("Amount"));
        QCOMPARE(field.prefix(), prefix);
        QCOMPARE(field.suffix(), suffix);
        QCOMPARE(field.lineEdit()->text(), QString());
    }

    void moneyFieldReportsChangesAndEnterAndFloatsItsLabel() {
        // An empty field that has not been typed in uses its label as the placeholder. Once there
        // is text, the label floats and the placeholder becomes the hint, so the same property is
        // read before and after the typing.
        MoneyField field(kDefaultCurrency, QStringLiteral("Amount"));
        field.setHint(QStringLiteral("0.00"));
        field.show();
        QVERIFY(!field.isLabelFloating());
        QCOMPARE(field.lineEdit()->placeholderText(), QStringLiteral("Amount"));
        QSignalSpy changed(&field, &MoneyField::changed);
        QSignalSpy submitted(&field, &MoneyField::submitted);
        QTest::keyClicks(field.lineEdit(), QStringLiteral("12.5"));
        // One signal per key: "1", "2", "." and "5" make four.
        QCOMPARE(changed.count(), 4);
        QVERIFY(field.isLabelFloating());
        QCOMPARE(field.lineEdit()->placeholderText(), QStringLiteral("0.00"));
        QTest::keyClick(field.lineEdit(), Qt::Key_Return);
        QCOMPARE(submitted.count(), 1);
        // The signal carries the text as typed, without the currency symbol.
        QCOMPARE(submitted.first().first().toString(), QStringLiteral("12.5"));
    }

    void clearTextFieldEmptiesAndMovesTheCursorToTheStart() {
        QLineEdit edit(QStringLiteral("1,234.50"));
        // The cursor starts in the middle of the text, so that position 0 afterwards is a result
        // of the clearing and not the place where it already stood.
        edit.setCursorPosition(5);
        clearTextField(edit);
        QCOMPARE(edit.text(), QString());
        QCOMPARE(edit.cursorPosition(), 0);
    }

    // The rows on either side of 700 fix the limit: 701 still gives four tiles one line, while 700
    // falls to two columns. At 1000 the count decides, as six tiles make two full lines of three
    // and eight make two full lines of four.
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
        // The gaps of 8 come off before the width is shared out, and the division drops the
        // remainder. Six tiles at 1000 give (1000 - 16) / 3 = 328, and four at 701 give (701 - 24)
        // / 4 = 169, with one pixel left over.
        const int tileWidth = (width - 8 * (columns - 1)) / columns;
        QCOMPARE(grid.tiles().first()->width(), tileWidth);
        if (count > columns) {
            // The next line starts 8 below the first.
            const QWidget* below = grid.tiles().at(columns);
            // The 1 steps from the last pixel row of the first tile to the row after it, and the 8
            // is the gap between lines.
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
        // Two columns at 600 are (600 - 8) / 2 = 296 wide each. Right to left, the first tile
        // takes pixels 304 to 599 and the second starts at 0.
        QCOMPARE(grid.tiles().at(0)->geometry().right(), 599);
        QCOMPARE(grid.tiles().at(1)->x(), 0);
    }

    void tileValueShrinksToFitItsWidth() {
        FittedLabel label(QStringLiteral("$123,456,789,012.00"));
        label.setFont(QFont(label.font().family(), 16));
        // At exactly the size it asks for, the label has no reason to shrink, which gives the
        // scale of 1 that the halved width is measured against.
        label.resize(label.sizeHint());
        QCOMPARE(label.scale(), 1.0);
        // Half the width should give about half the scale. The checks leave 0.05 on both sides,
        // since glyph widths do not shrink in exact proportion to the font size.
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
        // Three items of 100 with two gaps of 8 need 316, so they share one line at 400. At 250
        // two of them fit in 208 and the third wraps, which makes the height 30 + 8 + 30 = 68.
        QCOMPARE(flow->heightForWidth(400), 30);
        QCOMPARE(flow->heightForWidth(250), 30 + 8 + 30);
        host.resize(250, 68);
        flow->setGeometry(host.rect());
        QCOMPARE(flow->itemAt(0)->geometry().topLeft(), QPoint(0, 0));
        // The second item starts after the first and one gap, 100 + 8 = 108, and the wrapped one
        // starts at 30 + 8 = 38.
        QCOMPARE(flow->itemAt(1)->geometry().topLeft(), QPoint(108, 0));
        QCOMPARE(flow->itemAt(2)->geometry().topLeft(), QPoint(0, 38));
        // The geometry is set again after each change of direction or alignment, so that the
        // positions read next come from a new pass over the items.
        host.setLayoutDirection(Qt::RightToLeft);
        flow->setGeometry(host.rect());
        QCOMPARE(flow->itemAt(0)->geometry().right(), 249);
        // Trailing means the line's end, which is the right edge once the direction is left to
        // right again. The third item stands alone on its line, so its last pixel has to be 249.
        flow->setLineAlignment(Qt::AlignTrailing);
        host.setLayoutDirection(Qt::LeftToRight);
        flow->setGeometry(host.rect());
        QCOMPARE(flow->itemAt(2)->geometry().right(), 249);
    }

    // Two buttons share a line while both fit at their natural widths and stand one above the other when
    // not, never squeezed below their texts; the row asks only for the stacked width as its minimum.
    void aPairStacksWhenItsButtonsNoLongerFitSideBySide_data() {
        QTest::addColumn<int>("width");
        QTest::addColumn<bool>("stacked");
        QTest::newRow("wide") << 600 << false;
        QTest::newRow("narrow") << 300 << true;
    }
    void aPairStacksWhenItsButtonsNoLongerFitSideBySide() {
        QFETCH(int, width);
        QFETCH(bool, stacked);
        QWidget page;
        auto* column = new QVBoxLayout(&page);
        column->setContentsMargins(0, 0, 0, 0);
        auto* first = new QPushButton(QStringLiteral("Date of birth: 12 September 2016"));
        auto* second = new QPushButton(QStringLiteral("Admitted: 14 March 2025"));
        QWidget* pair = sideBySideOrStacked(first, second);
        column->addWidget(pair);
        column->addStretch(1);
        // A minimum as wide as both buttons together would keep the page from ever getting narrow
        // enough to stack them.
        QVERIFY(pair->minimumSizeHint().width() < first->sizeHint().width() + second->sizeHint().width());
        page.resize(width, 400);
        page.show();
        // The new arrangement may come only with later events, so this check repeats until it
        // holds or times out. The plain checks after it rely on that wait.
        QTRY_COMPARE(second->y() > first->y(), stacked);
        // Stacked buttons share their left edge, while buttons side by side cannot. Comparing with
        // the flag covers both rows of the table.
        QCOMPARE(second->x() == first->x(), stacked);
        QVERIFY2(first->width() >= first->sizeHint().width(), "the first is not squeezed");
        QVERIFY2(second->width() >= second->sizeHint().width(), "the second is not squeezed");
        // Back the other way when there is room again.
        page.resize(stacked ? 600 : 300, 400);
        QTRY_COMPARE(second->y() > first->y(), !stacked);
    }

    // A row's menu opens towards the line's end from where it was asked for, and turns back or up where the
    // window has no room, never past the window's edge.
    void aRowMenuStaysInsideTheWindow_data() {
        QTest::addColumn<QPoint>("at");
        QTest::addColumn<bool>("rightToLeft");
        QTest::addColumn<QPoint>("expected");
        // A 100x60 menu in the window (100,100)-(499,399).
        QTest::newRow("room everywhere") << QPoint(200, 200) << false << QPoint(200, 200);
        // Right to left, the menu's last pixel lies on the point asked for: 200 - 100 + 1 = 101.
        QTest::newRow("room everywhere, right to left") << QPoint(200, 200) << true << QPoint(101, 200);
        // Opening forward would cover 480 to 579, past the window's last pixel 499. Turned back,
        // the menu ends at the point: 480 - 99 = 381.
        QTest::newRow("at the end edge: turned back") << QPoint(480, 200) << false << QPoint(381, 200);
        QTest::newRow("at the start edge, right to left: turned")
            << QPoint(120, 200) << true << QPoint(120, 200);
        // The same rule applies downwards: 390 + 59 = 449 is past 399, so the menu ends at the
        // point instead, 390 - 59 = 331.
        QTest::newRow("at the bottom: upwards") << QPoint(200, 390) << false << QPoint(200, 331);
        QTest::newRow("a corner") << QPoint(495, 395) << false << QPoint(396, 336);
        // Turning back from 600 gives 501, still outside, so the position is held to the last one
        // that fits, 500 - 100 = 400. The height of 50 lies above the window and is raised to 100.
        QTest::newRow("outside the window: brought in") << QPoint(600, 50) << false << QPoint(400, 100);
    }
    void aRowMenuStaysInsideTheWindow() {
        QFETCH(QPoint, at);
        QFETCH(bool, rightToLeft);
        QFETCH(QPoint, expected);
        QCOMPARE(menuPositionWithin(QRect(100, 100, 400, 300), QSize(100, 60), at, rightToLeft), expected);
    }

    // Shown from a row at the window's bottom-right corner, the menu opens inside the window, not where the
    // screen alone would still have room.
    void aRowMenuShownAtTheWindowsCornerOpensInsideIt() {
        QWidget window;
        window.resize(360, 240);
        window.move(40, 40);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QMenu menu;
        for (const char* text : {"Collect fee", "Add fees", "Copy fee reminder", "Edit", "Delete"})
            menu.addAction(QString::fromLatin1(text));
        QRect shown;
        // The timer is set before the menu opens, so that it fires while the menu is up. It notes
        // the geometry and closes the menu, which lets execRowMenu return; shown is filled by
        // then.
        QTimer::singleShot(0, &menu, [&] {
            shown = menu.geometry();
            menu.close();
        });
        const QRect area(window.mapToGlobal(QPoint(0, 0)), window.size());
        // Only four pixels are left to the right and below this point, so a menu that opened
        // forward would leave the window even on a large screen.
        execRowMenu(menu, &window, area.bottomRight() - QPoint(4, 4));
        QVERIFY2(area.contains(shown), qPrintable(QStringLiteral("menu at %1,%2 %3x%4")
                                                      .arg(shown.x())
                                                      .arg(shown.y())
                                                      .arg(shown.width())
                                                      .arg(shown.height())));
    }

    // The selected destination's icon is the filled glyph; the others are the same glyph's outline, still
    // drawn, but with far less ink inside the same square.
    void theSelectedDestinationsIconIsFilledTheOthersOutlined() {
        // The ink inside the icon's square: each pixel counted by how far it has gone from the ground towards
        // the glyph's colour.
        const auto ink = [](bool selected) {
            const ColorScheme& scheme = currentTheme(nullptr).scheme;
            NavButton button(Icon::Wallet, QStringLiteral("Fees"));
            button.resize(button.sizeHint());
            button.setSelected(selected);
            const QImage image = button.grab().toImage();
            // The square is 24 by 24 around the point at half the width and y 22, so it covers
            // rows 10 to 33.
            const QRect square(image.width() / 2 - 12, 6 + 16 - 12, 24, 24);
            // The ground is read from the picture, 24 pixels left of the centre and so outside the
            // square. Whatever the button paints behind the icon in either state therefore counts
            // as no ink.
            const int ground = qGray(image.pixelColor(image.width() / 2 - 24, 6 + 16).rgb());
            const int glyph = qGray((selected ? scheme.onSecondaryContainer : scheme.onSurfaceVariant).rgb());
            double sum = 0;
            for (int y = square.top(); y <= square.bottom(); ++y) {
                for (int x = square.left(); x <= square.right(); ++x) {
                    const int gray = qGray(image.pixel(x, y));
                    // With a ground of 240 and a glyph of 40, a pixel of 140 counts (140 - 240) /
                    // (40 - 240) = 0.5. Both differences carry the same sign, so a light glyph on
                    // a dark ground works too. The clamp keeps a stray shade from counting below 0
                    // or above 1.
                    sum += std::clamp(double(gray - ground) / double(glyph - ground), 0.0, 1.0);
                }
            }
            return static_cast<int>(sum);
        };
        const int outlined = ink(false);
        const int filled = ink(true);
        // The lower limit shows that the outline is drawn at all; an empty icon would otherwise
        // pass the comparison that follows with ease.
        QVERIFY2(outlined > 20, qPrintable(QStringLiteral("outline ink %1").arg(outlined)));
        // Half as much ink again is asked for: an outline of 100 needs a filled glyph above 150.
        QVERIFY2(filled > outlined * 3 / 2,
                 qPrintable(QStringLiteral("filled ink %1, outline ink %2").arg(filled).arg(outlined)));
    }

    void elidedLabelCutsTheLastAllowedLine() {
        ElidedLabel label(QStringLiteral("Grade seven mathematics and science with practical work"), 2);
        // The width is measured in the label's own font, so the text overflows two lines whichever
        // font the machine provides.
        const int width = QFontMetrics(label.font()).horizontalAdvance(QStringLiteral("Grade seven math"));
        const QStringList lines = label.shownText(width).split(QLatin1Char('\n'));
        QCOMPARE(lines.size(), 2);
        QVERIFY(lines.last().endsWith(QChar(0x2026)));
        QCOMPARE(label.heightForWidth(width), 2 * QFontMetrics(label.font()).lineSpacing());
        // With room to spare the text comes back whole, without a line break or an ellipsis.
        QCOMPARE(label.shownText(5000), label.text());
    }

    // The lines a label remembers per width are forgotten when its text or font changes.
    void elidedLabelFollowsItsTextAndFont() {
        // Labels of one line and of more lines are both tried, as they treat spaces and overflow
        // differently.
        for (const int lines : {1, 2}) {
            ElidedLabel label(QStringLiteral("Fees"), lines);
            const int width =
                QFontMetrics(label.font()).horizontalAdvance(QStringLiteral("Fees due now")) + 4;
            // This first call makes the label work out its lines for this width. The later calls
            // use the same width on purpose, so lines kept from an earlier text or font would show
            // up as a wrong answer.
            QCOMPARE(label.shownText(width), QStringLiteral("Fees"));
            label.setText(QStringLiteral("Fees due now"));
            QCOMPARE(label.shownText(width), QStringLiteral("Fees due now"));
            if (lines == 1) {
                // One line drops the spacing a layout would break at.
                label.setText(QStringLiteral("  Fees   due now  "));
                QCOMPARE(label.shownText(width), QStringLiteral("Fees due now"));
            }
            QFont larger = label.font();
            // Twice the size makes the text too wide for the width measured before. The one-line
            // label has to cut it, while the other may go on to a second line, so only that one
            // grows taller than a single line.
            larger.setPixelSize(QFontInfo(label.font()).pixelSize() * 2);
            label.setFont(larger);
            const QString shown = label.shownText(width);
            QVERIFY2(shown != QStringLiteral("Fees due now"), qPrintable(shown));
            QCOMPARE(label.heightForWidth(width) > QFontMetrics(label.font()).lineSpacing(), lines == 2);
            // A text of nothing but spaces shows as empty, with no ellipsis or blank line.
            label.setText(QStringLiteral("   "));
            QCOMPARE(label.shownText(width), QString());
        }
    }

    void barChartTooltipsAndOrder() {
        std::array<std::int64_t, 24> totals{};
        // Only hour 10 has a total, in the currency's smallest unit: 123456 reads as $1,234.56.
        // The chart makes 13 bars out of the 24 hours, and hour 10 is found at index 2.
        totals[10] = 123456;
        BarChart* chart = BarChart::hourly(totals, kDefaultCurrency);
        chart->resize(520, 170);
        QCOMPARE(chart->bars().size(), std::size_t{13});
        QCOMPARE(chart->height(), 170);
        // The amount stands between U+2066 and U+2069, the Unicode marks that isolate
        // left-to-right text, so that its sign and digits keep their order inside a right-to-left
        // tooltip.
        QCOMPARE(chart->tooltipOf(2), QStringLiteral("10h: \u2066$1,234.56\u2069"));
        QCOMPARE(chart->barColumn(0).left(), 0);
        chart->setLayoutDirection(Qt::RightToLeft);
        // Mirrored, the first bar ends at the chart's last pixel, 520 - 1 = 519.
        QCOMPARE(chart->barColumn(0).right(), 519);
        // The chart was made without a parent that would delete it, so the test does.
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
        // Qt labels guess the format by default and would draw this message in bold. Each label in
        // the banner therefore has to be set to plain text, not only the one with the message.
        for (const QLabel* label : banner.findChildren<QLabel*>())
            QCOMPARE(label->textFormat(), Qt::PlainText);
    }
};

TESSARO_UI_TEST(ViewsTest);

}  // namespace tessaro::test

#include "views_test.moc"
