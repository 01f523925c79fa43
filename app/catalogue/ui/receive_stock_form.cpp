/*
 * Builds the form that books a delivery into stock, and the dialog around it. Scanned or picked
 * products become entries of lines_, and the rows on screen are drawn from that vector: adding or
 * removing an entry redraws them all, while typing in a row writes back into its entry and
 * refreshes the total. The supplier choice decides whether an amount paid now is asked for.
 * Submitting hands the lines, supplier, reference and entry id to receiveStock through
 * runFormSave, and the button closes the dialog with true only after that succeeded.
 */
#include "app/catalogue/ui/receive_stock_form.h"

#include <QComboBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include "app/catalogue/ui/catalogue_icons.h"
#include "app/catalogue/ui/supplier_forms.h"
#include "app/data/ids.h"
#include "app/data/numbers.h"
#include "app/data/text.h"
#include "app/shell/format.h"
#include "app/shell/money.h"
#include "app/shell/money_text.h"
#include "app/shell/translate.h"
#include "app/shell/ui/buttons.h"
#include "app/shell/ui/fonts.h"
#include "app/shell/ui/form_dialog.h"
#include "app/shell/ui/form_save.h"
#include "app/shell/ui/labels.h"
#include "app/shell/ui/money_field.h"
#include "app/shell/ui/outlined_field.h"
#include "app/shell/ui/snack_bar.h"
#include "app/shell/ui/theme.h"
#include "app/shell/ui/ui_text.h"
#include "app/state/catalogue_operations.h"

namespace tessaro {

namespace {

constexpr int kSearchResults = 6;

// A Plain frame draws its line in the widget's foreground role, so Mid gives the colour and
// follows the palette.
QFrame* divider(QWidget* parent) {
    auto* line = new QFrame(parent);
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Plain);
    line->setForegroundRole(QPalette::Mid);
    return line;
}

}  // namespace

// entryId_ is made here and not in submit, so pressing "Add to stock" again after a refusal passes
// the same id. narrow_ is never changed afterwards: resizing the window does not lay the lines out
// again.
ReceiveStockForm::ReceiveStockForm(AppState& app, bool narrow, QWidget* parent)
    : QWidget(parent), app_(app), narrow_(narrow), entryId_(newId()) {
    const Theme& theme = currentTheme(this);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(12);

    auto* supplierRow = new QHBoxLayout;
    supplierRow->setSpacing(8);
    auto* supplierColumn = new QVBoxLayout;
    supplierColumn->setSpacing(2);
    supplierColumn->addWidget(startLabel(qs(l10n::tr("Supplier")), textFont(TextStyle::LabelMedium), this));
    supplier_ = new QComboBox(this);
    // As wide as the form gives it, not as its longest supplier: a long name is cut in the box, whole in the
    // list that opens.
    supplier_->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    supplier_->setMinimumContentsLength(12);
    supplierColumn->addWidget(supplier_);
    supplierRow->addLayout(supplierColumn, 1);
    newSupplier_ = makeIconButton(catalogue_icons::kAddBusiness, qs(l10n::tr("New supplier")), this);
    supplierRow->addWidget(newSupplier_, 0, Qt::AlignBottom);
    column->addLayout(supplierRow);

    reference_ = new OutlinedField(qs(l10n::tr("Invoice or delivery number")), this);
    column->addWidget(reference_);

    search_ = new QLineEdit(this);
    search_->setPlaceholderText(qs(l10n::tr("Scan or search a product to add")));
    search_->setClearButtonEnabled(true);
    search_->addAction(glyphIcon(catalogue_icons::kBarcode, theme.scheme.onSurfaceVariant, 20),
                       QLineEdit::LeadingPosition);
    column->addWidget(search_);
    results_ = new QWidget(this);
    resultColumn_ = new QVBoxLayout(results_);
    resultColumn_->setContentsMargins(0, 0, 0, 0);
    resultColumn_->setSpacing(0);
    // A hidden widget takes no room in the column, not even its spacing of 12, so an empty result
    // list leaves no gap under the search field.
    results_->hide();
    column->addWidget(results_);

    linesBox_ = new QWidget(this);
    lineColumn_ = new QVBoxLayout(linesBox_);
    lineColumn_->setContentsMargins(0, 0, 0, 0);
    lineColumn_->setSpacing(8);
    column->addWidget(linesBox_);

    column->addWidget(divider(this));
    total_ = startLabel(QString(), textFont(TextStyle::TitleMedium, 700), this);
    column->addWidget(total_);

    paid_ = new MoneyField(app.data().settings.currency, qs(l10n::tr("Paid now")), this);
    column->addWidget(paid_);
    paidHelp_ = noteLabel(QString(), this);
    paidHelp_->setWordWrap(true);
    column->addWidget(paidHelp_);

    // These come after the widgets because they write into them: fillSuppliers reaches the paid
    // field through chooseSupplier, and rebuildLines sets the total label. They come before the
    // connections, so the first fill runs no handler.
    fillSuppliers();
    rebuildLines();
    showPaid();

    // activated reports only a choice made by the user, not a change of index from code. The first
    // item, "No supplier", carries no id and is passed on as nullopt.
    connect(supplier_, qOverload<int>(&QComboBox::activated), this, [this](int index) {
        const QString id = supplier_->itemData(index).toString();
        chooseSupplier(id.isEmpty() ? std::nullopt : std::optional<std::string>(id.toStdString()));
    });
    connect(newSupplier_, &QToolButton::clicked, this, [this] {
        const auto saved = showSupplierEditor(this, app_, nullptr);
        if (!saved) return;
        // The box must be filled again first, since chooseSupplier looks the new supplier's item
        // up in it. When the editor gives nothing back, the present choice stays.
        fillSuppliers();
        chooseSupplier(saved->id);
    });
    // Running on each change keeps listed_ in step with the text, which takeSearch relies on when
    // Enter is pressed.
    connect(search_, &QLineEdit::textChanged, this, [this] { showResults(); });
    // Enter takes a scanned code or the typed search, not the form's "Add to stock".
    keepEnterInField(search_);
    connect(search_, &QLineEdit::returnPressed, this, [this] { takeSearch(); });
}

