/*
 * Builds and runs the dialogs that open a shift, move cash in or out and close the shift. Each
 * show function gives the form dialog a body widget and a single action. Pressing the action takes
 * the raw texts from the body, parses them and applies the operation inside runFormSave, and the
 * dialog closes with a result only when that reports success. The bodies do no parsing of their
 * own. The action lambdas capture locals by reference, which relies on the dialog call returning
 * only after the dialog has ended.
 */
#include "app/counter/ui/drawer_forms.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QVBoxLayout>

#include "app/data/checked_money.h"
#include "app/data/ids.h"
#include "app/data/text.h"
#include "app/shell/money.h"
#include "app/shell/money_text.h"
#include "app/shell/translate.h"
#include "app/shell/ui/fonts.h"
#include "app/shell/ui/form_save.h"
#include "app/shell/ui/form_widgets.h"
#include "app/shell/ui/labels.h"
#include "app/shell/ui/money_field.h"
#include "app/shell/ui/outlined_field.h"
#include "app/shell/ui/segmented_control.h"
#include "app/shell/ui/snack_bar.h"
#include "app/shell/ui/ui_text.h"
#include "app/state/counter_operations.h"

namespace tessaro {

namespace {

// A label at the start and its money at the end.
QWidget* figureRow(const QString& label, const QString& value, const QFont& labelFont, const QFont& valueFont,
                   const char* objectName = nullptr) {
    auto* row = new QWidget;
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 3, 0, 3);
    // The stretch gives the label all spare width, which pushes the amount to the end of the row.
    layout->addWidget(startLabel(label, labelFont), 1);
    QLabel* amount = startLabel(value, valueFont);
    // Only the expected cash row passes a name; the other figures stay unnamed.
    if (objectName != nullptr) amount->setObjectName(QLatin1String(objectName));
    layout->addWidget(amount);
    return row;
}

}  // namespace

PayInOutForm::PayInOutForm(const Currency& currency, QWidget* parent) : QWidget(parent) {
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(12);
    // The order is a contract with takeOut(), which tests for index 0. Swapping the labels without
    // changing that test would reverse the direction of each move. The form starts on "Take out".
    direction_ = new SegmentedControl({qs(l10n::tr("Take out")), qs(l10n::tr("Put in"))}, 0);
    direction_->setObjectName(QStringLiteral("moveDirection"));
    direction_->segment(0)->setObjectName(QStringLiteral("takeOut"));
    direction_->segment(1)->setObjectName(QStringLiteral("putIn"));
    column->addWidget(direction_, 0, Qt::AlignLeading);

    amount_ = new MoneyField(currency, qs(l10n::tr("Amount")));
    amount_->setObjectName(QStringLiteral("moveAmount"));
    amount_->setAutofocus(true);
    column->addWidget(amount_);
    reason_ = new OutlinedField(qs(l10n::tr("Reason")));
    reason_->setObjectName(QStringLiteral("moveReason"));
    reason_->setHint(qs(l10n::tr("e.g. bank deposit, change float, petty cash")));
    column->addWidget(reason_);
}

bool PayInOutForm::takeOut() const {
    return direction_->current() == 0;
}

// Left as typed: showPayInOut parses it inside runFormSave, so that an amount that cannot be read
// is reported there.
QString PayInOutForm::amountText() const {
    return amount_->text();
}

// Trimmed before it reaches moveCash, so a reason made of spaces alone arrives there as an empty
// string.
std::string PayInOutForm::reason() const {
    return std::string(trimText(reason_->text().toStdString()));
}

CloseShiftForm::CloseShiftForm(const ShiftSummary& s, const Currency& currency, QWidget* parent)
    : QWidget(parent) {
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    const QFont body = textFont(TextStyle::BodyMedium);
    const auto money = [&](std::int64_t amount) { return qs(isolatedMoney(amount, currency)); };
    // Payments in and out share one row as a net figure: 5000 in and 2000 out give 3000, and more
    // out than in gives a negative amount.
    const std::int64_t account = subtractMoney(s.accountIn, s.accountOut);
    // The labels stay untranslated in this table and go through tr() in the loop. Refunds are
    // subtracted from 0 so that they read as money leaving the drawer: refunds of 500 show as
    // -500.
    const std::pair<std::string_view, std::int64_t> rows[] = {
        {l10n::noop("Opening float"), s.shift.openingFloat},
        {l10n::noop("Cash sales"), s.cashSales},
        {l10n::noop("Cash refunds"), subtractMoney(0, s.cashRefunds)},
        {l10n::noop("Account payments"), account},
        {l10n::noop("Paid in / out"), s.paidInOut},
    };
    for (const auto& [label, amount] : rows) {
        column->addWidget(figureRow(qs(l10n::tr(label)), money(amount), body, body));
    }
    auto* divider = new QFrame;
    divider->setFrameShape(QFrame::HLine);
    divider->setFrameShadow(QFrame::Plain);
    divider->setForegroundRole(QPalette::Mid);
    column->addWidget(divider);
    // The expected cash comes from the summary and is not added up from the rows above, so a new
    // row here does not change it.
    column->addWidget(figureRow(qs(l10n::tr("Expected cash")), money(s.expected),
                                textFont(TextStyle::BodyMedium, 700), textFont(TextStyle::TitleMedium, 800),
                                "expectedCash"));
    column->addSpacing(14);
    // Starts empty, unlike the opening float, which may be filled in with a suggestion.
    counted_ = new MoneyField(currency, qs(l10n::tr("Cash counted")));
    counted_->setObjectName(QStringLiteral("countedCash"));
    counted_->setAutofocus(true);
    column->addWidget(counted_);
}

