// Forms, questions and the date picker over a window.
#include <QCalendarWidget>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <QToolButton>

#include "app/shell/ui/buttons.h"
#include "app/shell/ui/confirm_dialog.h"
#include "app/shell/ui/date_picker_dialog.h"
#include "app/shell/ui/form_dialog.h"
#include "app/shell/ui/icons.h"
#include "app/shell/ui/theme.h"
#include "tests/shell/ui/ui_test_registry.h"
#include "tests/shell/ui/ui_test_support.h"

namespace tessaro::test {

namespace {

// Opens forms, confirmation questions and the date picker over a window of a chosen size and
// checks their layout, answers and keys. showFormDialog, confirm and pickDate return only once
// their modal has closed, so a test first gives whenModalOpens a lambda. That lambda runs while
// the modal is open, checks it or copies what it sees into locals, then closes it by a click,
// Escape, accept or reject. The blocked call then returns the answer, and the copied values are
// compared after the modal is gone.
QWidget* labelBody(const QString& text) {
    auto* label = new QLabel(text);
    // QLabel guesses the format by default and would render text that looks like markup; plain
    // text shows it as written.
    label->setTextFormat(Qt::PlainText);
    return label;
}

// A form with a "Save" action that closes it with 42.
FormOptions saveAction() {
    FormOptions options;
    // The actions are a function of the form, not ready-made buttons, because a button needs the
    // form it is going to close.
    options.actions = [](FormDialog& form) {
        QPushButton* save = makeFilledButton(QStringLiteral("Save"));
        // The form is also the connection's context object, so the connection ends with the form
        // and the captured reference is not used after that.
        QObject::connect(save, &QPushButton::clicked, &form, [&form] { form.closeWith(42); });
        return QList<QAbstractButton*>{save};
    };
    return options;
}

}  // namespace

// A form's shape depends on the window's width when it opens: 720 and above gives a dialog,
// anything narrower a page. The form tests therefore pass 1000 to get the dialog and 500 to get
// the page.
class DialogsTest : public QObject {
    Q_OBJECT
  private slots:
    void formIsADialogFrom720AndAPageBelow_data() {
        QTest::addColumn<int>("width");
        QTest::addColumn<bool>("page");
        // 720 and 719 stand on either side of the switch, so a comparison that is off by one fails
        // one of these two rows.
        QTest::newRow("720 wide") << 720 << false;
        QTest::newRow("1280 wide") << 1280 << false;
        QTest::newRow("719 wide") << 719 << true;
        QTest::newRow("400 wide") << 400 << true;
    }
    void formIsADialogFrom720AndAPageBelow() {
        QFETCH(int, width);
        QFETCH(bool, page);
        auto window = makeWindow(width, 700);
        // Starts as the opposite of what the row expects, so the comparison fails if the lambda
        // never runs.
        bool sawPage = !page;
        QRect card;
        QRect overlay;
        whenModalOpens([&](QWidget* modal) {
            auto* form = qobject_cast<FormDialog*>(modal);
            QVERIFY(form != nullptr);
            sawPage = form->isPage();
            overlay = form->geometry();
            // A form may have no card, so its geometry is read only when there is one; the card's
            // limits are checked for the dialog rows alone.
            if (form->card() != nullptr) card = form->card()->geometry();
            form->reject();
        });
        const auto result = showFormDialog(
            window.get(), [](FormDialog&) { return labelBody("Body"); }, QStringLiteral("Edit item"));
        QVERIFY(!result.has_value());
        QCOMPARE(sawPage, page);
        // The form itself covers the whole window in both shapes; in a dialog it is the card
        // inside it that is smaller.
        QCOMPARE(overlay, window->geometry());
        if (!page) {
            // The card is at most 520 wide and starts at least 24 in from the left edge. In this
            // 700 high window its height may reach 700 * 9 / 10 = 630.
            QVERIFY(card.width() <= 520);
            QVERIFY(card.left() >= 24);
            QVERIFY(card.height() <= 700 * 9 / 10);
        }
    }

