/*
 * Edits one line of the open bill in a dialog, or removes it. The body is filled from a copy of
 * the line and gathers the changes: texts in the fields, discount and seller in members. Nothing
 * reaches the bill until save() has parsed both texts and then writes each value by line index.
 * The Save button and Enter in the quantity field both go through save() and close the dialog when
 * it returns true. The index must keep naming the same line for as long as the dialog is open.
 */
#include "app/counter/ui/line_editor.h"

#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

#include "app/counter/bill_edit.h"
#include "app/counter/ui/discount_form.h"
#include "app/school/teacher_palette.h"
#include "app/shell/format.h"
#include "app/shell/money.h"
#include "app/shell/money_text.h"
#include "app/shell/ui/action_runner.h"
#include "app/shell/ui/buttons.h"
#include "app/shell/ui/chip.h"
#include "app/shell/ui/flow_layout.h"
#include "app/shell/ui/fonts.h"
#include "app/shell/ui/form_dialog.h"
#include "app/shell/ui/icons.h"
#include "app/shell/ui/money_field.h"
#include "app/shell/ui/outlined_field.h"
#include "app/shell/ui/snack_bar.h"
#include "app/shell/ui/ui_text.h"
#include "app/state/counter_operations.h"

namespace tessaro {
namespace {

QIcon colorDot(std::uint32_t rgb) {
    QPixmap pixmap(14, 14);
    // A new pixmap has undefined content, so it is cleared first; otherwise the corners around the
    // dot could show anything.
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    // fromRgb ignores the alpha bits and yields an opaque colour, so 0x00FF0000 paints solid red.
    painter.setBrush(QColor::fromRgb(rgb));
    painter.drawEllipse(QRectF(0, 0, 14, 14));
    return QIcon(pixmap);
}

// Holds the pending edit. The line passed in is read during construction and not kept, so closing
// the dialog without saving drops the changes.
class LineEditorBody : public QWidget {
  public:
    LineEditorBody(AppState& app, const BillLine& line)
        : app_(app), discount_(line.discount), sellerId_(line.staffId) {
        const Currency& currency = app.data().settings.currency;
        auto* column = new QVBoxLayout(this);
        column->setContentsMargins(0, 0, 0, 0);
        column->setSpacing(12);
        qty_ = new OutlinedField(qs(l10n::tr("Quantity ({unit})", {{"unit", line.product.unit}})));
        qty_->setObjectName(QStringLiteral("lineQty"));
        qty_->lineEdit()->setInputMethodHints(Qt::ImhFormattedNumbersOnly);
        qty_->setText(qs(formatNumber(line.qty)));
        column->addWidget(qty_);
        price_ = new MoneyField(currency, qs(l10n::tr("Price for this sale")));
        price_->setObjectName(QStringLiteral("linePrice"));
        // Plain money text, because save() parses this field again even when the user never
        // touched it.
        price_->setText(qs(formatMoneyPlain(line.unitPrice, currency)));
        column->addWidget(price_);
        discountButton_ = makeOutlinedButton(QString());
        discountButton_->setObjectName(QStringLiteral("lineDiscount"));
        discountButton_->setIcon(glyphIcon(Icon::Percent, palette().color(QPalette::ButtonText), 18));
        column->addWidget(discountButton_, 0, Qt::AlignLeading);
        QObject::connect(discountButton_, &QPushButton::clicked, this, [this, &currency] {
            // No value means the dialog was closed without a choice and the old discount stays.
            // Choosing no discount does return a value, an empty discount, which replaces the old
            // one.
            if (const auto chosen =
                    showDiscountDialog(this, currency, discount_, qs(l10n::tr("Discount on item")))) {
                discount_ = *chosen;
                showDiscount();
            }
        });
        showDiscount();

        // A seller who is not in this list gets no checked chip, yet sellerId_ still holds the id,
        // and save() leaves the seller as it is unless a chip is clicked. With an empty list the
        // whole section is left out.
        const std::vector<const StaffMember*> staff = app.data().activeStaffSorted();
        if (!staff.empty()) {
            auto* heading = new QLabel(qs(l10n::tr("Sold by")));
            heading->setFont(textFont(TextStyle::BodyMedium, 600));
            column->addWidget(heading);
            auto* chips = new QWidget;
            auto* flow = new FlowLayout(chips, 6, 6);
            for (const StaffMember* member : staff) {
                auto* chip = new Chip(qs(member->name), member->id == sellerId_);
                chip->setObjectName(QStringLiteral("seller:") + qs(member->id));
                chip->setIcon(colorDot(TeacherPalette::colorOf(member->color)));
                flow->addWidget(chip);
                sellers_.push_back({chip, member->id});
                // Copied into the handler, which runs long after this loop, so that it does not
                // depend on the staff record staying where it is.
                const std::string id = member->id;
                QObject::connect(chip, &QPushButton::clicked, this, [this, id] {
                    // A click on the chosen seller clears the choice: with "a" chosen, clicking
                    // "a" gives an empty id and clicking "b" gives "b". All chips are then set
                    // from sellerId_, so at most the matching one is checked, whatever the click
                    // did to the chip itself.
                    sellerId_ = sellerId_ == id ? std::string() : id;
                    for (const auto& [c, memberId] : sellers_) c->setChecked(memberId == sellerId_);
                });
            }
            column->addWidget(chips);
        }
    }