QString CloseShiftForm::countedText() const {
    return counted_->text();
}

bool showOpenShift(QWidget* context, AppState& app) {
    // Made once: a second press after a failed write finds the shift already opened.
    const std::string shiftId = newId();
    // Assigned by the body builder further down and read by the action, which can run only once
    // the dialog with its field is up.
    MoneyField* floatField = nullptr;
    const FormOptions options =
        singleActionForm(400, qs(l10n::tr("Open shift")), "openShiftAction", [&](FormDialog& form) {
            // Parsing happens inside the callback too, so that a text that cannot be read takes
            // the same path as a refusal by the operation and leaves the dialog open for another
            // try.
            const bool opened = runFormSave(form, context, [&] {
                const Currency& currency = app.data().settings.currency;
                openShift(app, parseOpeningFloat(floatField->text().toStdString(), currency), shiftId);
            });
            if (opened) form.closeWith(true);
        });
    const auto result = showFormDialog(
        context,
        [&](FormDialog&) {
            const Currency& currency = app.data().settings.currency;
            floatField = new MoneyField(currency, qs(l10n::tr("Cash in drawer now (float)")));
            floatField->setObjectName(QStringLiteral("openingFloat"));
            // With nothing to suggest the field stays empty. The text is the plain money format
            // because parseOpeningFloat reads it back when the user accepts it unchanged.
            if (const auto offered = suggestedFloat(app.data())) {
                floatField->setText(qs(formatMoneyPlain(*offered, currency)));
            }
            floatField->setAutofocus(true);
            return floatField;
        },
        qs(l10n::tr("Open shift")), options);
    // A dialog dismissed without the action succeeding carries no result, which makes this false.
    return result.has_value();
}

bool showPayInOut(QWidget* context, AppState& app) {
    const FormOptions options =
        singleActionForm(420, qs(l10n::tr("Save")), "saveCashMove", [&](FormDialog& form) {
            // The cast is unchecked; it holds because the builder passed to showFormDialog below
            // creates exactly this type. Change the two together.
            auto* body = static_cast<PayInOutForm*>(form.body());
            const bool saved = runFormSave(form, context, [&] {
                const Currency& currency = app.data().settings.currency;
                moveCash(app, parseCashMove(body->amountText().toStdString(), currency, body->takeOut()),
                         body->reason());
            });
            if (saved) form.closeWith(true);
        });
    const auto result = showFormDialog(
        context, [&](FormDialog&) { return new PayInOutForm(app.data().settings.currency); },
        qs(l10n::tr("Pay in or out")), options);
    return result.has_value();
}

// With no shift open there is nothing to show: the error is thrown inside runAction so that it is
// reported like any other refusal, and no dialog appears.
std::optional<ShiftSummary> showCloseShift(QWidget* context, AppState& app) {
    const Shift* open = findOpenShift(app.data());
    if (open == nullptr) {
        runAction(context, [] { throw UserError(std::string(kNoShiftOpen)); });
        return std::nullopt;
    }
    // Becomes null if the context widget is destroyed while the dialog waits, which is checked
    // before the snack bar is shown on it.
    const QPointer<QWidget> guard(context);
    // The form shows the figures of this moment. `open` points into the app's data and is not used
    // after this line, so later changes to the shifts cannot leave it dangling in use.
    const ShiftSummary opened = shiftSummary(app.service(), *open);
    // Filled when closeShift returns. It stays empty if the dialog is cancelled or if parsing or
    // closing throws, so it carries the outcome and the dialog's own result is not needed.
    std::optional<ShiftSummary> closed;
    const FormOptions options =
        singleActionForm(440, qs(l10n::tr("Close shift")), "closeShiftAction", [&](FormDialog& form) {
            auto* body = static_cast<CloseShiftForm*>(form.body());
            const bool done = runFormSave(form, context, [&] {
                const Currency& currency = app.data().settings.currency;
                closed = closeShift(app, parseCountedCash(body->countedText().toStdString(), currency));
            });
            if (done) form.closeWith(true);
        });
    showFormDialog(
        context, [&](FormDialog&) { return new CloseShiftForm(opened, app.data().settings.currency); },
        qs(l10n::tr("Close shift")), options);
    // The message uses the summary that closeShift returned, not the one taken before the dialog.
    // If the context has gone the message is skipped, but the caller still gets the summary.
    if (closed && guard != nullptr) {
        const CloseMessage message = closeShiftMessage(*closed);
        const std::string amount = isolatedMoney(message.amount, app.data().settings.currency);
        showSnack(guard, qs(l10n::tr(message.text, {{"n", amount}})), message.isError);
    }
    return closed;
}

}  // namespace tessaro
