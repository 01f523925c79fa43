// The segmented control's choice by mouse and keyboard, and the focus rings of the rounded controls.
#include <QApplication>
#include <QCheckBox>
#include <QHBoxLayout>
#include <QSignalSpy>
#include <QStyleOptionButton>
#include <QTest>
#include <QVBoxLayout>
#include <cmath>

#include "app/shell/ui/buttons.h"
#include "app/shell/ui/chip.h"
#include "app/shell/ui/control_indicators.h"
#include "app/shell/ui/segmented_control.h"
#include "app/shell/ui/theme.h"
#include "tests/shell/ui/ui_test_registry.h"
#include "tests/shell/ui/ui_test_support.h"

namespace tessaro::test {

namespace {

QStringList threeKinds() {
    return {QStringLiteral("All"), QStringLiteral("Fee items"), QStringLiteral("Shop items")};
}

}  // namespace

class ControlsTest : public QObject {
    Q_OBJECT
  private slots:
    void init() { applyTheme(*qApp, lightTheme()); }
    void cleanup() {
        qApp->setProperty("tessaroTheme", QVariant());
        QApplication::setPalette(QPalette());
    }

    void aClickChoosesOneSegmentAndSaysSo() {
        QWidget window;
        auto* control = new SegmentedControl(threeKinds(), 0, &window);
        window.show();
        QSignalSpy chosen(control, &SegmentedControl::chosen);
        QTest::mouseClick(control->segment(2), Qt::LeftButton);
        QCOMPARE(control->current(), 2);
        QCOMPARE(chosen.count(), 1);
        QCOMPARE(chosen.at(0).at(0).toInt(), 2);
        // A click on the chosen segment keeps it chosen: there is always exactly one.
        QTest::mouseClick(control->segment(2), Qt::LeftButton);
        QCOMPARE(control->current(), 2);
        QCOMPARE(chosen.count(), 1);
        for (int i = 0; i < control->count(); ++i) QCOMPARE(control->segment(i)->isChecked(), i == 2);
        // The program's own choice is not announced.
        control->setCurrent(1);
        QCOMPARE(chosen.count(), 1);
        QVERIFY(control->segment(1)->isChecked() && !control->segment(2)->isChecked());
    }

    // The arrows move the choice the way they point on the screen, so that in right to left, where the first
    // segment stands at the right, Left goes on to the next; the ends hold.
    void theArrowKeysMoveTheChoiceAsTheyPoint_data() {
        QTest::addColumn<bool>("rightToLeft");
        QTest::addColumn<int>("start");
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("expected");
        QTest::newRow("right goes on") << false << 0 << int(Qt::Key_Right) << 1;
        QTest::newRow("left goes back") << false << 1 << int(Qt::Key_Left) << 0;
        QTest::newRow("right stops at the end") << false << 2 << int(Qt::Key_Right) << 2;
        QTest::newRow("left stops at the start") << false << 0 << int(Qt::Key_Left) << 0;
        QTest::newRow("rtl left goes on") << true << 0 << int(Qt::Key_Left) << 1;
        QTest::newRow("rtl right goes back") << true << 2 << int(Qt::Key_Right) << 1;
        QTest::newRow("rtl right stops at the start") << true << 0 << int(Qt::Key_Right) << 0;
        QTest::newRow("down goes on") << false << 0 << int(Qt::Key_Down) << 1;
        QTest::newRow("up goes back") << true << 2 << int(Qt::Key_Up) << 1;
        QTest::newRow("end") << false << 0 << int(Qt::Key_End) << 2;
        QTest::newRow("home") << true << 2 << int(Qt::Key_Home) << 0;
    }
    void theArrowKeysMoveTheChoiceAsTheyPoint() {
        QFETCH(bool, rightToLeft);
        QFETCH(int, start);
        QFETCH(int, key);
        QFETCH(int, expected);
        QWidget window;
        window.setLayoutDirection(rightToLeft ? Qt::RightToLeft : Qt::LeftToRight);
        auto* layout = new QHBoxLayout(&window);
        auto* before = new QPushButton(QStringLiteral("Before"));
        auto* control = new SegmentedControl(threeKinds(), start);
        layout->addWidget(before);
        layout->addWidget(control);
        window.show();
        QApplication::setActiveWindow(&window);
        settle();
        // In right to left the first segment stands at the right.
        const bool firstAtRight = control->segment(0)->x() > control->segment(2)->x();
        QCOMPARE(firstAtRight, rightToLeft);
        control->segment(start)->setFocus(Qt::TabFocusReason);
        QSignalSpy chosen(control, &SegmentedControl::chosen);
        QTest::keyClick(control->segment(start), static_cast<Qt::Key>(key));
        QCOMPARE(control->current(), expected);
        QCOMPARE(chosen.count(), expected == start ? 0 : 1);
        // The focus goes with the choice and stays in the row.
        QVERIFY(control->segment(expected)->hasFocus());
    }

