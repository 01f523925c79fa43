// The survey's rules on a small window built to break each of them, and its list of entry points against the
// screens' headers.
#include <QApplication>
#include <QCheckBox>
#include <QDialog>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRegularExpression>
#include <QTabBar>
#include <QTest>
#include <QTimer>
#include <QVBoxLayout>
#include <functional>
#include <memory>
#include <set>

#include "app/shell/ui/chip.h"
#include "app/shell/ui/fonts.h"
#include "app/shell/ui/form_dialog.h"
#include "app/shell/ui/navigation_bar.h"
#include "app/shell/ui/theme.h"
#include "app/shell/ui/wrapping_check_box.h"
#include "tests/shell/ui/ui_test_registry.h"
#include "tests/shell/ui/ui_test_support.h"
#include "tests/survey/survey_rules.h"
#include "tests/survey/survey_run.h"
#include "tests/survey/survey_screens.h"

namespace tessaro::test {

namespace {

// A window with one row holding what the case puts in it, everything else roomy.
struct Fixture {
    // The layout belongs to the window, so the row and the widgets a case adds to it are destroyed
    // with `window`. The stretch under the row takes the spare height, which leaves the row at the
    // height its widgets ask for.
    Fixture() : window(std::make_unique<QWidget>()), row(new QHBoxLayout) {
        auto* column = new QVBoxLayout(window.get());
        column->addLayout(row);
        column->addStretch(1);
        window->resize(600, 300);
    }
    // Geometry is final only once the window is shown and its events have run, so the check comes
    // after both. A case may have shown the window already; showing it again does no harm.
    std::vector<survey::Breach> check() {
        window->show();
        settle();
        return survey::checkWidgets(window.get());
    }
    std::unique_ptr<QWidget> window;
    QHBoxLayout* row;
};

using Build = std::function<void(Fixture&)>;

// A form whose card was made shorter than its body while the window has room: what the survey must see.
std::vector<survey::Breach> checkShortDialog(bool squeeze) {
    QWidget window;
    window.resize(1000, 900);
    window.show();
    std::vector<survey::Breach> found;
    // `showFormDialog` blocks, so this is queued first and runs inside the dialog's event loop.
    // The locals taken by reference stay valid, because this function cannot return before the
    // dialog closes.
    QTimer::singleShot(0, [&] {
        QTimer* poll = new QTimer(&window);
        // `poll` is captured by value: the variable ends with the outer lambda, while the timer
        // lives on as a child of `window`.
        QObject::connect(poll, &QTimer::timeout, [&, poll] {
            auto* form = qobject_cast<FormDialog*>(QApplication::activeModalWidget());
            if (form == nullptr || !form->isVisible()) return;
            poll->stop();
            settle();
            if (squeeze) {
                // The body asks for at least 8 x 40 = 320 px, so a card of 220 px cannot hold it,
                // while 90 % of the 900 px window would allow 810.
                QWidget* card = form->card();
                // Checked before the overlay gets its turn to place the card again.
                card->setGeometry(card->x(), card->y(), card->width(), 220);
            }
            found = survey::checkModal(form);
            // Naming the base class's `done` passes over any closing of the form's own and lets
            // `showFormDialog` return.
            form->QDialog::done(QDialog::Rejected);
        });
        poll->start(10);
    });
    showFormDialog(
        &window,
        [](FormDialog&) {
            auto* body = new QWidget;
            auto* column = new QVBoxLayout(body);
            for (int i = 0; i < 8; ++i) {
                auto* line = new QLabel(QStringLiteral("Line %1 of the form").arg(i + 1));
                line->setMinimumHeight(40);
                column->addWidget(line);
            }
            return body;
        },
        QStringLiteral("Fixture form"));
    return found;
}

}  // namespace

class SurveyTest : public QObject {
    Q_OBJECT
  private slots:
    // Text widths depend on the font and contrast on the theme, so both are set once before the
    // first case.
    void initTestCase() {
        registerBundledFonts();
        applyTheme(*qApp, lightTheme());
    }

