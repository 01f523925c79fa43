/*
 * Shows the inputs for adding fees to one student and runs the dialog around them until the charge
 * is saved or the form is given up. Chip presses and amount edits lead to refreshTotal, which
 * works out the total anew from the current inputs. When the action is pressed, showAddFees reads
 * the same inputs back through the form's getters, turns them into fee lines and hands them to
 * addFees. The form itself changes no data.
 */
#include "app/students/ui/add_fees_form.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>

#include "app/data/ids.h"
#include "app/data/text.h"
#include "app/shell/money.h"
#include "app/shell/money_text.h"
#include "app/shell/ui/buttons.h"
#include "app/shell/ui/chip.h"
#include "app/shell/ui/flow_layout.h"
#include "app/shell/ui/fonts.h"
#include "app/shell/ui/form_save.h"
#include "app/shell/ui/form_widgets.h"
#include "app/shell/ui/labels.h"
#include "app/shell/ui/money_field.h"
#include "app/shell/ui/outlined_field.h"
#include "app/shell/ui/ui_text.h"
#include "app/state/students_operations.h"
#include "app/students/fee_plan.h"
#include "app/students/ui/fee_item_chips.h"

namespace tessaro {

AddFeesForm::AddFeesForm(const AppState& app, QWidget* parent) : QWidget(parent), app_(app) {
    const DataSet& dataSet = app.data();
    const Currency& currency = dataSet.settings.currency;
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(12);

    column->addWidget(headingLabel(qs(l10n::tr("Fee items"))));
    const auto items = feeItems(dataSet);
    if (items.empty()) {
        column->addWidget(noteLabel(qs(l10n::tr("Add fee items under School › Fee and shop items.")),
                                    Tone(ToneRole::Muted)));
    } else {
        // The callback uses total_, which is null until the end of this constructor, so it must
        // not run before then.
        column->addWidget(feeItemChips(items, currency, chosen_, [this] { refreshTotal(); }));
    }

    column->addWidget(headingLabel(qs(l10n::tr("Something else"))));
    feeName_ = new OutlinedField(qs(l10n::tr("Fee name")));
    feeName_->setObjectName(QStringLiteral("feeName"));
    feeName_->setHint(qs(l10n::tr("e.g. Science trip")));
    amount_ = new MoneyField(currency, qs(l10n::tr("Amount")));
    amount_->setObjectName(QStringLiteral("feeAmount"));
    connect(amount_, &MoneyField::changed, this, [this] { refreshTotal(); });
    column->addWidget(sideBySide(feeName_, amount_, 3, 2));

    note_ = new OutlinedField(qs(l10n::tr("Note")));
    note_->setObjectName(QStringLiteral("feeNote"));
    column->addWidget(note_);

    auto* totalRow = new QHBoxLayout;
    auto* totalLabel = new QLabel(qs(l10n::tr("Total")));
    totalLabel->setFont(textFont(TextStyle::TitleMedium, 700));
    totalRow->addWidget(totalLabel, 1);
    total_ = new QLabel;
    total_->setObjectName(QStringLiteral("feeTotal"));
    // A QLabel guesses by default whether its text is rich text; plain text shows the currency's
    // own characters as they are.
    total_->setTextFormat(Qt::PlainText);
    total_->setFont(textFont(TextStyle::TitleMedium, 800));
    totalRow->addWidget(total_);
    column->addLayout(totalRow);
    // Nothing has been edited yet, so the first total is asked for here, once amount_ and total_
    // both exist.
    refreshTotal();
}

void AddFeesForm::refreshTotal() {
    // The amount goes in as typed, so reading it as money is left to addFeesTotal. The fee name
    // isn't passed and can't alter the total.
    total_->setText(
        qs(isolatedMoney(addFeesTotal(app_.data(), chosen_, amountText()), app_.data().settings.currency)));
}

std::string AddFeesForm::feeName() const {
    return feeName_->text().toStdString();
}
std::string AddFeesForm::amountText() const {
    return amount_->text().toStdString();
}
std::string AddFeesForm::note() const {
    return std::string(trimText(note_->text().toStdString()));
}

bool showAddFees(QWidget* context, AppState& app, const std::string& studentId) {
    // The pointer is used only before the dialog opens; afterwards the student is known by id
    // alone.
    const Student* opened = app.data().students.find(studentId);
    if (opened == nullptr) return false;
    const std::string name = opened->name;
    // Made once: a second press after a failed write finds the charge already made.
    const std::string chargeId = newId();

    const FormOptions options =
        singleActionForm(520, qs(l10n::tr("Add to account")), "saveAddedFees", [&](FormDialog& form) {
            // The cast holds because the factory given to showFormDialog below makes an
            // AddFeesForm.
            auto* body = static_cast<AddFeesForm*>(form.body());
            const bool saved = runFormSave(form, context, [&] {
                const auto lines =
                    addFeesLines(app.data(), body->chosenItems(), body->feeName(), body->amountText());
                // By id: a restore while the form was open has replaced the record it opened with.
                addFees(app, studentId, lines, body->note(), chargeId);
            });
            // A save that failed leaves the form open with its inputs, and the next press uses the
            // same chargeId.
            if (saved) form.closeWith(true);
        });
    const auto result = showFormDialog(
        context, [&](FormDialog&) { return new AddFeesForm(app); },
        qs(l10n::tr("Add fees for {name}", {{"name", name}})), options);
    return result.has_value();
}

}  // namespace tessaro
