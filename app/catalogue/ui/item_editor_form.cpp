/*
 * Builds and drives the form in which an item is created, changed or deleted. The constructor
 * turns a copy of the item into texts for the fields; from then on the widgets hold those texts,
 * while two flags hold the kind and the stock switch and decide which fields are shown. Saving
 * runs the other way: the texts are gathered into an ItemForm, itemFromForm builds a product from
 * it and the working copy, and saveProduct stores it. The name and price fields are swapped for
 * new widgets when a label has to change, so reach them through the members and don't keep their
 * pointers.
 */
#include "app/catalogue/ui/item_editor_form.h"

#include <QAbstractItemView>
#include <QCheckBox>
#include <QCompleter>
#include <QFocusEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStringListModel>
#include <QTimer>
#include <QVBoxLayout>

#include "app/catalogue/ui/catalogue_icons.h"
#include "app/shell/format.h"
#include "app/shell/translate.h"
#include "app/shell/ui/action_runner.h"
#include "app/shell/ui/buttons.h"
#include "app/shell/ui/control_indicators.h"
#include "app/shell/ui/editor_actions.h"
#include "app/shell/ui/fonts.h"
#include "app/shell/ui/form_dialog.h"
#include "app/shell/ui/form_save.h"
#include "app/shell/ui/form_widgets.h"
#include "app/shell/ui/labels.h"
#include "app/shell/ui/money_field.h"
#include "app/shell/ui/segmented_control.h"
#include "app/shell/ui/ui_text.h"
#include "app/state/items_operations.h"

