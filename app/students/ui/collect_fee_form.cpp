/*
 * Takes a fee payment from one student: the form shows what is due and gathers an amount, a method
 * and a note, and showCollectFee runs it in a dialog. A press of the save button parses the typed
 * amount, records the payment inside runFormSave and closes the dialog only when that reports
 * success. The balance is read right after the recording and goes, with the entry found by its id,
 * into the receipt preview. That id is fixed before the dialog opens, so repeated presses share
 * it.
 */
#include "app/students/ui/collect_fee_form.h"

#include <QButtonGroup>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>

#include "app/data/ids.h"
#include "app/data/text.h"
#include "app/shell/format.h"
#include "app/shell/money.h"
#include "app/shell/money_text.h"
#include "app/shell/record_labels.h"
#include "app/shell/ui/buttons.h"
#include "app/shell/ui/chip.h"
#include "app/shell/ui/elided_label.h"
#include "app/shell/ui/flow_layout.h"
#include "app/shell/ui/fonts.h"
#include "app/shell/ui/form_save.h"
#include "app/shell/ui/form_widgets.h"
#include "app/shell/ui/icons.h"
#include "app/shell/ui/labels.h"
#include "app/shell/ui/money_field.h"
#include "app/shell/ui/outlined_field.h"
#include "app/shell/ui/snack_bar.h"
#include "app/shell/ui/theme.h"
#include "app/shell/ui/ui_text.h"
#include "app/state/students_operations.h"
#include "app/students/statement.h"
#include "app/students/ui/fee_receipt_document.h"