void ReceiveStockForm::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // The zero timer sets the focus once control is back in the event loop, after the showing is
    // done. With search_ as its context the call is dropped if the field is gone by then.
    QTimer::singleShot(0, search_, [field = search_] { field->setFocus(); });
}

// Refills the box from the data and selects supplierId_ again, because clearing loses the
// selection. The blocker covers the index changes that clear and addItem cause by themselves; the
// one inside chooseSupplier restores the blocked state it found, so the two nest.
void ReceiveStockForm::fillSuppliers() {
    const QSignalBlocker quiet(supplier_);
    supplier_->clear();
    supplier_->addItem(qs(l10n::tr("No supplier")), QString());
    for (const auto& [id, supplier] : app_.data().suppliers) supplier_->addItem(qs(supplier.name), qs(id));
    chooseSupplier(supplierId_);
}

// Sets the supplier, the box and the paid field together. An id that is not in the data counts as
// no supplier. fillSuppliers passes supplierId_ itself, which works because the conditional builds
// a new value before the assignment.
void ReceiveStockForm::chooseSupplier(const std::optional<std::string>& supplierId) {
    supplierId_ = supplierId && app_.data().suppliers.contains(*supplierId) ? supplierId : std::nullopt;
    const QSignalBlocker quiet(supplier_);
    // Item 0 is "No supplier" and the suppliers follow from 1. findData gives -1 for an id the box
    // does not hold, and max turns that into 0, where -1 would leave the box blank.
    supplier_->setCurrentIndex(supplierId_ ? std::max(0, supplier_->findData(qs(*supplierId_))) : 0);
    showPaid();
}

// Reads the buttons from the widget tree, so no separate list of them has to be kept. The pointers
// hold until the search text changes, when showResults deletes the buttons.
QList<QPushButton*> ReceiveStockForm::resultButtons() const {
    return results_->findChildren<QPushButton*>(QString(), Qt::FindDirectChildrenOnly);
}

// Rebuilds the result list from scratch for the current text. listed_ takes the ids in the same
// order as the buttons.
void ReceiveStockForm::showResults() {
    for (QPushButton* button : resultButtons()) delete button;
    listed_.clear();
    const std::string text = search_->text().toStdString();
    // The old buttons and ids are dropped before this return, so a blank search leaves nothing for
    // Enter to pick.
    if (trimText(text).empty()) {
        results_->hide();
        return;
    }
    const DataSet& dataSet = app_.data();
    const Currency& currency = dataSet.settings.currency;
    for (const Product* product : dataSet.searchProducts(text, kSearchResults)) {
        listed_.push_back(product->id);
        const std::string line =
            l10n::tr("Cost {n} · stock {n2}",
                     {{"n", isolatedMoney(product->cost, currency)}, {"n2", formatNumber(product->stock)}});
        auto* button = makeTextButton(qs(product->name) + QLatin1Char('\n') + qs(line), results_);
        button->setStyleSheet(QStringLiteral("text-align: left; padding: 6px 8px;"));
        button->setAutoDefault(false);
        // The handler keeps the id and not the pointer, as the product may be replaced or removed
        // before the click is handled; it looks the product up again and adds nothing when it is
        // gone.
        const std::string id = product->id;
        // Queued: adding a line empties the search field, which rebuilds this list with the button in it.
        connect(button, &QPushButton::clicked, this, [this, id] {
            QMetaObject::invokeMethod(
                this,
                [this, id] {
                    if (const Product* picked = app_.data().products.find(id)) addLine(*picked);
                },
                Qt::QueuedConnection);
        });
        resultColumn_->addWidget(button);
    }
    results_->setVisible(!listed_.empty());
}