namespace tessaro {

namespace {

// A field with a muted help line under it.
QWidget* withHelp(QWidget* field, const QString& help, QWidget* parent) {
    // Adding the field to the box's layout makes the box its parent, so hiding or deleting the box
    // takes the field and its note along.
    auto* box = new QWidget(parent);
    auto* column = new QVBoxLayout(box);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(2);
    column->addWidget(field);
    column->addWidget(noteLabel(help, box));
    return box;
}

std::string stdText(const OutlinedField* field) {
    return field->text().toStdString();
}

// The field's label cannot change, so a field whose label must change is replaced by `fresh`, which takes its
// place and its text.
template <class Field>
Field* replacedField(Field* old, Field* fresh) {
    fresh->setText(old->text());
    // The layout is found through the old field's parent, so this works for the name in the form's
    // own column as well as for the price inside its row.
    QLayout* layout = old->parentWidget()->layout();
    // replaceWidget hands back the layout item of the old field and leaves it to the caller, hence
    // the delete.
    delete layout->replaceWidget(old, fresh);
    // Out of the layout but still a child, the old field would stay painted at its last place
    // until the event loop deletes it, so it is hidden at once.
    old->hide();
    old->deleteLater();
    return fresh;
}

}  // namespace

// isService_ and trackStock_ are read from working_, so working_ must stay declared before them in
// the class: members are initialised in the order of their declaration.
ItemEditorForm::ItemEditorForm(AppState& app, const Product* stored, bool isService, QWidget* parent)
    : QWidget(parent),
      app_(app),
      storedId_(stored != nullptr ? stored->id : std::string()),
      working_(stored != nullptr ? stored->copy() : newItemDraft(isService)),
      isService_(working_.isService),
      trackStock_(working_.trackStock) {
    const Settings& settings = app_.data().settings;
    const ItemForm texts = itemFormFor(working_, isNew(), settings.currency);

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(14);

    // Segment 0 is the fee item and segment 1 the shop item; the handler below and
    // showFieldsForKind rely on the same order.
    kinds_ =
        new SegmentedControl({qs(l10n::tr("Fee item")), qs(l10n::tr("Shop item"))}, isService_ ? 0 : 1, this);
    kinds_->setObjectName(QStringLiteral("itemKind"));
    column->addWidget(kinds_, 0, Qt::AlignLeading);
    connect(kinds_, &SegmentedControl::chosen, this, [this](int index) { chooseKind(index == 0); });

    name_ = new OutlinedField(isService_ ? qs(l10n::tr("Fee name *")) : qs(l10n::tr("Item name *")), this);
    name_->setText(qs(texts.name));
    column->addWidget(name_);

    price_ = new MoneyField(settings.currency,
                            isService_ ? qs(l10n::tr("Amount *")) : qs(l10n::tr("Selling price *")), this);
    price_->setText(qs(texts.price));
    cost_ = new MoneyField(settings.currency, qs(l10n::tr("Cost price")), this);
    cost_->setText(qs(texts.cost));
    costRow_ = sideBySide(price_, cost_, 1, 1, this);
    column->addWidget(costRow_);

    barcode_ = new OutlinedField(qs(l10n::tr("Barcode")), this);
    barcode_->setPrefix(iconText(catalogue_icons::kBarcode) + QLatin1Char(' '));
    barcode_->setText(qs(texts.barcode));
    sku_ = new OutlinedField(qs(l10n::tr("SKU / code")), this);
    sku_->setText(qs(texts.sku));
    codesRow_ = sideBySide(barcode_, sku_, 1, 1, this);
    column->addWidget(codesRow_);

    category_ = new OutlinedField(qs(l10n::tr("Category")), this);
    category_->setText(qs(texts.category));
    QStringList categories;
    for (const std::string& category : categorySuggestions(app_.data(), "")) categories << qs(category);
    // The suggestions are collected once, when the form is built, so a category added to the data
    // later appears only in the next form.
    auto* completer = new QCompleter(new QStringListModel(categories, this), this);
    completer->setCaseSensitivity(Qt::CaseInsensitive);
    // Matches anywhere in the text and in either case, so typing "uni" finds "School uniform".
    completer->setFilterMode(Qt::MatchContains);
    completer->setMaxVisibleItems(6);
    // A list in the program's look (its rows as tall as a menu's) below the field.
    completer->popup()->setObjectName(QStringLiteral("suggestions"));
    category_->lineEdit()->setCompleter(completer);
    // An empty field offers every category at once: the school's list is the help, not only a filter.
    category_->lineEdit()->installEventFilter(this);
    // textEdited reports only what the user changes, so text set by code does not open the list.
    connect(category_->lineEdit(), &QLineEdit::textEdited, this, [this](const QString& text) {
        if (text.isEmpty()) offerCategories();
    });
    unit_ = new OutlinedField(qs(l10n::tr("Unit")), this);
    unit_->setHint(qs(l10n::tr("pc, kg, L, box...")));
    unit_->setText(qs(texts.unit));
    column->addWidget(sideBySide(category_, unit_, 1, 1, this));

    tax_ = new OutlinedField(qs(l10n::tr("Tax rate %")), this);
    tax_->setText(qs(texts.taxRate));
    column->addWidget(withHelp(tax_,
                               qs(l10n::trPercent("Leave empty to use the store rate ({n}%)",
                                                  {{"n", formatNumber(settings.defaultTaxRate)}})),
                               this));

    track_ = makeSwitch(new QCheckBox(qs(l10n::tr("Track stock")), this));
    track_->setChecked(trackStock_);
    column->addWidget(track_);
    // Answers the user's switch only; chooseKind sets the box with its signals blocked and updates
    // the fields itself.
    connect(track_, &QCheckBox::toggled, this, [this](bool on) {
        trackStock_ = on;
        showFieldsForKind();
    });

    stock_ = new OutlinedField(
        isNew() ? qs(l10n::tr("Opening stock")) : qs(l10n::tr("Stock (use Count stock to change)")), this);
    stock_->setText(qs(texts.stock));
    // The stock of a stored item changes only through counts, receipts, sales, refunds and imports.
    stock_->setEnabled(isNew());
    lowAt_ = new OutlinedField(qs(l10n::tr("Low stock alert at")), this);
    lowAt_->setText(qs(texts.lowStockAt));
    stockRow_ = sideBySide(
        stock_,
        withHelp(lowAt_,
                 qs(l10n::tr("Empty = store default ({n})", {{"n", formatNumber(settings.lowStockDefault)}})),
                 this),
        1, 1, this);
    column->addWidget(stockRow_);
    column->addStretch(1);

    // Has to come last, because it reads, replaces or hides fields that must all exist by now.
    showFieldsForKind();
}

void ItemEditorForm::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // The timer fires once control is back in the event loop, after the show event is done. name_
    // is also its context object, so the call is dropped if that field is destroyed first, as when
    // a change of kind replaces it.
    if (isNew()) QTimer::singleShot(0, name_, [field = name_] { field->setFocus(); });
}

// Changes the kind without losing what was typed. chooseItemKind works on a snapshot of the form,
// and only the two flags are taken back from it, so the texts in the fields stay as they are.
void ItemEditorForm::chooseKind(bool isService) {
    ItemForm form = formTexts();
    const Product* stored = app_.data().products.find(storedId_);
    chooseItemKind(form, isService, stored);
    isService_ = form.isService;
    trackStock_ = form.trackStock;
    {
        // Without the blocker, toggled would run its handler and update the fields once more
        // before the call below.
        const QSignalBlocker quiet(track_);
        track_->setChecked(trackStock_);
    }
    showFieldsForKind();
}

