// The kit held to the survey's rules on its own: controls and thumbs that stand out in both themes, fields
// with room for a mixed line, elided texts with their tooltip, forms that grow with what they hold, buttons
// that keep the height of their labels, a rail whose focus follows the choice.
#include <QApplication>
#include <QCheckBox>
#include <QDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QRadioButton>
#include <QTest>
#include <QTimer>
#include <QVBoxLayout>
#include <functional>
#include <memory>

#include "app/shell/ui/buttons.h"
#include "app/shell/ui/elided_label.h"
#include "app/shell/ui/fonts.h"
#include "app/shell/ui/form_dialog.h"
#include "app/shell/ui/navigation_bar.h"
#include "app/shell/ui/outlined_field.h"
#include "app/shell/ui/theme.h"
#include "tests/shell/ui/ui_test_registry.h"
#include "tests/shell/ui/ui_test_support.h"
#include "tests/survey/survey_rules.h"

namespace tessaro::test {

namespace {

using Fill = std::function<void(QVBoxLayout* column)>;

// What the rules find in a window of the theme holding what `fill` puts in it.
std::vector<survey::Breach> checkInTheme(bool dark, const Fill& fill) {
    // The theme is set on the application, so it is chosen before `fill` builds its widgets, and
    // they are created and shown under the theme being checked.
    applyTheme(*qApp, dark ? darkTheme() : lightTheme());
    QWidget window;
    window.setAutoFillBackground(true);
    auto* column = new QVBoxLayout(&window);
    fill(column);
    // The stretch takes the spare height of the 360-pixel window, so that the widgets above it are
    // not spread out to fill it.
    column->addStretch(1);
    window.resize(420, 360);
    window.show();
    settle();
    std::vector<survey::Breach> found = survey::checkWidgets(&window);
    // The theme outlives this window: without this line a dark row would leave the tests after it
    // in the dark theme.
    applyTheme(*qApp, lightTheme());
    return found;
}

}  // namespace

// Looks that stay as built go through checkInTheme, one table row for each look and theme.
// Behaviour that shows only after a change (a resize, rows added later, a new choice) has a slot
// with a window of its own, which makes the change, settles and then checks.
class KitRulesTest : public QObject {
    Q_OBJECT
  private slots:
    // QTest calls this once before the other slots, so text is measured in the bundled fonts from
    // the first row on.
    void initTestCase() { registerBundledFonts(); }

    void controlsAndFieldsFollowTheRules_data() {
        QTest::addColumn<bool>("dark");
        QTest::addColumn<Fill>("fill");
        // The pair's type turns each lambda into a Fill here. The rows below need that, as QTest
        // holds a value streamed into a row to its column's exact type.
        const std::vector<std::pair<const char*, Fill>> cases{
            {"check boxes",
             [](QVBoxLayout* c) {
                 c->addWidget(new QCheckBox(QStringLiteral("Track stock")));
                 // One box off and one on, so both states of the indicator are checked.
                 auto* on = new QCheckBox(QStringLiteral("Left school"));
                 on->setChecked(true);
                 c->addWidget(on);
             }},
            {"radio buttons",
             [](QVBoxLayout* c) {
                 c->addWidget(new QRadioButton(QStringLiteral("English")));
                 auto* on = new QRadioButton(QStringLiteral("Arabic"));
                 on->setChecked(true);
                 c->addWidget(on);
             }},
            {"scroll-bar thumb",
             [](QVBoxLayout* c) {
                 auto* list = new QListWidget;
                 // Sixty rows cannot fit in 120 pixels (that would leave 2 pixels a row), so the
                 // list has to show its scroll bar.
                 for (int i = 0; i < 60; ++i) list->addItem(QStringLiteral("Row %1").arg(i));
                 list->setFixedHeight(120);
                 c->addWidget(list);
             }},
            {"text fields with Arabic typed",
             [](QVBoxLayout* c) {
                 c->addWidget(new QLineEdit(QStringLiteral("Amina \u0623\u0645\u064a\u0646\u0629 Okafor")));
                 auto* outlined = new OutlinedField(QStringLiteral("Guardian"));
                 outlined->setText(QStringLiteral("\u0641\u0627\u0637\u0645\u0629 Fatima"));
                 c->addWidget(outlined);
             }},
            {"button with a title and a subtitle",
             [](QVBoxLayout* c) {
                 // QPushButton works out its size hint from its own text and icon, not from a
                 // layout placed inside it. This one has no text, so the room for the two labels
                 // has to come from keepContentHeight.
                 QPushButton* row = makeTextButton({});
                 auto* texts = new QVBoxLayout(row);
                 texts->setContentsMargins(12, 8, 12, 8);
                 auto* title = new QLabel(QStringLiteral(
                     "\u062a\u0642\u0631\u064a\u0631 \u0645\u0648\u062c\u0632 Summary report"));
                 title->setFont(textFont(TextStyle::BodyMedium, 600));
                 texts->addWidget(title);
                 texts->addWidget(new QLabel(QStringLiteral("Totals, payments and top items")));
                 keepContentHeight(row, 60);
                 c->addWidget(row);
             }},
            {"elided text",
             [](QVBoxLayout* c) {
                 auto* row = new QHBoxLayout;
                 row->addWidget(new ElidedLabel(
                     QStringLiteral("Exercise book A4 ruled with a name as long as a real one"), 1));
                 row->setStretch(0, 0);
                 auto* box = new QWidget;
                 // Narrower than the text needs, so the label has to cut it and the rule on cut
                 // texts has something to judge.
                 box->setFixedWidth(120);
                 box->setLayout(row);
                 c->addWidget(box);
             }},
        };
        // Each case gives two rows, so the six cases make twelve, named like "check boxes, dark".
        for (const auto& [name, fill] : cases) {
            QTest::addRow("%s, light", name) << false << fill;
            QTest::addRow("%s, dark", name) << true << fill;
        }
    }