    // Each row builds one window and names the breach it must give. The widget is told by its
    // object name where the case sets one, otherwise by part of its text, since `describe` falls
    // back on that.
    void eachBreachIsReported_data() {
        QTest::addColumn<Build>("build");
        QTest::addColumn<QString>("rule");  // empty: nothing may be reported
        QTest::addColumn<QString>("widget");
        // The control case: ordinary widgets with enough room must give no breach, so a check that
        // reports too much fails here.
        QTest::newRow("roomy row") << Build([](Fixture& f) {
            f.row->addWidget(new Chip(QStringLiteral("Accessories")));
            f.row->addWidget(new QLabel(QStringLiteral("A label with its room")));
            f.row->addWidget(new QCheckBox(QStringLiteral("Track stock")));
        }) << QString() << QString();
        QTest::newRow("squeezed chip") << Build([](Fixture& f) {
            auto* chip = new Chip(QStringLiteral("Accessories and stationery"));
            chip->setObjectName(QStringLiteral("squeezedChip"));
            chip->setMaximumWidth(60);
            f.row->addWidget(chip);
        }) << QStringLiteral("squeezed chip")
                                       << QStringLiteral("squeezedChip");
        QTest::newRow("cut label") << Build([](Fixture& f) {
            auto* label = new QLabel(QStringLiteral("Summary report of the term"));
            label->setObjectName(QStringLiteral("cutLabel"));
            label->setMinimumWidth(0);
            // The fixed width replaces the label's own minimum, so the layout cannot widen it to
            // fit the text.
            label->setFixedWidth(70);
            f.row->addWidget(label);
        }) << QStringLiteral("cut") << QStringLiteral("cutLabel");
        QTest::newRow("label cut in height") << Build([](Fixture& f) {
            auto* label = new QLabel(QStringLiteral("Summary report"));
            label->setObjectName(QStringLiteral("lowLabel"));
            label->setFixedHeight(8);
            f.row->addWidget(label);
        }) << QStringLiteral("cut") << QStringLiteral("lowLabel");
        QTest::newRow("cut tab") << Build([](Fixture& f) {
            auto* tabs = new QTabBar;
            // Scroll buttons are off and eliding is on, so the 160 px limit shortens the tab's
            // text instead of hiding a tab behind buttons.
            tabs->setExpanding(false);
            tabs->setUsesScrollButtons(false);
            tabs->setElideMode(Qt::ElideRight);
            tabs->addTab(QStringLiteral("Students"));
            tabs->addTab(QStringLiteral("Fee and shop items of the school"));
            tabs->setFixedWidth(160);
            f.row->addWidget(tabs);
            f.row->addStretch(1);
        }) << QStringLiteral("cut")
                                 << QStringLiteral("Fee and shop items");
        QTest::newRow("overlapping widget") << Build([](Fixture& f) {
            // Both widgets go into cell 0, 0 of the grid, which lays one over the other although a
            // layout places them.
            auto* grid = new QGridLayout;
            auto* first = new QPushButton(QStringLiteral("Save"));
            auto* second = new QLabel(QStringLiteral("Low stock (10)"));
            second->setObjectName(QStringLiteral("overlapping"));
            grid->addWidget(first, 0, 0);
            grid->addWidget(second, 0, 0);
            f.row->addLayout(grid);
            f.row->addStretch(1);
        }) << QStringLiteral("overlap") << QStringLiteral("overlapping");
        QTest::newRow("wrapping check box shorter than its lines") << Build([](Fixture& f) {
            auto* box =
                new WrappingCheckBox(QStringLiteral("Add example classes, students and fees to try it out"));
            // At 160 px the sentence wraps to several lines, and 24 px of height does not hold
            // them.
            box->setFixedSize(160, 24);
            f.row->addWidget(box);
            f.row->addStretch(1);
        }) << QStringLiteral("cut") << QStringLiteral("Add example classes");
        QTest::newRow("faint check box") << Build([](Fixture& f) {
            auto* box = new QCheckBox(QStringLiteral("Track stock"));
            box->setObjectName(QStringLiteral("faintBox"));
            // The box is filled with the window's own colour, and its #f4f4f4 border on #f8f8f8
            // reaches only about 1.04:1, far below the 3:1 a control needs.
            box->setStyleSheet(
                QStringLiteral("QCheckBox::indicator { width: 18px; height: 18px; "
                               "border: 1px solid #f4f4f4; background: #f8f8f8; }"));
            f.window->setStyleSheet(QStringLiteral("background: #f8f8f8;"));
            f.row->addWidget(box);
        }) << QStringLiteral("contrast") << QStringLiteral("faintBox");
        QTest::newRow("focus left on the rail") << Build([](Fixture& f) {
            auto* rail = new NavigationBar(
                Qt::Vertical, {{Icon::Add, QStringLiteral("Students")}, {Icon::Add, QStringLiteral("Fees")}});
            f.row->addWidget(rail);
            // Shown and activated here rather than left to `check`, because a widget takes the
            // keyboard focus only in a visible, active window.
            f.window->show();
            f.window->activateWindow();
            settle();
            // As a bar that left the focus behind when another destination was chosen.
            rail->button(0)->setFocus(Qt::TabFocusReason);
            rail->button(1)->setSelected(true);
        }) << QStringLiteral("focus ring") << QStringLiteral("Students");
    }

