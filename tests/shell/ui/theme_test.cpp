// Themes, their status colours and the live switch between light and dark.
#include <QApplication>
#include <QCheckBox>
#include <QDBusVariant>
#include <QFontDatabase>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalSpy>
#include <QStyleOptionSlider>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QVBoxLayout>

#include "app/shell/ui/app_colors.h"
#include "app/shell/ui/color_scheme_source.h"
#include "app/shell/ui/control_indicators.h"
#include "app/shell/ui/fonts.h"
#include "app/shell/ui/info_banner.h"
#include "app/shell/ui/theme.h"
#include "app/shell/ui/theme_controller.h"
#include "tests/shell/ui/fake_color_scheme.h"
#include "tests/shell/ui/ui_test_registry.h"

namespace tessaro::test {

// The applied theme lives in the application object, shared by all tests of the process. Tests
// that call applyTheme() therefore clear the "tessaroTheme" property, reset the palette, or both,
// and those with a live colour scheme switch it to light before they end.
class ThemeTest : public QObject {
    Q_OBJECT
  private slots:
    void appColorsAreLightBeforeAnyThemeIsApplied() {
        // An invalid QVariant removes the property, so that a theme left by an earlier test does
        // not answer here.
        qApp->setProperty("tessaroTheme", QVariant());
        QWidget widget;
        QCOMPARE(appColorsOf(&widget), AppColors::light());
        QCOMPARE(appColorsOf(nullptr), AppColors::light());
    }

    void themesCarryTheirColours() {
        QCOMPARE(lightTheme().scheme.primary, QColor(0x06, 0x81, 0xAE));
        QCOMPARE(lightTheme().pageBackground, QColor(0xF4, 0xF9, 0xFB));
        QCOMPARE(lightTheme().colors.warning, QColor(0x8A, 0x5A, 0x00));
        QCOMPARE(darkTheme().scheme.primary, QColor(0x09, 0x9F, 0xD5));
        QCOMPARE(darkTheme().scheme.error, QColor(0xE5, 0x80, 0x6F));
        QCOMPARE(darkTheme().pageBackground, QColor(0x0B, 0x14, 0x18));
        QCOMPARE(darkTheme().colors.success, QColor(0x4A, 0xDE, 0x9A));
    }

    void lerpMixesEachColourAndKeepsTheSetWithoutAnOther() {
        const AppColors light = AppColors::light();
        const AppColors dark = AppColors::dark();
        // Null stands for "no other set": nothing is mixed in, whatever the fraction.
        QCOMPARE(light.lerp(nullptr, 0.5), light);
        QCOMPARE(light.lerp(&dark, 0.0), light);
        QCOMPARE(light.lerp(&dark, 1.0), dark);
        // Each channel is mixed on its own and halves round up. Red is (15 + 74) / 2 = 44.5, so 45
        // or 0x2D; green (122 + 222) / 2 = 172 or 0xAC; blue (77 + 154) / 2 = 115.5, so 116 or
        // 0x74.
        const AppColors half = light.lerp(&dark, 0.5);
        // success: #0F7A4D to #4ADE9A
        QCOMPARE(half.success, QColor(0x2D, 0xAC, 0x74));
    }

    void themeFollowsTheSystemSettingLive() {
        FakeColorScheme system;
        // Set before the controller exists, so that the controller has to pick up the state it
        // finds and not wait for a change.
        system.dark = true;
        ThemeController controller(*qApp, system);
        QWidget widget;
        // The program's windows carry the sheet, from their first polish on.
        widget.ensurePolished();
        QVERIFY(controller.isDark());
        QCOMPARE(appColorsOf(&widget), AppColors::dark());
        QCOMPARE(qApp->palette().color(QPalette::Window), QColor(0x0B, 0x14, 0x18));
        QVERIFY(widget.styleSheet().contains(QStringLiteral("#099fd5")));
        // The sheet sits on the windows and not on the application, whose own sheet must stay
        // empty.
        QVERIFY(qApp->styleSheet().isEmpty());

        // The spy is attached after the controller is built, so it counts the live switches alone.
        QSignalSpy switched(&controller, &ThemeController::themeChanged);
        system.set(false);
        QCOMPARE(switched.count(), 1);
        QCOMPARE(appColorsOf(&widget), AppColors::light());
        QCOMPARE(qApp->palette().color(QPalette::Window), QColor(0xF4, 0xF9, 0xFB));
        QCOMPARE(qApp->palette().color(QPalette::Base), QColor(Qt::white));
        QVERIFY(widget.styleSheet().contains(QStringLiteral("#0681ae")));
        QVERIFY(!widget.styleSheet().contains(QStringLiteral("#099fd5")));

        // Announcing the value that already holds must not count as a change: the total stays at 1
        // here and goes to 2 with the next real switch.
        system.set(false);
        QCOMPARE(switched.count(), 1);
        system.set(true);
        QCOMPARE(switched.count(), 2);
        QCOMPARE(qApp->palette().color(QPalette::Window), QColor(0x0B, 0x14, 0x18));
        system.set(false);
    }