// Brings the widgets in line with the two flags. It can run any number of times: a field is
// replaced only when its label differs, so a repeated call for the same kind keeps the widgets and
// the focus.
void ItemEditorForm::showFieldsForKind() {
    kinds_->setCurrent(isService_ ? 0 : 1);
    const QString nameLabel = isService_ ? qs(l10n::tr("Fee name *")) : qs(l10n::tr("Item name *"));
    if (name_->label() != nameLabel) name_ = replacedField(name_, new OutlinedField(nameLabel));
    const QString priceLabel = isService_ ? qs(l10n::tr("Amount *")) : qs(l10n::tr("Selling price *"));
    if (price_->label() != priceLabel) {
        price_ = replacedField(price_, new MoneyField(app_.data().settings.currency, priceLabel));
    }
    cost_->setVisible(!isService_);
    codesRow_->setVisible(!isService_);
    unit_->setVisible(!isService_);
    track_->setVisible(!isService_);
    // A shop item that does not track stock shows the switch but not this row; a fee item shows
    // neither. Hidden fields keep their texts, so switching back brings them up again.
    stockRow_->setVisible(!isService_ && trackStock_);
}

// Copies the texts without checking or parsing them; amounts and numbers stay as typed until
// itemFromForm reads them.
ItemForm ItemEditorForm::formTexts() const {
    ItemForm form;
    form.isService = isService_;
    form.trackStock = trackStock_;
    form.name = stdText(name_);
    form.price = price_->text().toStdString();
    form.cost = cost_->text().toStdString();
    form.barcode = stdText(barcode_);
    form.sku = stdText(sku_);
    form.category = stdText(category_);
    form.unit = stdText(unit_);
    form.taxRate = stdText(tax_);
    form.stock = stdText(stock_);
    form.lowStockAt = stdText(lowAt_);
    return form;
}

// Reads the fields once, then builds the product completely before handing it to saveProduct, both
// inside the callback given to runEditorSave.
bool ItemEditorForm::save() {
    const ItemForm form = formTexts();
    return runEditorSave(this, [&] {
        const Currency currency = app_.data().settings.currency;
        const Product product = itemFromForm(working_, form, isNew(), currency);
        saveProduct(app_, product);
    });
}

// Returns false without asking when the stored item is no longer in the data.
bool ItemEditorForm::confirmDelete() {
    const Product* product = app_.data().products.find(storedId_);
    return product != nullptr && confirmDeleteItem(this, app_, *product);
}

void showItemEditor(QWidget* context, AppState& app, const Product* stored, bool isService) {
    // The factory captures its arguments by reference, so it may run only while this call is still
    // on the stack.
    const std::function<ItemEditorForm*()> make = [&] { return new ItemEditorForm(app, stored, isService); };
    showRecordEditor(context, qs(l10n::tr(itemEditorTitle(stored, isService))), 600, make,
                     qs(l10n::tr("Delete")), stored != nullptr ? &ItemEditorForm::confirmDelete : nullptr);
}

bool confirmDeleteItem(QWidget* context, AppState& app, const Product& product) {
    // The id is copied because `product` may refer into the data, which can change while the
    // question is open. The callback looks the item up again and leaves the data alone if it is
    // gone.
    const std::string id = product.id;
    return confirmThenRun(
        context, qs(l10n::tr("Delete {name}?", {{"name", product.name}})),
        qs(l10n::tr("Items that were sold are hidden instead of deleted, so old receipts stay "
                    "complete.")),
        qs(l10n::tr("Delete")), [&] {
            const Product* current = app.data().products.find(id);
            if (current != nullptr) deleteProduct(app, *current);
        });
}

void ItemEditorForm::offerCategories() {
    QCompleter* completer = category_->lineEdit()->completer();
    if (completer == nullptr || completer->model()->rowCount() == 0) return;
    // An empty prefix matches every row, which is how an empty field comes to offer the whole
    // list.
    completer->setCompletionPrefix(category_->text());
    // Under the whole outlined field and as wide, not only under the text inside it.
    QLineEdit* edit = category_->lineEdit();
    // complete() expects a rectangle in the line edit's coordinates, so the outer field's corner
    // is mapped into them. With the edit 12 pixels right of and 8 below that corner, the rectangle
    // starts at (-12, -8) and has the field's size.
    completer->complete(QRect(edit->mapFrom(category_, QPoint(0, 0)), category_->size()));
}

// Opens the list on a click or on focus while the field is empty. Two focus reasons are left out:
// a closing popup gives the focus back, which would open the list again at once, and returning to
// the window is no request for it. The event itself is passed on, so the edit still handles it.
bool ItemEditorForm::eventFilter(QObject* watched, QEvent* event) {
    if (watched == category_->lineEdit() && category_->text().isEmpty() &&
        (event->type() == QEvent::MouseButtonPress ||
         (event->type() == QEvent::FocusIn &&
          static_cast<QFocusEvent*>(event)->reason() != Qt::PopupFocusReason &&
          static_cast<QFocusEvent*>(event)->reason() != Qt::ActiveWindowFocusReason))) {
        // After the event, so that the field has the focus the list returns to.
        QTimer::singleShot(0, this, [this] {
            // Checked again because text may have arrived between the event and the timer.
            if (category_->text().isEmpty()) offerCategories();
        });
    }
    return QWidget::eventFilter(watched, event);
}

}  // namespace tessaro