namespace tessaro {

namespace {

// Comes back without a parent; the form's column adopts it in addWidget, and from then on it is
// freed with the form.
QWidget* studentHeader(const DataSet& data, const Student& student) {
    auto* row = new QWidget;
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(12);
    QLabel* avatar = startLabel(qs(nameInitial(student.name)), textFont(TextStyle::TitleMedium, 700));
    avatar->setAlignment(Qt::AlignCenter);
    // The 20px corner radius below is half of this side, which turns the square into a circle; the
    // two numbers change together.
    avatar->setFixedSize(40, 40);
    const ColorScheme& scheme = currentTheme(nullptr).scheme;
    avatar->setStyleSheet(QStringLiteral("background: %1; color: %2; border-radius: 20px;")
                              .arg(scheme.primaryContainer.name(), scheme.onPrimaryContainer.name()));
    layout->addWidget(avatar);
    auto* texts = new QVBoxLayout;
    texts->setSpacing(2);
    // A long name is cut: as a label it would widen the body past the card and push the fields off it.
    auto* name = new ElidedLabel(qs(student.name), 2);
    name->setObjectName(QStringLiteral("collectStudentName"));
    name->setFont(textFont(TextStyle::BodyMedium, 700));
    texts->addWidget(name);
    auto* subtitle = new ElidedLabel(qs(studentSubtitle(data, student)), 1);
    subtitle->setFont(textFont(TextStyle::BodySmall));
    subtitle->setColor(ToneRole::Muted);
    texts->addWidget(subtitle);
    layout->addLayout(texts, 1);
    return row;
}

// The sign goes into the wording, which collectBalanceLabel picks from the signed balance, and the
// figure is shown without it: -500 and 500 both print as 500. From 1 up the box has the warning
// tint, at zero and below the success tint.
QWidget* balanceBox(const Student& student, const Currency& currency) {
    auto* content = new QWidget;
    auto* layout = new QHBoxLayout(content);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(
        startLabel(qs(l10n::tr(collectBalanceLabel(student.balance))), textFont(TextStyle::BodyMedium)), 1);
    const std::int64_t shown = student.balance < 0 ? -student.balance : student.balance;
    QLabel* amount = startLabel(qs(isolatedMoney(shown, currency)), textFont(TextStyle::TitleLarge, 800));
    amount->setObjectName(QStringLiteral("collectBalance"));
    layout->addWidget(amount);
    return tintedBox(content, student.balance >= 1 ? Tone(ToneRole::Warning) : Tone(ToneRole::Success));
}

}  // namespace

// Reads the student and the data only while it builds and keeps no reference to either itself, so
// what the form shows stays as it was when opened, even if the record is replaced meanwhile.
CollectFeeForm::CollectFeeForm(const AppState& app, const Student& student, QWidget* parent)
    : QWidget(parent) {
    const DataSet& dataSet = app.data();
    const Currency& currency = dataSet.settings.currency;
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(12);
    column->addWidget(studentHeader(dataSet, student));
    column->addWidget(balanceBox(student, currency));

    std::vector<std::string> months;
    for (const std::string& month : latestFeeMonths(dataSet, student.id)) months.push_back(monthLabel(month));
    if (!months.empty()) {
        column->addWidget(noteLabel(qs(l10n::tr("Latest fees: {list}", {{"list", joinTexts(months, ", ")}})),
                                    Tone(ToneRole::Muted)));
    }

    amount_ = new MoneyField(currency, qs(l10n::tr("Amount received")));
    amount_->setObjectName(QStringLiteral("collectAmount"));
    // Offers the whole debt as the amount, as editable text that showCollectFee parses on saving.
    // With a balance of zero or below the field starts empty.
    if (student.balance >= 1) amount_->setText(qs(formatMoneyPlain(student.balance, currency)));
    amount_->setAutofocus(true);
    column->addWidget(amount_);

    auto* chips = new QWidget;
    auto* flow = new FlowLayout(chips);
    auto* group = new QButtonGroup(chips);
    group->setExclusive(true);
    for (PayMethod method : {PayMethod::cash, PayMethod::card, PayMethod::mobile, PayMethod::other}) {
        auto* chip = new Chip(qs(l10n::tr(payMethodLabel(method))), method == method_, chips);
        // The enum's number serves as the button id, which the click handler casts back. No method
        // may have the value -1: QButtonGroup takes that as a request to pick an id of its own.
        group->addButton(chip, static_cast<int>(method));
        flow->addWidget(chip);
    }
    // Follows clicks only; a chip checked from code would leave method_ unchanged.
    connect(group, &QButtonGroup::idClicked, this, [this](int id) { method_ = static_cast<PayMethod>(id); });
    column->addWidget(chips);

    note_ = new OutlinedField(qs(l10n::tr("Note")));
    note_->setObjectName(QStringLiteral("collectNote"));
    note_->setHint(qs(l10n::tr("e.g. November tuition")));
    column->addWidget(note_);
}

QString CollectFeeForm::amountText() const {
    return amount_->text();
}

std::string CollectFeeForm::note() const {
    return std::string(trimText(note_->text().toStdString()));
}

// The lambdas below capture locals by reference, which works because showFormDialog returns only
// once the dialog is done with them.
bool showCollectFee(QWidget* context, AppState& app, engine::ChannelMessenger& messenger,
                    const std::string& studentId) {
    const Student* opened = app.data().students.find(studentId);
    if (opened == nullptr) return false;
    // The dialog runs while other events are handled, so the context may be deleted under it; the
    // pointer then turns null.
    const QPointer<QWidget> guard(context);
    // Made once: a second press after a failed write finds the payment already recorded.
    const std::string entryId = newId();
    std::int64_t balanceAfter = 0;

    const FormOptions options = singleActionForm(
        460, qs(l10n::tr("Save and print receipt")), "saveCollectedFee",
        [&](FormDialog& form) {
            // The cast relies on the builder passed to showFormDialog below, which makes a
            // CollectFeeForm as the body.
            auto* body = static_cast<CollectFeeForm*>(form.body());
            // The currency is read at the press, not at the opening. Text that does not parse
            // leaves the dialog open with everything typed still in it.
            const auto amount = parseMoney(body->amountText().toStdString(), app.data().settings.currency);
            if (!amount) {
                showSnack(&form, qs(l10n::tr("Enter an amount.")), true);
                return;
            }
            const bool saved = runFormSave(form, context, [&] {
                // By id: a restore while the form was open has replaced the record it opened with.
                collectStudentPayment(app, studentId, *amount, body->method(), body->note(), entryId);
                // Taken at once, so the receipt states the balance this payment left and not a
                // later one.
                balanceAfter = app.data().students.find(studentId)->balance;
            });
            if (saved) form.closeWith(true);
        },
        Icon::CheckCircle);
    const auto result = showFormDialog(
        context, [&](FormDialog&) { return new CollectFeeForm(app, *opened, nullptr); },
        qs(l10n::tr("Collect fee")), options);
    // Without a result nothing was saved, which gives false. With a result but a context that is
    // gone or hidden, the payment stands: the message and the receipt are skipped and the answer
    // is still true.
    if (!result || guard == nullptr || !guard->isVisible()) return result.has_value();

    showSnack(context, qs(l10n::tr("Payment saved.")));
    const auto entry = std::find_if(app.data().entries.begin(), app.data().entries.end(),
                                    [&](const AccountEntry& e) { return e.id == entryId; });
    const Student* student = app.data().students.find(studentId);
    // A missing entry or student costs only the receipt, not the result.
    if (entry != app.data().entries.end() && student != nullptr) {
        runAction(context, [&] { showFeeReceipt(context, app, messenger, *student, *entry, balanceAfter); });
    }
    return true;
}

}  // namespace tessaro