    // The row is one stop in the Tab order: Tab from before it lands on the chosen segment and Tab from there
    // leaves the row.
    void theRowIsOneTabStopOnTheChosenSegment() {
        QWidget window;
        auto* layout = new QHBoxLayout(&window);
        auto* before = new QPushButton(QStringLiteral("Before"));
        auto* control = new SegmentedControl(threeKinds(), 1);
        auto* after = new QPushButton(QStringLiteral("After"));
        layout->addWidget(before);
        layout->addWidget(control);
        layout->addWidget(after);
        window.show();
        QApplication::setActiveWindow(&window);
        settle();
        before->setFocus(Qt::TabFocusReason);
        QTest::keyClick(before, Qt::Key_Tab);
        QVERIFY(control->segment(1)->hasFocus());
        QTest::keyClick(control->segment(1), Qt::Key_Tab);
        QVERIFY(after->hasFocus());
    }

    // Joined: no gap between segments; the outer corners are rounded and the joins square, the rounding
    // mirrored with the line in right to left.
    void theSegmentsAreJoinedWithRoundedOuterCorners_data() {
        QTest::addColumn<bool>("rightToLeft");
        QTest::newRow("ltr") << false;
        QTest::newRow("rtl") << true;
    }
    void theSegmentsAreJoinedWithRoundedOuterCorners() {
        QFETCH(bool, rightToLeft);
        QWidget window;
        window.setLayoutDirection(rightToLeft ? Qt::RightToLeft : Qt::LeftToRight);
        auto* layout = new QHBoxLayout(&window);
        auto* control = new SegmentedControl({QStringLiteral("Percent"), QStringLiteral("Amount ($)")}, 0);
        layout->addWidget(control);
        layout->addStretch(1);
        window.show();
        settle();
        QPushButton* leftmost = control->segment(rightToLeft ? 1 : 0);
        QPushButton* rightmost = control->segment(rightToLeft ? 0 : 1);
        QCOMPARE(leftmost->geometry().right() + 1, rightmost->geometry().left());
        QCOMPARE(leftmost->width(), rightmost->width());
        const QImage image = control->grab().toImage();
        const QColor page = image.pixelColor(0, 0);
        const QColor border = lightTheme().scheme.outline;
        // The outer corners' very corner pixel lies outside the rounding; the joins' top pixels are lines.
        QCOMPARE(image.pixelColor(image.width() - 1, 0), page);
        const int join = rightmost->geometry().left();
        QVERIFY2(contrastOf(image.pixelColor(join, 0), border) < 1.5,
                 qPrintable(image.pixelColor(join, 0).name()));
    }