    QLineEdit* qtyEdit() const { return qty_->lineEdit(); }

    // Saves into the open bill; false (after saying why) when the texts cannot be saved.
    bool save(std::size_t index) {
        const Currency& currency = app_.data().settings.currency;
        // Both texts are parsed before the first setter runs, so a bad price cannot leave the bill
        // with a new quantity and the old price.
        const auto edit = runAction(this, [&] {
            return parseLineEdit(qty_->text().toStdString(), price_->text().toStdString(), currency);
        });
        if (!edit) return false;
        // The index is not checked here; showLineEditor tested it when the dialog was opened. The
        // id is copied because the setters below change the bill.
        const std::string oldSeller = app_.openBill().lines[index].staffId;
        setLineQty(app_, index, edit->qty);
        setLinePrice(app_, index, edit->unitPrice);
        setLineDiscount(app_, index, discount_);
        // Written only when it differs, so an unchanged seller is not looked up in the staff
        // again.
        if (sellerId_ != oldSeller) setLineSeller(app_, index, app_.data().staff.find(sellerId_));
        return true;
    }

  private:
    void showDiscount() {
        const Currency& currency = app_.data().settings.currency;
        QString text;
        if (discount_.isNone()) {
            text = qs(l10n::tr("Add discount"));
        } else {
            // The percent wins when it is above 0; otherwise the amount is shown. A percent of 0
            // with an amount of 500 therefore shows the money.
            const std::string n = discount_.percent > 0 ? percentText(discount_.percent) + "%"
                                                        : isolatedMoney(discount_.amount, currency);
            text = qs(l10n::tr("Discount: {n}", {{"n", n}}));
        }
        discountButton_->setText(text);
    }

    AppState& app_;
    Discount discount_;
    std::string sellerId_;
    OutlinedField* qty_ = nullptr;
    MoneyField* price_ = nullptr;
    QPushButton* discountButton_ = nullptr;
    // Pairs each chip with its staff id so that one click can update the whole row of chips.
    std::vector<std::pair<Chip*, std::string>> sellers_;
};

}  // namespace

// An index past the end of the open bill returns without a dialog.
void showLineEditor(QWidget* context, AppState& app, std::size_t index) {
    if (index >= app.openBill().lines.size()) return;
    // A copy, so the body and the window title do not depend on the bill's own line while the
    // dialog is open.
    const BillLine line = app.openBill().lines[index];
    // Set by the body builder below. The handlers capture the variable by reference and read it
    // when a button is pressed, so it does not matter that it is still null here.
    LineEditorBody* body = nullptr;
    FormOptions options;
    options.maxWidth = 420;
    options.actions = [&](FormDialog& form) {
        auto* remove = makeTextButton(qs(l10n::tr("Remove")));
        remove->setObjectName(QStringLiteral("removeLine"));
        remove->setIcon(glyphIcon(Icon::Delete, remove->palette().color(QPalette::ButtonText), 18));
        auto* save = makeFilledButton(qs(l10n::tr("Save")));
        save->setObjectName(QStringLiteral("saveLine"));
        // Removes at once and ignores whatever was typed. With the form as the receiver, the
        // connection ends with the dialog.
        QObject::connect(remove, &QPushButton::clicked, &form, [&] {
            removeLine(app, index);
            form.closeWith(QVariant(true));
        });
        QObject::connect(save, &QPushButton::clicked, &form, [&] {
            if (body->save(index)) form.closeWith(QVariant(true));
        });
        return QList<QAbstractButton*>{remove, save};
    };
    showFormDialog(
        context,
        [&](FormDialog& form) {
            body = new LineEditorBody(app, line);
            // The quantity's own Enter saves once; the form must not press its button as well.
            keepEnterInField(body->qtyEdit());
            QObject::connect(body->qtyEdit(), &QLineEdit::returnPressed, &form, [&] {
                if (body->save(index)) form.closeWith(QVariant(true));
            });
            // Queued so that the focus is set when the event loop next runs, after the body has
            // been returned to the form; at this point it is not yet part of the dialog.
            QMetaObject::invokeMethod(body->qtyEdit(), qOverload<>(&QWidget::setFocus), Qt::QueuedConnection);
            return body;
        },
        qs(line.product.name), options);
}

}  // namespace tessaro