    void controlsAndFieldsFollowTheRules() {
        QFETCH(bool, dark);
        QFETCH(Fill, fill);
        const std::vector<survey::Breach> found = checkInTheme(dark, fill);
        QVERIFY2(found.empty(), qPrintable(survey::listBreaches(found)));
    }

    void elidedTextKeepsItsOwnTooltipOnlyWhileCut() {
        QWidget window;
        // No layout holds the label, so resize() alone sets its width: 80 pixels cut the name and
        // 600 show it whole.
        auto* label =
            new ElidedLabel(QStringLiteral("Grade 7 Advanced Mathematics and Sciences"), 1, &window);
        window.show();
        label->resize(80, 20);
        settle();
        QVERIFY(label->isElided());
        QCOMPARE(label->toolTip(), label->text());
        label->resize(600, 20);
        settle();
        QVERIFY(!label->isElided());
        QCOMPARE(label->toolTip(), QString());
        // A tooltip of the caller's stays whatever the width.
        label->setToolTip(QStringLiteral("Class"));
        label->resize(80, 20);
        settle();
        QCOMPARE(label->toolTip(), QStringLiteral("Class"));
    }

    // Rows added once the form shows (as a form that fills itself does) make the card taller, up to the
    // window's room, before the body scrolls.
    void formGrowsWithWhatItHolds() {
        QWidget window;
        window.resize(1000, 900);
        window.show();
        int before = 0;
        std::vector<survey::Breach> found;
        QVBoxLayout* rows = nullptr;
        // showFormDialog holds this function until the form closes, so the form is worked from a
        // timer that fires meanwhile. The lambda can capture locals by reference because they live
        // until that call returns.
        auto* poll = new QTimer(&window);
        QObject::connect(poll, &QTimer::timeout, [&] {
            auto* form = qobject_cast<FormDialog*>(QApplication::activeModalWidget());
            // The form may not be up at the first ticks; the timer then simply tries again 10 ms
            // later.
            if (form == nullptr || !form->isVisible()) return;
            // Stopped before settling, so that no further tick can start these steps again while
            // they are under way.
            poll->stop();
            settle();
            before = form->card()->height();
            // Eight rows of at least 44 pixels add 352 or more to the body, which a window 900
            // pixels high has room for.
            for (int i = 0; i < 8; ++i) {
                auto* line = new QLabel(QStringLiteral("Fee line %1").arg(i + 1));
                line->setMinimumHeight(44);
                rows->addWidget(line);
            }
            settle();
            found = survey::checkModal(form);
            // The qualified call goes straight to QDialog's done(), past any override in
            // FormDialog, and closing the form lets showFormDialog return.
            form->QDialog::done(QDialog::Rejected);
        });
        poll->start(10);
        showFormDialog(
            &window,
            [&rows](FormDialog&) {
                auto* body = new QWidget;
                // Hands the body's layout to the timer's lambda, which uses it only once the form
                // is visible and so after it is set.
                rows = new QVBoxLayout(body);
                rows->addWidget(new QLabel(QStringLiteral("Add fees")));
                return body;
            },
            QStringLiteral("Add fees"));
        // Still 0 if the timer never reached the form; an empty `found` would then prove nothing.
        QVERIFY(before > 0);
        QVERIFY2(found.empty(), qPrintable(survey::listBreaches(found)));
    }

    void railFocusFollowsTheChoice() {
        QWidget window;
        auto* column = new QVBoxLayout(&window);
        auto* rail = new NavigationBar(
            Qt::Vertical, {{Icon::Add, QStringLiteral("Students")}, {Icon::Add, QStringLiteral("Fees")}});
        column->addWidget(rail);
        window.show();
        // hasFocus() is true only in the active window. Without this the check that the focus has
        // left "Students" could pass without it ever having been there.
        window.activateWindow();
        settle();
        rail->button(0)->setFocus(Qt::TabFocusReason);
        rail->setSelected(0);
        // Chosen with the mouse: the focus leaves "Students" with the choice.
        rail->setSelected(1);
        settle();
        QVERIFY(!rail->button(0)->hasFocus());
        const std::vector<survey::Breach> found = survey::checkWidgets(&window);
        QVERIFY2(found.empty(), qPrintable(survey::listBreaches(found)));
    }
};

TESSARO_UI_TEST(KitRulesTest);

}  // namespace tessaro::test

#include "kit_rules_test.moc"