    // A control that has the keyboard's focus is ringed along its own shape: a button's or a chip's border
    // turns into the primary colour round its corners, with nothing square drawn inside it; a check box's,
    // a switch's ring goes round the indicator, whole at the start edge in either direction and clear of the
    // label. The corners are sampled: a square ring would colour the pixel at the very corner.
    void aFocusedControlIsRingedAlongItsShape_data() {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<bool>("rightToLeft");
        QTest::addColumn<bool>("dark");
        for (const char* kind : {"button", "chip", "segment", "check box", "switch"}) {
            for (const bool rtl : {false, true}) {
                for (const bool dark : {false, true}) {
                    QTest::addRow("%s %s %s", kind, rtl ? "rtl" : "ltr", dark ? "dark" : "light")
                        << QString::fromLatin1(kind) << rtl << dark;
                }
            }
        }
    }
    void aFocusedControlIsRingedAlongItsShape() {
        QFETCH(QString, kind);
        QFETCH(bool, rightToLeft);
        QFETCH(bool, dark);
        const Theme& theme = dark ? darkTheme() : lightTheme();
        applyTheme(*qApp, theme);
        QWidget window;
        window.setLayoutDirection(rightToLeft ? Qt::RightToLeft : Qt::LeftToRight);
        auto* layout = new QVBoxLayout(&window);
        layout->setContentsMargins(0, 0, 0, 0);
        QWidget* control = nullptr;
        QWidget* focused = nullptr;
        if (kind == QLatin1String("button")) {
            control = focused = makeOutlinedButton(QStringLiteral("Export"));
        } else if (kind == QLatin1String("chip")) {
            control = focused = new Chip(QStringLiteral("Uniforms"));
        } else if (kind == QLatin1String("segment")) {
            auto* segments = new SegmentedControl({QStringLiteral("Take out"), QStringLiteral("Put in")}, 0);
            control = segments;
            focused = segments->segment(0);
        } else {
            auto* box = new QCheckBox(QStringLiteral("Track stock"));
            if (kind == QLatin1String("switch")) makeSwitch(box);
            control = focused = box;
        }
        auto* row = new QHBoxLayout;
        row->setContentsMargins(0, 0, 0, 0);
        row->addWidget(control);
        row->addStretch(1);
        layout->addLayout(row);
        layout->addStretch(1);
        window.resize(300, 120);
        window.show();
        QApplication::setActiveWindow(&window);
        settle();
        const QImage before = control->grab().toImage();
        window.setAttribute(Qt::WA_KeyboardFocusChange);
        focused->setFocus(Qt::TabFocusReason);
        settle();
        const QImage image = control->grab().toImage();
        const QColor ring = theme.scheme.primary;
        auto isRing = [&](QPoint p) { return contrastOf(image.pixelColor(p), ring) < 1.3; };
        auto ringedAcross = [&](int y, int from, int to) {
            for (int x = from; x <= to; ++x)
                if (isRing({x, y})) return true;
            return false;
        };
        auto ringedDown = [&](int x, int from, int to) {
            for (int y = from; y <= to; ++y)
                if (isRing({x, y})) return true;
            return false;
        };
        if (qobject_cast<QCheckBox*>(focused) == nullptr) {
            // The ring is the border: at the middle of every side, not at the very corners of a rounded end.
            // The segment focused is the first one, the start of the row, rounded at the start only.
            const QRect b = focused == control ? control->rect() : focused->geometry();
            const QPoint mid = b.center();
            QVERIFY(ringedAcross(mid.y(), b.left(), b.left() + 2));
            QVERIFY(ringedAcross(mid.y(), b.right() - 2, b.right()));
            QVERIFY(ringedDown(mid.x(), b.top(), b.top() + 2));
            QVERIFY(ringedDown(mid.x(), b.bottom() - 2, b.bottom()));
            QVERIFY(!isRing(rightToLeft ? b.topRight() : b.topLeft()));
            // Nothing of the ring's colour inside the border, beside the label: Fusion's square focus frame.
            const int insideX = rightToLeft ? b.right() - 6 : b.left() + 6;
            QVERIFY2(!ringedDown(insideX, b.top() + 4, b.bottom() - 4), "a square frame inside the button");
            return;
        }
        auto* box = qobject_cast<QCheckBox*>(focused);
        QStyleOptionButton option;
        option.initFrom(box);
        const QRect indicator = box->style()->subElementRect(QStyle::SE_CheckBoxIndicator, &option, box);
        const QRect contents = box->style()->subElementRect(QStyle::SE_CheckBoxContents, &option, box);
        // The indicator is drawn where the style says it is (the picture changed there only by the ring).
        QVERIFY(box->rect().contains(indicator.adjusted(-4, -4, 4, 4)));
        const int y = indicator.center().y();
        const int x = indicator.center().x();
        // Whole on all four sides, the start side included, outside the indicator.
        QVERIFY(ringedAcross(y, indicator.left() - 5, indicator.left() - 1));
        QVERIFY(ringedAcross(y, indicator.right() + 1, indicator.right() + 5));
        QVERIFY(ringedDown(x, indicator.top() - 5, indicator.top() - 1));
        QVERIFY(ringedDown(x, indicator.bottom() + 1, indicator.bottom() + 5));
        // Rounded: the ring's own corner square stays the surface.
        QVERIFY(!isRing(indicator.topLeft() - QPoint(4, 4)));
        QVERIFY(!isRing(indicator.bottomRight() + QPoint(4, 4)));
        QVERIFY(!isRing(rightToLeft ? indicator.topRight() + QPoint(4, -4)
                                    : indicator.bottomLeft() + QPoint(-4, 4)));
        // The box is drawn where the style places it, inside the ring: its outline at its start column.
        const QColor outline = theme.scheme.onSurfaceVariant;
        const int boxStart = rightToLeft ? indicator.right() - 1 : indicator.left() + 1;
        QVERIFY2(contrastOf(image.pixelColor(boxStart, y), outline) < 1.3,
                 qPrintable(image.pixelColor(boxStart, y).name()));
        // Clear of the label: only the surface between the ring and the label's room.
        const QColor surface = image.pixelColor(rightToLeft ? box->width() - 1 : 0, 0);
        for (int step = 6; step <= 9; ++step) {
            const int gapX = rightToLeft ? indicator.left() - step : indicator.right() + step;
            for (int gapY = 0; gapY < box->height(); ++gapY) QCOMPARE(image.pixelColor(gapX, gapY), surface);
        }
        // The label stands where it stood before the focus.
        const int ringEnd = rightToLeft ? indicator.left() - 5 : indicator.right() + 5;
        QVERIFY(rightToLeft ? contents.right() < ringEnd : contents.left() > ringEnd);
        QCOMPARE(image.copy(contents), before.copy(contents));
    }

  private:
    static double contrastOf(const QColor& a, const QColor& b) {
        auto lum = [](const QColor& c) {
            auto f = [](double v) { return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); };
            return 0.2126 * f(c.redF()) + 0.7152 * f(c.greenF()) + 0.0722 * f(c.blueF());
        };
        const double la = lum(a);
        const double lb = lum(b);
        return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
    }
};

TESSARO_UI_TEST(ControlsTest);

}  // namespace tessaro::test

#include "controls_test.moc"
