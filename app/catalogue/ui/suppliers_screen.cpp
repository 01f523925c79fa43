#include "app/catalogue/ui/suppliers_screen.h"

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
#include "app/shell/ui/elided_label.h"
#include "app/shell/ui/fonts.h"
#include "app/shell/ui/labels.h"
#include "app/shell/ui/section_card.h"
#include "app/shell/ui/status_pill.h"
#include "app/shell/ui/theme.h"
#include "app/shell/ui/ui_text.h"

namespace tessaro {

namespace {

constexpr int kMargin = 16;

}  // namespace

SuppliersScreen::SuppliersScreen(AppState& app, QWidget* parent)
    : QWidget(parent),
      app_(app),
      subscription_(app, {Change::suppliers, Change::settings}, [this] { refresh(); }) {
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    auto* scroll = new QScrollArea(this);
    scroll->setProperty("flat", true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    outer->addWidget(scroll);

    auto* content = new QWidget;
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(kMargin, kMargin, kMargin, kMargin);
    column->setSpacing(8);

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

    cards_ = new QWidget(content);
    cardColumn_ = new QVBoxLayout(cards_);
    cardColumn_->setContentsMargins(0, 0, 0, 0);
    cardColumn_->setSpacing(8);
    column->addWidget(cards_);
    column->addStretch(1);
    scroll->setWidget(content);

    connect(add_, &QPushButton::clicked, this, [this] { showSupplierEditor(this, app_, nullptr); });
    refresh();
}

QList<QWidget*> SuppliersScreen::cards() const {
    QList<QWidget*> shown;
    for (int i = 0; i < cardColumn_->count(); ++i) {
        if (QWidget* card = cardColumn_->itemAt(i)->widget()) shown.append(card);
    }
    return shown;
}

void SuppliersScreen::refresh() {
    const DataSet& dataSet = app_.data();
    const Currency& currency = dataSet.settings.currency;
    const std::int64_t owed = owedToSuppliers(dataSet);
    summary_->setText(owed == 0
                          ? qs(l10n::tr("Suppliers you buy stock from."))
                          : qs(l10n::tr("You owe suppliers {n}.", {{"n", isolatedMoney(owed, currency)}})));
    add_->setText(qs(l10n::tr("Add")));
    empty_->setText(qs(l10n::tr("No suppliers yet. Add one when you receive stock.")));

    while (QLayoutItem* item = cardColumn_->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    const auto sorted = suppliersByName(dataSet);
    for (const Supplier* supplier : sorted) cardColumn_->addWidget(makeCard(*supplier));
    empty_->setVisible(sorted.empty());
    cards_->setVisible(!sorted.empty());
}

QWidget* SuppliersScreen::makeCard(const Supplier& supplier) {
    auto* card = new QFrame;
    tessaro::makeCard(*card);
    card->setObjectName(qs(supplier.id));
    auto* row = new QHBoxLayout(card);
    row->setContentsMargins(16, 12, 8, 12);
    row->setSpacing(12);

    auto* texts = new QVBoxLayout;
    texts->setSpacing(2);
    auto* name = new ElidedLabel(qs(supplier.name), 1, card);
    name->setFont(textFont(TextStyle::TitleMedium, 600));
    texts->addWidget(name);
    const std::string subtitle = supplierSubtitle(supplier);
    if (!subtitle.empty()) {
        auto* line = new ElidedLabel(qs(subtitle), 1, card);
        line->setColor(ToneRole::Muted);
        texts->addWidget(line);
    }
    row->addLayout(texts, 1);

    if (supplier.balance >= 1) {
        const std::string owes =
            l10n::tr("You owe {n}", {{"n", isolatedMoney(supplier.balance, app_.data().settings.currency)}});
        row->addWidget(new StatusPill(qs(owes), ToneRole::Warning, card));
    }
    QToolButton* more = makeIconButton(catalogue_icons::kMore, qs(l10n::tr("More")), card);
    auto* menu = new QMenu(more);
    const std::string id = supplier.id;
    // Queued: the dialog's save rebuilds the cards, menu included, which must not happen inside the menu.
    menu->addAction(qs(l10n::tr("Record payment")), this, [this, id] {
        QMetaObject::invokeMethod(
            this, [this, id] { paySupplierOf(id); }, Qt::QueuedConnection);
    });
    menu->addAction(qs(l10n::tr("Edit")), this, [this, id] {
        QMetaObject::invokeMethod(
            this, [this, id] { editSupplier(id); }, Qt::QueuedConnection);
    });
    more->setMenu(menu);
    more->setPopupMode(QToolButton::InstantPopup);
    more->setStyleSheet(QStringLiteral("QToolButton::menu-indicator { image: none; width: 0; }"));
    row->addWidget(more);
    return card;
}

void SuppliersScreen::paySupplierOf(const std::string& supplierId) {
    // A copy: the dialog outlives any change of the suppliers map while it is open.
    const Supplier* supplier = app_.data().suppliers.find(supplierId);
    if (supplier == nullptr) return;
    const Supplier shown = *supplier;
    showPaySupplier(this, app_, shown);
}

void SuppliersScreen::editSupplier(const std::string& supplierId) {
    const Supplier* supplier = app_.data().suppliers.find(supplierId);
    if (supplier == nullptr) return;
    const Supplier shown = *supplier;
    showSupplierEditor(this, app_, &shown);
}

}  // namespace tessaro
