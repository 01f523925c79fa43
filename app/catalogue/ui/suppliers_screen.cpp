/*
 * Shows the suppliers as a list of cards under a line saying how much is owed to them in all.
 * refresh rebuilds the texts and cards from the app state, once at construction and then on each
 * supplier or settings change. The dialogs opened from here therefore return nothing to the list:
 * what they save shows up through the subscription. A card's button leads through a queued call to
 * the menu, and from there to the payment or editor dialog, with the supplier's id passed along.
 */
#include "app/catalogue/ui/suppliers_screen.h"

#include <QCursor>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>

#include "app/catalogue/suppliers.h"
#include "app/catalogue/ui/catalogue_icons.h"
#include "app/catalogue/ui/supplier_forms.h"
#include "app/shell/money.h"
#include "app/shell/money_text.h"
#include "app/shell/translate.h"
#include "app/shell/ui/buttons.h"
#include "app/shell/ui/fonts.h"
#include "app/shell/ui/labels.h"
#include "app/shell/ui/page_list_view.h"
#include "app/shell/ui/row_list_delegate.h"
#include "app/shell/ui/row_list_model.h"
#include "app/shell/ui/row_menu.h"
#include "app/shell/ui/scrolling_page.h"
#include "app/shell/ui/section_card.h"
#include "app/shell/ui/theme.h"
#include "app/shell/ui/ui_text.h"