    void actionClosesTheFormWithItsValue_data() {
        QTest::addColumn<int>("width");
        QTest::newRow("dialog") << 1000;
        QTest::newRow("page") << 500;
    }
    void actionClosesTheFormWithItsValue() {
        QFETCH(int, width);
        auto window = makeWindow(width);
        whenModalOpens([](QWidget* modal) {
            QPushButton* save = buttonNamed(modal, QStringLiteral("Save"), false);
            QVERIFY(save != nullptr);
            // The action has to be on view in both shapes, not merely present in the object tree.
            QVERIFY(save->isVisible());
            save->click();
        });
        const auto result = showFormDialog(
            window.get(), [](FormDialog&) { return labelBody("Body"); }, QStringLiteral("Edit item"),
            saveAction());
        // Checked before the value is read, since dereferencing an empty optional is undefined; a
        // failed QVERIFY leaves the test here.
        QVERIFY(result.has_value());
        QCOMPARE(result->toInt(), 42);
    }

    void closingWithoutAnActionGivesNothing_data() {
        QTest::addColumn<int>("width");
        QTest::addColumn<QString>("how");
        QTest::newRow("close button") << 1000 << "close";
        QTest::newRow("escape in a dialog") << 1000 << "escape";
        QTest::newRow("back button of a page") << 500 << "close";
        QTest::newRow("escape on a page") << 500 << "escape";
    }
    // The Save action is present in these forms too, so an empty result shows that closing by
    // other means does not pass on its 42.
    void closingWithoutAnActionGivesNothing() {
        QFETCH(int, width);
        QFETCH(QString, how);
        auto window = makeWindow(width);
        whenModalOpens([how](QWidget* modal) {
            if (how == QLatin1String("close")) {
                auto buttons = modal->findChildren<QToolButton*>();
                // The form has exactly one tool button, the close button of a dialog or the back
                // button of a page, so one branch serves both rows. Save is a QPushButton and is
                // not counted.
                QCOMPARE(buttons.size(), 1);
                buttons.first()->click();
            } else {
                QTest::keyClick(modal, Qt::Key_Escape);
            }
        });
        const auto result = showFormDialog(
            window.get(), [](FormDialog&) { return labelBody("Body"); }, QStringLiteral("Edit item"),
            saveAction());
        QVERIFY(!result.has_value());
    }

    void formFollowsTheWindowWhenItResizes() {
        auto window = makeWindow(1000, 700);
        QRect overlay;
        int cardWidth = 0;
        whenModalOpens([&](QWidget* modal) {
            auto* form = qobject_cast<FormDialog*>(modal);
            // The window shrinks while the form is open, so the form has to follow the change and
            // not just take its size on opening.
            window->resize(500, 400);
            // Lets pending resize and layout events run before the geometry is read.
            QCoreApplication::processEvents();
            overlay = form->geometry();
            // At 1000 the card is free to take its full 520. At 500 only 500 - 48 = 452 is left
            // between the margins, so the width must have been worked out again.
            cardWidth = form->card()->width();
            form->reject();
        });
        showFormDialog(
            window.get(), [](FormDialog&) { return labelBody("Body"); }, QStringLiteral("Edit item"));
        QCOMPARE(overlay, window->geometry());
        // Still a dialog (the choice is made when it opens), now 24 from each edge of the narrower window.
        QCOMPARE(cardWidth, 500 - 2 * 24);
    }

    void tallDialogScrollsInsideNinetyPercentOfTheWindow() {
        auto window = makeWindow(1000, 500);
        int cardHeight = 0;
        bool scrolls = false;
        whenModalOpens([&](QWidget* modal) {
            auto* form = qobject_cast<FormDialog*>(modal);
            cardHeight = form->card()->height();
            auto* scroll = form->findChild<QScrollArea*>();
            // A scroll bar's maximum is above zero only when the content is taller than the view
            // showing it.
            scrolls = scroll->verticalScrollBar()->maximum() > 0;
            form->reject();
        });
        showFormDialog(
            window.get(),
            [](FormDialog&) {
                auto* body = labelBody("Tall");
                // 2000 is far more than the 500 high window can show, so the card must stop at its
                // limit and scroll the rest.
                body->setMinimumHeight(2000);
                return body;
            },
            QStringLiteral("Tall form"));
        // Ninety percent of 500 is 450. The lower bound that follows rules out a card that scrolls
        // only because it has collapsed to a small height.
        QVERIFY(cardHeight <= 450);
        QVERIFY(cardHeight > 300);
        QVERIFY(scrolls);
    }