    // A screen is often built on its own and measured before it joins the window: its parts must be measured
    // as the sheet draws them (the sheet's buttons are 46 high), and it gives its own copy of the sheet up
    // when it joins a window that has one.
    void aScreenBuiltOnItsOwnIsMeasuredUnderTheSheet() {
        applyTheme(*qApp, lightTheme());
        QWidget window;
        auto* layout = new QVBoxLayout(&window);
        auto* screen = new QWidget;
        auto* button = new QPushButton(QStringLiteral("Pay"), screen);
        // The button has never been shown at this point, so its size hint must already come from
        // the sheet.
        QVERIFY(button->sizeHint().height() >= 46);
        QVERIFY(screen->styleSheet().contains(QStringLiteral("#0681ae")));
        layout->addWidget(screen);
        window.show();
        QVERIFY(window.styleSheet().contains(QStringLiteral("#0681ae")));
        // Only the screen's own copy is gone. The button is still measured at 46 or more below,
        // now under the window's sheet.
        QCOMPARE(screen->styleSheet(), QString());
        QVERIFY(button->sizeHint().height() >= 46);
        qApp->setProperty("tessaroTheme", QVariant());
        QApplication::setPalette(QPalette());
    }

    // In the platform's look (no sheet, as in a file dialog), a right-to-left button's text stands next to
    // its icon: Fusion put it at the far side of the button, or cut its first letters in a tight one.
    void aRightToLeftButtonsTextStaysBesideItsIcon() {
        applyTheme(*qApp, lightTheme());
        // Cleared before the button is made, so that it is built and drawn without the theme's
        // sheet.
        qApp->setProperty("tessaroTheme", QVariant());
        QPixmap red(16, 16);
        red.fill(Qt::red);
        QPushButton button(QIcon(red), QStringLiteral("Save"));
        button.setLayoutDirection(Qt::RightToLeft);
        button.setIconSize(QSize(16, 16));
        button.resize(300, 40);
        const QImage image = button.grab().toImage();
        // Starts at the image width as a mark for "not found", which the check after the loop
        // rules out. The scan runs along y = 20, the middle of the 40 high button, and finds the
        // leftmost pure red pixel.
        int iconLeft = image.width();
        for (int x = 0; x < image.width(); ++x) {
            if (image.pixelColor(x, 20) == QColor(Qt::red)) iconLeft = std::min(iconLeft, x);
        }
        QVERIFY(iconLeft < image.width());
        // Finds the rightmost dark pixel left of the icon. The scan starts at x = 4 and keeps to
        // the rows 10 to 29, so that the button's outline is not taken for text. If nothing dark
        // is found, -1 remains and the check fails.
        int textRight = -1;
        for (int y = 10; y < 30; ++y) {
            for (int x = 4; x < iconLeft; ++x) {
                if (qGray(image.pixel(x, y)) < 128) textRight = std::max(textRight, x);
            }
        }
        // In right to left the icon stands right of its text. With the icon at 170, the text must
        // end at 162 or later.
        QVERIFY2(
            textRight >= 0 && iconLeft - textRight <= 8,
            qPrintable(QStringLiteral("text ends at %1, icon starts at %2").arg(textRight).arg(iconLeft)));
        QApplication::setPalette(QPalette());
    }