// Handles Enter. A product whose code matches the text wins; failing that, the listed product is
// taken if it is the only one. With two or more listed, or none, nothing is added and the text
// stays for further typing.
void ReceiveStockForm::takeSearch() {
    const DataSet& dataSet = app_.data();
    const Product* found = dataSet.findProductByCode(search_->text().toStdString());
    if (found == nullptr && listed_.size() == 1) found = dataSet.products.find(listed_.front());
    if (found != nullptr) addLine(*found);
}

// Starts the line at quantity 1 and the product's present cost. No earlier line is looked for, so
// adding the same product twice gives two lines, each with its own quantity and cost.
void ReceiveStockForm::addLine(const Product& product) {
    lines_.push_back({product, 1, product.cost});
    // Clearing emits textChanged, so showResults also empties the result list, and the field is
    // ready for the next scan.
    search_->clear();
    rebuildLines();
}

// An index outside the lines is ignored. This matters because the remove button calls in through
// the event queue, when the lines may already have changed.
void ReceiveStockForm::removeLine(int line) {
    if (line < 0 || line >= static_cast<int>(lines_.size())) return;
    lines_.erase(lines_.begin() + line);
    rebuildLines();
}

// The three accessors use at(), so an index outside the lines throws std::out_of_range; a negative
// one becomes a huge size_t and throws too. The returned widgets last only until the next
// rebuildLines.
OutlinedField* ReceiveStockForm::quantityField(int line) const {
    return quantities_.at(static_cast<std::size_t>(line));
}
OutlinedField* ReceiveStockForm::unitCostField(int line) const {
    return costs_.at(static_cast<std::size_t>(line));
}
QToolButton* ReceiveStockForm::removeButton(int line) const {
    return removes_.at(static_cast<std::size_t>(line));
}