    void confirmAnswers_data() {
        QTest::addColumn<QString>("how");
        QTest::addColumn<bool>("expected");
        QTest::newRow("confirm") << "confirm" << true;
        QTest::newRow("cancel") << "cancel" << false;
        // Escape counts as a refusal, the same as the cancel button.
        QTest::newRow("escape") << "escape" << false;
    }
    void confirmAnswers() {
        QFETCH(QString, how);
        QFETCH(bool, expected);
        auto window = makeWindow(900);
        whenModalOpens([how](QWidget* modal) {
            auto* dialog = qobject_cast<ConfirmDialog*>(modal);
            QVERIFY(dialog != nullptr);
            if (how == QLatin1String("confirm")) {
                dialog->confirmButton()->click();
            } else if (how == QLatin1String("cancel")) {
                dialog->cancelButton()->click();
            } else {
                QTest::keyClick(dialog, Qt::Key_Escape);
            }
        });
        QCOMPARE(confirm(window.get(), QStringLiteral("Delete item?"),
                         QStringLiteral("Pens will be removed."), QStringLiteral("Delete")),
                 expected);
    }

    void destructiveConfirmUsesTheDangerButton() {
        auto window = makeWindow(900);
        // Both dialogs are built directly and never shown, so nothing blocks and no whenModalOpens
        // is needed. The last constructor argument is what marks a question as destructive.
        ConfirmDialog plain(window.get(), QStringLiteral("Save?"), QStringLiteral("Message"),
                            QStringLiteral("Save"), false);
        ConfirmDialog destructive(window.get(), QStringLiteral("Delete?"), QStringLiteral("Message"),
                                  QStringLiteral("Delete"), true);
        // The style of a button is told by its "variant" property, which can be read without
        // drawing anything.
        QCOMPARE(plain.confirmButton()->property("variant").toString(), QStringLiteral("filled"));
        QCOMPARE(destructive.confirmButton()->property("variant").toString(), QStringLiteral("danger"));
        QCOMPARE(destructive.confirmButton()->text(), QStringLiteral("Delete"));
    }

    void pickDateStartsInsideTheRange_data() {
        QTest::addColumn<QDate>("initial");
        QTest::addColumn<QDate>("shown");
        const QDate first(2024, 3, 1);
        const QDate last(2024, 3, 31);
        QTest::newRow("inside") << QDate(2024, 3, 15) << QDate(2024, 3, 15);
        // A start outside the range moves to the nearest end: 25 December 2023 is shown as 1 March
        // 2024, and 1 June 2024 as 31 March.
        QTest::newRow("before the first day") << QDate(2023, 12, 25) << first;
        QTest::newRow("after the last day") << QDate(2024, 6, 1) << last;
        QTest::newRow("on the first day") << first << first;
    }
    void pickDateStartsInsideTheRange() {
        QFETCH(QDate, initial);
        QFETCH(QDate, shown);
        auto window = makeWindow(900);
        QDate seen;
        whenModalOpens([&seen](QWidget* modal) {
            auto* picker = qobject_cast<DatePickerDialog*>(modal);
            QVERIFY(picker != nullptr);
            seen = picker->selectedDate();
            // Accepted without touching the calendar, so the date returned is the one the picker
            // started on.
            picker->accept();
        });
        // The initial and last values carry a time of day, 15:45 and 23:59, yet the answer must
        // equal a bare date: only the day counts in the range and in the result.
        const auto chosen = pickDate(window.get(), LocalTime::date(2024, 3, 1),
                                     LocalTime{initial.year(), initial.month(), initial.day(), 15, 45},
                                     LocalTime{2024, 3, 31, 23, 59});
        QCOMPARE(seen, shown);
        QVERIFY(chosen.has_value());
        QCOMPARE(*chosen, LocalTime::date(shown.year(), shown.month(), shown.day()));
    }