    void eachBreachIsReported() {
        QFETCH(Build, build);
        QFETCH(QString, rule);
        QFETCH(QString, widget);
        Fixture fixture;
        build(fixture);
        const std::vector<survey::Breach> found = fixture.check();
        if (rule.isEmpty()) {
            QVERIFY2(found.empty(), qPrintable(survey::listBreaches(found)));
            return;
        }
        // The expected breach only has to be among those found; others beside it do not fail the
        // case.
        const bool reported = std::any_of(found.begin(), found.end(), [&](const survey::Breach& b) {
            return b.rule == rule && b.widget.contains(widget);
        });
        QVERIFY2(
            reported,
            qPrintable(
                QStringLiteral("no %1 on %2 among:\n%3").arg(rule, widget, survey::listBreaches(found))));
    }

    void aTooShortDialogIsReported() {
        // The same form left alone must pass first, otherwise a breach after squeezing would prove
        // nothing.
        QVERIFY2(checkShortDialog(false).empty(), qPrintable(survey::listBreaches(checkShortDialog(false))));
        const std::vector<survey::Breach> found = checkShortDialog(true);
        QVERIFY2(std::any_of(found.begin(), found.end(),
                             [](const survey::Breach& b) { return b.rule == QLatin1String("short dialog"); }),
                 qPrintable(survey::listBreaches(found)));
    }

    void contrastFollowsTheFormula() {
        // The ratio is (lighter + 0.05) / (darker + 0.05) over relative luminance: white on black
        // gives 1.05 / 0.05 = 21, and a colour on itself gives 1.
        QCOMPARE(survey::contrastRatio(Qt::white, Qt::black), 21.0);
        QCOMPARE(survey::contrastRatio(Qt::white, Qt::white), 1.0);
        // #767676 on white is the lightest grey that reaches 4.5:1.
        QVERIFY(qAbs(survey::contrastRatio(QColor(0x76, 0x76, 0x76), Qt::white) - 4.54) < 0.01);
    }