    // A switch shows its state by where its knob sits: at the end of the line when on, at its start when off,
    // the ends mirrored in right to left, in both themes; it is still the check box the code reads.
    void aSwitchShowsItsStateByWhereItsKnobSits_data() {
        QTest::addColumn<bool>("dark");
        QTest::addColumn<bool>("rightToLeft");
        QTest::addColumn<bool>("on");
        // Gives 2 x 2 x 2 = 8 rows, with names such as "dark rtl on".
        for (const bool dark : {false, true}) {
            for (const bool rtl : {false, true}) {
                for (const bool on : {false, true}) {
                    QTest::addRow("%s %s %s", dark ? "dark" : "light", rtl ? "rtl" : "ltr", on ? "on" : "off")
                        << dark << rtl << on;
                }
            }
        }
    }
    void aSwitchShowsItsStateByWhereItsKnobSits() {
        QFETCH(bool, dark);
        QFETCH(bool, rightToLeft);
        QFETCH(bool, on);
        const Theme& theme = dark ? darkTheme() : lightTheme();
        applyTheme(*qApp, theme);
        QWidget window;
        window.setLayoutDirection(rightToLeft ? Qt::RightToLeft : Qt::LeftToRight);
        auto* layout = new QVBoxLayout(&window);
        QCheckBox* box = makeSwitch(new QCheckBox(QStringLiteral("Track stock")));
        layout->addWidget(box);
        window.show();
        // A new box is off, so the click turns it on. The "off" rows then turn it back with the
        // space key, which covers both mouse and keyboard.
        QTest::mouseClick(box, Qt::LeftButton);
        QVERIFY(box->isChecked());
        if (!on) QTest::keyClick(box, Qt::Key_Space);
        QCOMPARE(box->isChecked(), on);

        QStyleOptionButton option;
        option.initFrom(box);
        // The style is asked where it puts the switch, so the test does not rely on margins or on
        // the side where the label stands.
        const QRect track = box->style()->subElementRect(QStyle::SE_CheckBoxIndicator, &option, box);
        QCOMPARE(track.size(), QSize(kSwitchWidth, kSwitchHeight));
        const QImage image = box->grab().toImage();
        const int y = track.center().y();
        // Half the height in from either end is the middle of a round knob resting at that end.
        // One of the two sampled pixels must have the knob's colour and the other that of the
        // line.
        const int inset = kSwitchHeight / 2;
        const QColor left = image.pixelColor(track.left() + inset, y);
        const QColor right = image.pixelColor(track.right() - inset, y);
        const QColor knob = on ? theme.scheme.onPrimary : theme.scheme.onSurfaceVariant;
        const QColor rest = on ? theme.scheme.primary : theme.scheme.surface;
        // On and right to left cancel each other out. The knob is at the right when on in left to
        // right or off in right to left, and at the left in the other two cases.
        const bool knobAtRight = on != rightToLeft;
        QCOMPARE((knobAtRight ? right : left).name(), knob.name());
        QCOMPARE((knobAtRight ? left : right).name(), rest.name());
        qApp->setProperty("tessaroTheme", QVariant());
        QApplication::setPalette(QPalette());
    }