namespace tessaro {

// subscription_ is set up before the body creates the widgets that refresh uses, so the app state
// must not notify until the constructor is done. The first fill is the refresh call at the end.
SuppliersScreen::SuppliersScreen(AppState& app, QWidget* parent)
    : QWidget(parent),
      app_(app),
      subscription_(app, {Change::suppliers, Change::settings}, [this] { refresh(); }) {
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    const ScrollingPage scrolling = makeScrollingPage(8, this, true);
    auto* scroll = scrolling.area;
    outer->addWidget(scroll);

    auto* content = scrolling.page;
    auto* column = scrolling.column;

    auto* top = new QHBoxLayout;
    top->setSpacing(12);
    summary_ = startLabel(QString(), textFont(TextStyle::TitleMedium, 600), content);
    summary_->setWordWrap(true);
    top->addWidget(summary_, 1);
    add_ = makeFilledButton(QString(), content);
    add_->setIcon(glyphIcon(catalogue_icons::kAddBusiness, currentTheme(this).scheme.onPrimary, 20));
    top->addWidget(add_);
    column->addLayout(top);

    empty_ = new QLabel(content);
    empty_->setTextFormat(Qt::PlainText);
    empty_->setWordWrap(true);
    empty_->setAlignment(Qt::AlignCenter);
    empty_->setContentsMargins(24, 24, 24, 24);
    column->addWidget(empty_);

    model_ = new RowListModel(this);
    list_ = new PageListView(content);
    list_->setObjectName(QStringLiteral("supplierList"));
    RowListDelegate::Look look;
    look.height = 72;
    look.leadSize = 0;
    look.padding = 16;
    auto* delegate = new RowListDelegate(look, list_);
    list_->setItemDelegate(delegate);
    list_->setModel(model_);
    // The button's name is ignored because refresh gives each card a single button. A row that no
    // longer exists is skipped.
    connect(delegate, &RowListDelegate::buttonClicked, this, [this](int row, const QString&) {
        const RowListItem* item = model_->rowAt(row);
        if (item == nullptr) return;
        // The delegate paints its buttons, so there is no widget to ask for a position. Rebuilding
        // the style option for this row lets buttonRects work out where the button lies, in
        // viewport coordinates, and the menu opens at its lower left corner; the cursor position
        // stands in if no rectangle comes back.
        QStyleOptionViewItem option;
        option.initFrom(list_->viewport());
        option.widget = list_;
        option.rect = list_->visualRect(model_->index(row));
        const auto buttons =
            qobject_cast<RowListDelegate*>(list_->itemDelegate())->buttonRects(option, *item);
        const QPoint at =
            buttons.empty() ? QCursor::pos() : list_->viewport()->mapToGlobal(buttons.front().bottomLeft());
        // Copied out of the item, since a refresh before the queued call replaces the rows and
        // leaves the item pointer dangling.
        const std::string id = item->id.toStdString();
        // Queued: the menu must not run inside the list's own mouse handling.
        QMetaObject::invokeMethod(
            this, [this, id, at] { showMenu(id, at); }, Qt::QueuedConnection);
    });
    column->addWidget(list_);
    column->addStretch(1);

    connect(add_, &QPushButton::clicked, this, [this] { showSupplierEditor(this, app_, nullptr); });
    refresh();
}

const std::vector<RowListItem>& SuppliersScreen::cards() const {
    return model_->rows();
}

// The fixed texts are set here too and not in the constructor, so a settings change renews them
// along with the amounts.
void SuppliersScreen::refresh() {
    const DataSet& dataSet = app_.data();
    const Currency& currency = dataSet.settings.currency;
    const std::int64_t owed = owedToSuppliers(dataSet);
    summary_->setText(owed == 0
                          ? qs(l10n::tr("Suppliers you buy stock from."))
                          : qs(l10n::tr("You owe suppliers {n}.", {{"n", isolatedMoney(owed, currency)}})));
    add_->setText(qs(l10n::tr("Add")));
    empty_->setText(qs(l10n::tr("No suppliers yet. Add one when you receive stock.")));

    const QString more = qs(l10n::tr("More"));
    std::vector<RowListItem> rows;
    for (const Supplier* supplier : suppliersByName(dataSet)) {
        RowListItem row;
        row.id = qs(supplier->id);
        row.title = qs(supplier->name);
        row.subtitle = qs(supplierSubtitle(*supplier));
        // Only a debt gets the highlighted amount: a balance of 1 shows it, while 0 or a negative
        // balance leaves the card without one.
        if (supplier->balance >= 1) {
            row.amount = qs(l10n::tr("You owe {n}", {{"n", isolatedMoney(supplier->balance, currency)}}));
            row.amountTone = ToneRole::Warning;
            row.amountPill = true;
            row.amountWeight = 600;
        }
        row.buttons.push_back({QStringLiteral("more"), catalogue_icons::kMore, more, false});
        rows.push_back(std::move(row));
    }
    // Both visibilities are set before the rows are moved into the model, as `rows` can no longer
    // be relied on afterwards. Exactly one of the note and the list is shown.
    empty_->setVisible(rows.empty());
    list_->setVisible(!rows.empty());
    model_->setRows(std::move(rows));
}

// Runs the menu and acts once a choice is made. Closing it without choosing matches neither
// action, so nothing happens.
void SuppliersScreen::showMenu(const std::string& supplierId, const QPoint& globalPos) {
    QMenu menu(this);
    const QAction* pay = menu.addAction(qs(l10n::tr("Record payment")));
    const QAction* edit = menu.addAction(qs(l10n::tr("Edit")));
    const QAction* chosen = execRowMenu(menu, this, globalPos);
    if (chosen == pay) paySupplierOf(supplierId);
    if (chosen == edit) editSupplier(supplierId);
}

void SuppliersScreen::paySupplierOf(const std::string& supplierId) {
    // A copy: the dialog outlives any change of the suppliers map while it is open.
    const Supplier* supplier = app_.data().suppliers.find(supplierId);
    // The supplier may have been removed while the menu was open, so the id is looked up afresh
    // and a missing one ends the action.
    if (supplier == nullptr) return;
    const Supplier shown = *supplier;
    showPaySupplier(this, app_, shown);
}

void SuppliersScreen::editSupplier(const std::string& supplierId) {
    const Supplier* supplier = app_.data().suppliers.find(supplierId);
    if (supplier == nullptr) return;
    // Copied for the same reason as in paySupplierOf. Passing the local's address is fine because
    // showSupplierEditor returns only when its dialog has closed.
    const Supplier shown = *supplier;
    showSupplierEditor(this, app_, &shown);
}

}  // namespace tessaro
