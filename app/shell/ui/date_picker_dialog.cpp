/*
 * Runs a modal month calendar limited to a range of days and turns the day chosen there into a
 * LocalTime. pickDate() converts its three limits to QDate, blocks in exec() and reads
 * selectedDate() only after an accept. The calendar widget itself holds the chosen day, so the
 * dialog keeps no copy that could fall out of step. OK and activating a day both end in accept(),
 * Cancel in reject().
 */
#include "app/shell/ui/date_picker_dialog.h"

#include <QCalendarWidget>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QTextCharFormat>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>

#include "app/shell/translate.h"
#include "app/shell/ui/app_colors.h"
#include "app/shell/ui/buttons.h"
#include "app/shell/ui/flow_layout.h"
#include "app/shell/ui/fonts.h"
#include "app/shell/ui/icons.h"
#include "app/shell/ui/theme.h"
#include "app/shell/ui/ui_text.h"

namespace tessaro {

namespace {

// The time of day is dropped here, so limits on the same day are equal however their hours differ.
QDate toQDate(const LocalTime& t) {
    return QDate(t.year, t.month, t.day);
}

}  // namespace

DatePickerDialog::DatePickerDialog(QWidget* context, const QDate& first, const QDate& initial,
                                   const QDate& last, const QString& helpText)
    : ModalOverlay(context, Mode::Dialog) {
    // With `first` on 10 May and `last` on 3 May, `upper` becomes 10 May and the range is that
    // single day. std::clamp() below needs this, since its low bound must not lie above its high
    // one.
    const QDate upper = std::max(first, last);
    auto* card = new QFrame(this);
    card->setObjectName(QStringLiteral("FormCard"));
    auto* column = new QVBoxLayout(card);
    column->setContentsMargins(24, 20, 24, 16);
    column->setSpacing(12);

    auto* heading = new QLabel(helpText.isEmpty() ? qs(l10n::tr("Select date")) : helpText, card);
    heading->setTextFormat(Qt::PlainText);
    heading->setWordWrap(true);
    heading->setFont(textFont(TextStyle::TitleMedium, 600));
    column->addWidget(heading);

    calendar_ = new QCalendarWidget(card);
    calendar_->setGridVisible(false);
    calendar_->setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader);
    calendar_->setMinimumSize(320, 280);
    // Weekends in the ordinary text colour: a school's week need not end on Saturday and Sunday.
    calendar_->setWeekdayTextFormat(Qt::Saturday, QTextCharFormat());
    calendar_->setWeekdayTextFormat(Qt::Sunday, QTextCharFormat());
    calendar_->setDateRange(first, upper);
    // With a range of 10 to 20 May, an `initial` of 1 May selects 10 May.
    calendar_->setSelectedDate(std::clamp(initial, first, upper));
    // The days the picker will not take are drawn faint, as disabled, on every month shown.
    const auto markPage = [this, first, upper](int year, int month) {
        QTextCharFormat faint;
        faint.setForeground(withOpacity(currentTheme(this).scheme.onSurface, 0.38));
        // The grid also shows days of the neighbouring months, so the marking starts a week before
        // the 1st and covers 50 days. For March 2024 that is 23 February to 12 April.
        const QDate start = QDate(year, month, 1).addDays(-7);
        for (QDate day = start; day <= start.addDays(49); day = day.addDays(1)) {
            // Days inside the range get no format of their own. The limits are captured by value,
            // so the marks follow the range set here and not one set later through calendar().
            if (day < first || day > upper) calendar_->setDateTextFormat(day, faint);
        }
    };
    // currentPageChanged comes only when the month shown changes, so the first month has to be
    // marked by hand.
    markPage(calendar_->yearShown(), calendar_->monthShown());
    connect(calendar_, &QCalendarWidget::currentPageChanged, this, markPage);
    // The month arrows in the program's chevrons, pointing the way the months run (leftwards to the earlier
    // month in left-to-right, rightwards in right-to-left), in place of the platform's arrows.
    const QColor arrow = currentTheme(this).scheme.onSurfaceVariant;
    const bool rtl = calendar_->isRightToLeft();
    // The button is found by the object name Qt gives it inside the calendar. If there is no such
    // child, findChild() returns null and the calendar keeps its own arrow.
    if (auto* previous = calendar_->findChild<QToolButton*>(QStringLiteral("qt_calendar_prevmonth"))) {
        previous->setIcon(glyphIcon(rtl ? Icon::ChevronRight : Icon::ChevronLeft, arrow, 24));
        previous->setIconSize(QSize(24, 24));
    }
    if (auto* next = calendar_->findChild<QToolButton*>(QStringLiteral("qt_calendar_nextmonth"))) {
        next->setIcon(glyphIcon(rtl ? Icon::ChevronLeft : Icon::ChevronRight, arrow, 24));
        next->setIconSize(QSize(24, 24));
    }
    column->addWidget(calendar_);

    QPushButton* cancel = makeTextButton(qs(l10n::tr("Cancel")));
    QPushButton* ok = makeTextButton(qs(l10n::tr("OK")));
    ok->setDefault(true);
    column->addWidget(makeActionRow({cancel, ok}, {}, card));
    connect(cancel, &QPushButton::clicked, this, &DatePickerDialog::reject);
    connect(ok, &QPushButton::clicked, this, &DatePickerDialog::accept);
    // Qt emits activated for a double click or Enter on a day, so either one closes the dialog
    // with that day without a press of OK.
    connect(calendar_, &QCalendarWidget::activated, this, &DatePickerDialog::accept);

    setCard(card, 400);
}

QDate DatePickerDialog::selectedDate() const {
    return calendar_->selectedDate();
}

// Passes the date on without the clamping the constructor does; the limits are the calendar's own.
void DatePickerDialog::setSelectedDate(const QDate& date) {
    calendar_->setSelectedDate(date);
}

std::optional<LocalTime> pickDate(QWidget* context, const LocalTime& first, const LocalTime& initial,
                                  const LocalTime& last, const QString& helpText) {
    // exec() handles events while it waits, and the dialog may be destroyed in that time. The
    // QPointer then turns null, which is why it is tested before selectedDate() is called.
    QPointer<DatePickerDialog> dialog =
        new DatePickerDialog(context, toQDate(first), toQDate(initial), toQDate(last), helpText);
    const bool chosen = dialog->exec() == QDialog::Accepted && dialog != nullptr;
    std::optional<LocalTime> result;
    if (chosen) {
        const QDate date = dialog->selectedDate();
        result = LocalTime::date(date.year(), date.month(), date.day());
    }
    // Deleting through a null pointer does nothing, so this also holds when the dialog is already
    // gone.
    delete dialog;
    return result;
}

}  // namespace tessaro