    // Section tabs: no frame around the page; the chosen tab is marked by a line of the primary colour under
    // it, the others by none. Scroll bars: no step arrows, so the thumb runs the bar's whole length.
    void tabsAndScrollBarsAreDrawnInTheProgramsLook() {
        const Theme& theme = lightTheme();
        applyTheme(*qApp, theme);
        QWidget window;
        auto* layout = new QVBoxLayout(&window);
        auto* tabs = new QTabWidget;
        tabs->addTab(new QWidget, QStringLiteral("Students"));
        tabs->addTab(new QWidget, QStringLiteral("Suppliers"));
        layout->addWidget(tabs);
        auto* bar = new QScrollBar(Qt::Vertical);
        bar->setRange(0, 100);
        bar->setFixedHeight(200);
        layout->addWidget(bar);
        window.resize(400, 500);
        window.show();
        // The tabs need their final places before the picture is taken and their rectangles are
        // read.
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        const QImage image = window.grab().toImage();
        // Samples the row just above the tab's last one, at the middle of its width. The point is
        // mapped from the tab bar to the window, because the picture is of the whole window.
        const auto underTab = [&](int index) {
            const QRect tab = tabs->tabBar()->tabRect(index);
            return image.pixelColor(
                tabs->tabBar()->mapTo(&window, QPoint(tab.center().x(), tab.bottom() - 1)));
        };
        QCOMPARE(underTab(0).name(), theme.scheme.primary.name());
        QVERIFY(underTab(1).name() != theme.scheme.primary.name());

        // Describes the bar scrolled to its very end, at 100 of 100, without moving the real one.
        // The thumb must then reach the bottom of the bar.
        QStyleOptionSlider option;
        option.initFrom(bar);
        option.orientation = Qt::Vertical;
        option.minimum = 0;
        option.maximum = 100;
        option.pageStep = bar->pageStep();
        option.sliderPosition = 100;
        option.sliderValue = 100;
        option.subControls = QStyle::SC_All;
        const QRect stepDown =
            bar->style()->subControlRect(QStyle::CC_ScrollBar, &option, QStyle::SC_ScrollBarAddLine, bar);
        const QRect thumb =
            bar->style()->subControlRect(QStyle::CC_ScrollBar, &option, QStyle::SC_ScrollBarSlider, bar);
        // A rectangle without height means that there is no arrow at this end.
        QVERIFY2(stepDown.height() <= 0, qPrintable(QString::number(stepDown.height())));
        // The bar is fixed at 200 high, so the thumb has to reach down to 197 or further.
        QVERIFY2(thumb.bottom() >= bar->height() - 3, qPrintable(QString::number(thumb.bottom())));
        qApp->setProperty("tessaroTheme", QVariant());
        QApplication::setPalette(QPalette());
    }

    void portalColorSchemeValues_data() {
        QTest::addColumn<QVariant>("value");
        QTest::addColumn<int>("expected");  // -1 nothing, 0 light, 1 dark
        QTest::newRow("prefers dark") << QVariant(1u) << 1;
        QTest::newRow("prefers light") << QVariant(2u) << 0;
        QTest::newRow("no preference") << QVariant(0u) << -1;
        QTest::newRow("unknown number") << QVariant(7u) << -1;
        QTest::newRow("wrapped once") << QVariant::fromValue(QDBusVariant(1u)) << 1;
        QTest::newRow("wrapped twice (Read)")
            << QVariant::fromValue(QDBusVariant(QVariant::fromValue(QDBusVariant(2u)))) << 0;
        // QVariant could convert this text to the number 1. It must still count as no answer, as
        // only a real number is accepted.
        QTest::newRow("a text") << QVariant(QStringLiteral("1")) << -1;
        QTest::newRow("nothing") << QVariant() << -1;
    }
    void portalColorSchemeValues() {
        QFETCH(QVariant, value);
        QFETCH(int, expected);
        // An empty result means that the value says nothing about light or dark. It is turned into
        // -1 below, so that one int column can hold all three outcomes.
        const std::optional<bool> dark = darkFromPortalValue(value);
        QCOMPARE(dark.has_value() ? static_cast<int>(*dark) : -1, expected);
    }

    void bundledFontsAreRegistered() {
        // Comes first, because the font database lists an application's own fonts only after they
        // have been added.
        QVERIFY(registerBundledFonts());
        QVERIFY(QFontDatabase::families().contains(uiFontFamily()));
        QVERIFY(QFontDatabase::families().contains(iconFontFamily()));
        QVERIFY(QFontDatabase::isSmoothlyScalable(iconFontFamily()));
    }

    void bannerPaintsInTheWarningColourOfTheCurrentTheme() {
        FakeColorScheme system;
        ThemeController controller(*qApp, system);
        InfoBanner banner(QStringLiteral("Your saved data could not be read. Restore a backup in Settings."));
        // The banner is in no layout, so the test sizes it itself. At 400 wide, the sampled point
        // (200, 4) lies in the middle near the top edge.
        banner.resize(400, banner.sizeHint().height());
        const QColor lightTint = banner.grab().toImage().pixelColor(200, 4);
        system.set(true);
        // The same banner is grabbed again and not rebuilt, so it must take its colour from the
        // theme that holds when it paints.
        const QColor darkTint = banner.grab().toImage().pixelColor(200, 4);
        QVERIFY(lightTint != darkTint);
        // The tint lies between the page colour and the warning colour.
        QVERIFY(darkTint.red() > QColor(0x0B, 0x14, 0x18).red());
        system.set(false);
    }
};

TESSARO_UI_TEST(ThemeTest);

}  // namespace tessaro::test

#include "theme_test.moc"