    // The list of known breaches can only shrink: a breach in it is told by screen, rule and widget, and
    // any other fails the survey.
    void aBreachIsKnownOnlyByItsScreenRuleAndWidget_data() {
        QTest::addColumn<QString>("screen");
        QTest::addColumn<QString>("rule");
        QTest::addColumn<QString>("widget");
        QTest::addColumn<bool>("known");
        // The test's list holds `category:`, which is part of this widget's name. The other rows
        // each change one of the three values, which shows that a single difference is enough to
        // make a breach unknown.
        QTest::newRow("listed") << "TillScreen"
                                << "squeezed chip"
                                << "Chip category:Books" << true;
        QTest::newRow("another screen") << "StudentsSection"
                                        << "squeezed chip"
                                        << "Chip category:Books" << false;
        QTest::newRow("another rule") << "TillScreen"
                                      << "cut"
                                      << "Chip category:Books" << false;
        QTest::newRow("another widget") << "TillScreen"
                                        << "squeezed chip"
                                        << "Chip \"All classes\"" << false;
    }

    void aBreachIsKnownOnlyByItsScreenRuleAndWidget() {
        QFETCH(QString, screen);
        QFETCH(QString, rule);
        QFETCH(QString, widget);
        QFETCH(bool, known);
        // A list of its own: the survey's list shrinks as breaches are mended.
        const std::vector<survey::KnownBreach> list{{"TillScreen", "squeezed chip", "category:", "#0"}};
        const survey::Breach breach{rule, widget, QString(), {}, {}};
        QCOMPARE(!survey::knownIssueOf(screen, breach, list).isEmpty(), known);
        const std::vector<survey::Finding> findings{
            {screen, QStringLiteral("en-wide-light"), breach, survey::knownIssueOf(screen, breach, list)}};
        // `report` returns true only when no finding is unknown, so this single finding passes
        // exactly when it is listed. What it prints about the survey's own list does not affect
        // the result.
        QCOMPARE(survey::report(findings, {}), known);
    }

    // A screen's entry point that the survey does not open would go unsurveyed: every `show...` function of
    // the screens' headers is in its list.
    void everyEntryPointIsSurveyed() {
        std::set<QString> surveyed;
        // Questions and pickers add an empty name, which is harmless: the pattern below cannot
        // capture one.
        for (const survey::Opening& opening : survey::surveyOpenings()) surveyed.insert(opening.entry);
        for (const QString& entry : survey::entryPointsReachedThroughOthers()) surveyed.insert(entry);
        // Matches an unindented declaration such as `void showRefundDialog(QWidget* context, ...)`
        // and captures its name. The multiline option lets `^` match at every line start; without
        // it only the first line of a header could match. A function whose first parameter is
        // written differently is not seen, so new entry points have to keep this form to be
        // covered.
        const QRegularExpression declaration(QStringLiteral(R"(^\S.*\b(show[A-Z]\w*)\(QWidget\* context)"),
                                             QRegularExpression::MultilineOption);
        QStringList missing;
        int headers = 0;
        QDirIterator it(QStringLiteral(TESSARO_SOURCE_DIR "/app"), {QStringLiteral("*.h")}, QDir::Files,
                        QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString path = it.next();
            // Headers outside a `ui` folder are neither read nor counted.
            if (!path.contains(QLatin1String("/ui/"))) continue;
            QFile file(path);
            QVERIFY(file.open(QIODevice::ReadOnly));
            ++headers;
            const QString text = QString::fromUtf8(file.readAll());
            for (auto match = declaration.globalMatch(text); match.hasNext();) {
                const QString name = match.next().captured(1);
                if (surveyed.count(name) == 0)
                    missing << name + QStringLiteral(" (") + path + QLatin1Char(')');
            }
        }
        // With a wrong source folder the loop reads nothing and `missing` stays empty, so the
        // count keeps the test from passing for that reason.
        QVERIFY2(headers > 0, "no screen headers found under " TESSARO_SOURCE_DIR "/app");
        QVERIFY2(missing.isEmpty(),
                 qPrintable(QStringLiteral("not in the survey: ") + missing.join(QStringLiteral(", "))));
    }
};

TESSARO_UI_TEST(SurveyTest);

}  // namespace tessaro::test

#include "survey_test.moc"