    // The calendar's month arrows are the program's chevrons, "previous" pointing back the way the months
    // run.
    void theCalendarsMonthArrowsPointTheWayTheMonthsRun_data() {
        QTest::addColumn<bool>("rightToLeft");
        QTest::newRow("left to right") << false;
        QTest::newRow("right to left") << true;
    }
    void theCalendarsMonthArrowsPointTheWayTheMonthsRun() {
        QFETCH(bool, rightToLeft);
        auto window = makeWindow(900);
        window->setLayoutDirection(rightToLeft ? Qt::RightToLeft : Qt::LeftToRight);
        // The icons are copied out as images because they are compared after the picker has
        // closed.
        QImage previous;
        QImage next;
        QColor ink;
        whenModalOpens([&](QWidget* modal) {
            auto* picker = qobject_cast<DatePickerDialog*>(modal);
            QCalendarWidget* calendar = picker->calendar();
            // The colour comes from the calendar's own theme, so the expected chevrons are drawn
            // in the same ink and the images can be compared whole.
            ink = currentTheme(calendar).scheme.onSurfaceVariant;
            // Qt's calendar gives its navigation buttons these object names. If one is not found,
            // its image stays null and the comparison with a real chevron fails.
            if (auto* button = calendar->findChild<QToolButton*>(QStringLiteral("qt_calendar_prevmonth")))
                previous = button->icon().pixmap(24).toImage();
            if (auto* button = calendar->findChild<QToolButton*>(QStringLiteral("qt_calendar_nextmonth")))
                next = button->icon().pixmap(24).toImage();
            QTest::keyClick(picker, Qt::Key_Escape);
        });
        // March lies well inside a range of a whole year, so there are months to go to on both
        // sides.
        pickDate(window.get(), LocalTime::date(2024, 1, 1), LocalTime::date(2024, 3, 10),
                 LocalTime::date(2024, 12, 31));
        const QImage left = glyphIcon(Icon::ChevronLeft, ink, 24).pixmap(24).toImage();
        const QImage right = glyphIcon(Icon::ChevronRight, ink, 24).pixmap(24).toImage();
        // In right to left the earlier months lie to the right, so "previous" carries the right
        // chevron and "next" the left one.
        QVERIFY(previous == (rightToLeft ? right : left));
        QVERIFY(next == (rightToLeft ? left : right));
    }

    void daysOutsideTheRangeAreDrawnFaintOnEveryMonthShown() {
        auto window = makeWindow(900);
        QList<bool> faint;
        whenModalOpens([&](QWidget* modal) {
            auto* picker = qobject_cast<DatePickerDialog*>(modal);
            QCalendarWidget* calendar = picker->calendar();
            // 10 March is inside the range and serves as the measure of an ordinary day's colour.
            const QColor ordinary = calendar->dateTextFormat(QDate(2024, 3, 10)).foreground().color();
            const auto isFaint = [&](const QDate& day) {
                const QBrush brush = calendar->dateTextFormat(day).foreground();
                // A day is faint only if it has a brush of its own, that brush is partly
                // transparent and its colour differs from the ordinary one. A day with no format
                // set has no brush and so is not faint.
                return brush.style() != Qt::NoBrush && brush.color().alpha() < 255 &&
                       brush.color() != ordinary;
            };
            // The range is 1 to 14 March, so these are a day in the middle, the last day allowed,
            // the first day after it and the day before the range; 2024 is a leap year, so that is
            // 29 February.
            faint << isFaint(QDate(2024, 3, 10)) << isFaint(QDate(2024, 3, 14)) << isFaint(QDate(2024, 3, 15))
                  << isFaint(QDate(2024, 2, 29));
            calendar->setCurrentPage(2024, 1);  // a month before the first day: all of it out of range
            // Read only after the page has turned, so the marking must also hold for a month
            // reached by moving through the calendar, not just for the one shown first.
            faint << isFaint(QDate(2024, 1, 20));
            QTest::keyClick(picker, Qt::Key_Escape);
        });
        pickDate(window.get(), LocalTime::date(2024, 3, 1), LocalTime::date(2024, 3, 10),
                 LocalTime::date(2024, 3, 14));
        // In the order they were read: 10 and 14 March ordinary, then 15 March, 29 February and 20
        // January faint.
        QCOMPARE(faint, (QList<bool>{false, false, true, true, true}));
    }

    void pickDateKeepsChoicesInTheRangeAndCancelGivesNothing() {
        auto window = makeWindow(900);
        whenModalOpens([](QWidget* modal) {
            auto* picker = qobject_cast<DatePickerDialog*>(modal);
            QCOMPARE(picker->calendar()->minimumDate(), QDate(2024, 3, 1));
            QCOMPARE(picker->calendar()->maximumDate(), QDate(2024, 3, 31));
            // A date set from code is held to the range too: 1 May becomes the last day, 31 March.
            picker->setSelectedDate(QDate(2024, 5, 1));
            QCOMPARE(picker->selectedDate(), QDate(2024, 3, 31));
            // By now the selection has moved from 10 to 31 March, so the empty result shows that
            // Escape drops a choice already made.
            QTest::keyClick(picker, Qt::Key_Escape);
        });
        QVERIFY(!pickDate(window.get(), LocalTime::date(2024, 3, 1), LocalTime::date(2024, 3, 10),
                          LocalTime::date(2024, 3, 31))
                     .has_value());
    }
};

TESSARO_UI_TEST(DialogsTest);

}  // namespace tessaro::test

#include "dialogs_test.moc"