void ReceiveStockForm::rebuildLines() {
    // takeAt hands over the layout item but leaves its widget alive, so both are deleted. The
    // fields and the button are children of the row and go with it, which leaves the three vectors
    // below dangling until they are cleared.
    while (QLayoutItem* item = lineColumn_->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    quantities_.clear();
    costs_.clear();
    removes_.clear();
    const Currency& currency = app_.data().settings.currency;
    for (std::size_t i = 0; i < lines_.size(); ++i) {
        auto* row = new QWidget(linesBox_);
        auto* name = startLabel(qs(lines_[i].product.name), textFont(TextStyle::BodyMedium, 600), row);
        name->setWordWrap(true);
        auto* quantity = new OutlinedField(qs(l10n::tr("Qty")), row);
        // The text comes from the stored value, so a redraw replaces anything typed that could not
        // be read. It is set before the handlers are connected and does not trigger them.
        quantity->setText(qs(formatNumber(lines_[i].quantity)));
        quantity->setFixedWidth(96);
        auto* cost = new OutlinedField(qs(l10n::tr("Unit cost")), row);
        cost->setText(qs(formatMoneyPlain(lines_[i].unitCost, currency)));
        cost->setFixedWidth(128);
        QToolButton* remove = makeIconButton(catalogue_icons::kRemove, qs(l10n::tr("Remove")), row);
        if (narrow_) {
            auto* stacked = new QVBoxLayout(row);
            stacked->setContentsMargins(0, 0, 0, 0);
            stacked->setSpacing(4);
            stacked->addWidget(name);
            auto* fields = new QHBoxLayout;
            fields->setSpacing(8);
            fields->addWidget(quantity);
            fields->addWidget(cost);
            fields->addStretch(1);
            fields->addWidget(remove);
            stacked->addLayout(fields);
        } else {
            auto* across = new QHBoxLayout(row);
            across->setContentsMargins(0, 0, 0, 0);
            across->setSpacing(8);
            across->addWidget(name, 1);
            across->addWidget(quantity);
            across->addWidget(cost);
            across->addWidget(remove);
        }
        // A text that does not read keeps the line's last value; a negative cost is taken and refused on
        // "Add to stock".
        connect(quantity->lineEdit(), &QLineEdit::textChanged, this, [this, i](const QString& text) {
            if (const auto value = parseQuantity(text.toStdString())) lines_[i].quantity = *value;
            showTotal();
        });
        connect(cost->lineEdit(), &QLineEdit::textChanged, this, [this, i](const QString& text) {
            if (const auto value = parseMoney(text.toStdString(), app_.data().settings.currency))
                lines_[i].unitCost = *value;
            showTotal();
        });
        // Queued because removeLine redraws the rows and so deletes this very button, which must
        // not happen while it is still emitting clicked.
        connect(remove, &QToolButton::clicked, this, [this, i] {
            QMetaObject::invokeMethod(
                this, [this, i] { removeLine(static_cast<int>(i)); }, Qt::QueuedConnection);
        });
        quantities_.push_back(quantity);
        costs_.push_back(cost);
        removes_.push_back(remove);
        lineColumn_->addWidget(row);
    }
    linesBox_->setVisible(!lines_.empty());
    showTotal();
}

// receiveLinesTotal can refuse the lines with a UserError. It is caught here because this runs on
// each keystroke, and an exception must not leave a Qt slot; its message then stands where the
// amount would be.
void ReceiveStockForm::showTotal() {
    std::string total;
    try {
        total = isolatedMoney(receiveLinesTotal(lines_), app_.data().settings.currency);
    } catch (const UserError& error) {
        total = l10n::tr(error.message(), error.args());
    }
    total_->setText(qs(l10n::tr("Total cost: {n}", {{"n", total}})));
}

// Without a supplier there is nobody to owe the rest to, so the amount and its note are hidden.
// Hiding does not clear the field: text typed earlier is still there if a supplier is chosen
// again.
void ReceiveStockForm::showPaid() {
    const Supplier* supplier = supplierId_ ? app_.data().suppliers.find(*supplierId_) : nullptr;
    paid_->setVisible(supplier != nullptr);
    paidHelp_->setVisible(supplier != nullptr);
    if (supplier != nullptr) {
        paidHelp_->setText(
            qs(l10n::tr("The rest is added to what you owe {name}", {{"name", supplier->name}})));
    }
}

// An empty delivery is refused before runFormSave, with the form left open. Line values are not
// checked here.
bool ReceiveStockForm::submit(FormDialog& form, QWidget* screen) {
    if (lines_.empty()) {
        showSnack(this, qs(l10n::tr("Add at least one product.")), true);
        return false;
    }
    const std::string reference(trimText(reference_->text().toStdString()));
    const std::string paidText = paid_->text().toStdString();
    return runFormSave(form, screen, [&] {
        const Currency& currency = app_.data().settings.currency;
        // The hidden paid field may still hold text, so whether a supplier is chosen is passed
        // along with it. The total is worked out inside the saving function, so an error it throws
        // is handled like one from receiveStock.
        const std::int64_t paid =
            paidNowFrom(paidText, supplierId_.has_value(), receiveLinesTotal(lines_), currency);
        receiveStock(app_, lines_, paid, reference, supplierId_, entryId_);
    });
}

// The lambdas capture locals by reference, which holds because showFormDialog returns only once
// the dialog is closed. The click handler reads `receiving` when pressed, after the body has been
// made.
void showReceiveStock(QWidget* context, AppState& app) {
    ReceiveStockForm* receiving = nullptr;
    FormOptions options;
    options.maxWidth = 640;
    options.actions = [&](FormDialog& form) {
        QPushButton* add = makeFilledButton(qs(l10n::tr("Add to stock")));
        // Enter belongs to the search field, where a scanner ends every code with it.
        add->setAutoDefault(false);
        QObject::connect(add, &QPushButton::clicked, &form, [&form, &receiving, context] {
            if (!receiving->submit(form, context)) return;
            // The message goes over the context, since the form is closing and would take it
            // along.
            form.closeWith(true);
            showSnack(context, qs(l10n::tr("Stock received.")));
        });
        return QList<QAbstractButton*>{add};
    };
    // Measured once, on opening. Without a context there is no window to measure and the wide
    // layout is used.
    const QWidget* window = context != nullptr ? context->window() : nullptr;
    const bool narrow = window != nullptr && window->width() < kFormDialogMinWindowWidth;
    showFormDialog(
        context,
        [&](FormDialog&) {
            receiving = new ReceiveStockForm(app, narrow);
            return receiving;
        },
        qs(l10n::tr("Receive stock")), options);
}

}  // namespace tessaro
