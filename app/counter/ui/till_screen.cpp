#include "app/counter/ui/till_screen.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QResizeEvent>
#include <QStackedWidget>
#include <QVBoxLayout>

#include "app/counter/bill_totals.h"
#include "app/counter/ui/bill_panel.h"
#include "app/counter/ui/product_grid.h"
#include "app/data/text.h"
#include "app/shell/format.h"
#include "app/shell/money.h"
#include "app/shell/ui/action_runner.h"
#include "app/shell/ui/buttons.h"
#include "app/shell/ui/chip.h"
#include "app/shell/ui/flow_layout.h"
#include "app/shell/ui/form_dialog.h"
#include "app/shell/ui/snack_bar.h"
#include "app/shell/ui/ui_text.h"
#include "app/state/counter_operations.h"
#include "app/state/sample_data.h"

namespace tessaro {

TillScreen::TillScreen(AppState& app, engine::ChannelMessenger& messenger, QWidget* parent)
    : QWidget(parent),
      app_(app),
      messenger_(messenger),
      subscription_(app, Changes{Change::products, Change::settings, Change::openBill},
                    [this](const Changes& c) {
                        if (c.has(Change::products) || c.has(Change::settings)) {
                            rebuildChips();
                            refreshGrid();
                        }
                        refreshBar();
                    }) {
    auto* root = new QHBoxLayout(this);
    root->setContentsMargins(0, 0, 0, 0);
    root->setSpacing(0);

    auto* picker = new QWidget;
    auto* column = new QVBoxLayout(picker);
    column->setContentsMargins(16, 12, 16, 12);
    search_ = new QLineEdit;
    search_->setPlaceholderText(qs(l10n::tr("Search fee and shop items")));
    search_->setClearButtonEnabled(true);
    search_->setMinimumHeight(44);
    column->addWidget(search_);
    chips_ = new QWidget;
    chipFlow_ = new FlowLayout(chips_, 8, 8);
    column->addWidget(chips_);

    gridStack_ = new QStackedWidget;
    grid_ = new QListView;
    grid_->setViewMode(QListView::IconMode);
    grid_->setResizeMode(QListView::Adjust);
    grid_->setMovement(QListView::Static);
    grid_->setUniformItemSizes(true);
    grid_->setMouseTracking(true);
    grid_->setFrameShape(QFrame::NoFrame);
    grid_->setSelectionMode(QAbstractItemView::NoSelection);
    grid_->setFocusPolicy(Qt::NoFocus);
    model_ = new ProductGridModel(app_.data(), grid_);
    delegate_ = new ProductTileDelegate(app_.data(), grid_);
    grid_->setModel(model_);
    grid_->setItemDelegate(delegate_);
    gridStack_->addWidget(grid_);

    auto* empty = new QWidget;
    auto* emptyColumn = new QVBoxLayout(empty);
    emptyColumn->addStretch(1);
    emptyTitle_ = new QLabel;
    emptyTitle_->setAlignment(Qt::AlignCenter);
    emptyTitle_->setStyleSheet(QStringLiteral("font-size: 18px; font-weight: 700;"));
    emptyLine_ = new QLabel;
    emptyLine_->setAlignment(Qt::AlignCenter);
    emptyLine_->setWordWrap(true);
    addExamples_ = makeFilledButton(qs(l10n::tr("Add examples")));
    emptyColumn->addWidget(emptyTitle_);
    emptyColumn->addWidget(emptyLine_);
    emptyColumn->addWidget(addExamples_, 0, Qt::AlignHCenter);
    emptyColumn->addStretch(1);
    gridStack_->addWidget(empty);
    column->addWidget(gridStack_, 1);

    bottomBar_ = makeFilledButton(QString());
    bottomBar_->setMinimumHeight(56);
    column->addWidget(bottomBar_);
    root->addWidget(picker, 1);

    panel_ = new BillPanel(app_, messenger_, [this] {
        if (wide_) search_->setFocus();
    });
    panel_->setFixedWidth(400);
    root->addWidget(panel_);

    connect(search_, &QLineEdit::textChanged, this, [this] { refreshGrid(); });
    connect(search_, &QLineEdit::returnPressed, this, &TillScreen::submitSearch);
    connect(grid_, &QListView::clicked, this, [this](const QModelIndex& index) {
        if (const Product* product = model_->productAt(index.row())) {
            addToBill(app_, *product);
            if (wide_) search_->setFocus();
        }
    });
    connect(addExamples_, &QPushButton::clicked, this,
            [this] { runAction(this, [this] { addSampleData(app_); }); });
    connect(bottomBar_, &QPushButton::clicked, this, &TillScreen::openBillPage);

    rebuildChips();
    refreshGrid();
    refreshBar();
    applyLayout();
}

void TillScreen::submitSearch() {
    const std::string text(trimText(search_->text().toStdString()));
    if (text.empty()) return;
    if (addByCode(app_, text)) {
        search_->clear();
    } else {
        const auto found = app_.data().searchProducts(text, 2);
        if (found.size() == 1) {
            addToBill(app_, *found.front());
            search_->clear();
        } else if (found.empty()) {
            showSnack(this, qs(l10n::tr("Nothing matches \"{t}\".", {{"t", text}})), true);
        }
    }
    search_->setFocus();
}

void TillScreen::refreshGrid() {
    model_->refresh(search_->text().toStdString(), category_);
    const bool none = model_->rowCount() == 0;
    gridStack_->setCurrentIndex(none ? 1 : 0);
    if (none) {
        const bool noItems = app_.data().products.empty();
        emptyTitle_->setText(qs(noItems ? l10n::tr("No items yet") : l10n::tr("Nothing matches")));
        emptyLine_->setText(qs(noItems
                                   ? l10n::tr("Add fee and shop items under School, or start with examples.")
                                   : l10n::tr("Try another name.")));
        addExamples_->setVisible(noItems);
    }
}

void TillScreen::rebuildChips() {
    while (QLayoutItem* item = chipFlow_->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    const std::vector<std::string> categories = app_.data().categories();
    if (category_ && std::find(categories.begin(), categories.end(), *category_) == categories.end()) {
        category_.reset();
    }
    chips_->setVisible(!categories.empty());
    if (categories.empty()) return;
    auto* all = new Chip(qs(l10n::tr("All")), !category_.has_value());
    connect(all, &QPushButton::clicked, this, [this] {
        category_.reset();
        rebuildChips();
        refreshGrid();
    });
    chipFlow_->addWidget(all);
    for (const std::string& category : categories) {
        auto* chip = new Chip(qs(category), category_ == category);
        connect(chip, &QPushButton::clicked, this, [this, category] {
            if (category_ == category) {
                category_.reset();
            } else {
                category_ = category;
            }
            rebuildChips();
            refreshGrid();
        });
        chipFlow_->addWidget(chip);
    }
}

void TillScreen::refreshBar() {
    const Bill& bill = app_.openBill();
    QString total = QStringLiteral("–");
    try {
        total = qs(formatMoney(openBillTotals(app_).total, app_.data().settings.currency));
    } catch (const UserError&) {
    }
    bottomBar_->setText(qs(l10n::tr("{n} items", {{"n", formatNumber(billQuantity(bill))}})) +
                        QStringLiteral("   ") + total);
    bottomBar_->setVisible(!wide_ && !bill.lines.empty());
}

void TillScreen::applyLayout() {
    delegate_->setTileHeight(wide_ ? 112 : 96);
    grid_->setGridSize(QSize(210, wide_ ? 122 : 106));
    panel_->setVisible(wide_);
    refreshBar();
}

void TillScreen::openBillPage() {
    showFormDialog(
        this,
        [this](FormDialog& form) {
            return new BillPanel(
                app_, messenger_, [] {}, [&form] { form.closeWith(QVariant(true)); });
        },
        qs(l10n::tr("Bill")));
}

void TillScreen::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    const QWidget* window = this->window();
    const bool wide = (window ? window->width() : width()) >= kWideWidth;
    if (wide != wide_) {
        wide_ = wide;
        applyLayout();
    }
}

void TillScreen::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (wide_) search_->setFocus();
}

}  // namespace tessaro
