#include "app/counter/ui/till_screen.h"

#include <QAction>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPointer>
#include <QPushButton>
#include <QResizeEvent>
#include <QScrollArea>
#include <QScrollBar>
#include <QStackedWidget>
#include <QStyle>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>

#include "app/counter/bill_totals.h"
#include "app/counter/ui/bill_panel.h"
#include "app/counter/ui/product_grid.h"
#include "app/data/text.h"
#include "app/shell/format.h"
#include "app/shell/money.h"
#include "app/shell/money_text.h"
#include "app/shell/ui/action_runner.h"
#include "app/shell/ui/buttons.h"
#include "app/shell/ui/chip.h"
#include "app/shell/ui/fonts.h"
#include "app/shell/ui/form_dialog.h"
#include "app/shell/ui/icons.h"
#include "app/shell/ui/layout_rows.h"
#include "app/shell/ui/outlined_field.h"
#include "app/shell/ui/search_field.h"
#include "app/shell/ui/snack_bar.h"
#include "app/shell/ui/ui_text.h"
#include "app/state/counter_operations.h"
#include "app/state/sample_data.h"

namespace tessaro {
namespace {

constexpr int kTileMaxWidth = 210;
constexpr int kTileGap = 10;

// A label that lets clicks through to the button it sits on.
QLabel* barLabel(const QString& text = {}) {
    auto* label = new QLabel(text);
    label->setAttribute(Qt::WA_TransparentForMouseEvents);
    label->setStyleSheet(QStringLiteral("color: white; background: transparent;"));
    return label;
}

// Scrolls the chip row so that `chip` is whole in sight, in either direction (the scroll area's own
// ensureWidgetVisible misses in right-to-left rows).
void showChip(QScrollArea& row, QWidget& chip) {
    row.widget()->layout()->activate();
    QScrollBar* bar = row.horizontalScrollBar();
    const bool rtl = row.layoutDirection() == Qt::RightToLeft;
    const int seen = row.viewport()->width();
    // Offsets from the content's left edge.
    int offset = rtl ? bar->maximum() - bar->value() : bar->value();
    const int left = chip.x();
    const int right = chip.x() + chip.width();
    if (left < offset) {
        offset = left;
    } else if (right > offset + seen) {
        offset = right - seen;
    }
    bar->setValue(rtl ? bar->maximum() - offset : offset);
}

}  // namespace

TillScreen::TillScreen(AppState& app, engine::ChannelMessenger& messenger, QWidget* parent)
    : QWidget(parent),
      app_(app),
      messenger_(messenger),
      subscription_(app, Changes{Change::products, Change::settings, Change::openBill},
                    [this](const Changes& c) {
                        if (c.has(Change::products) || c.has(Change::settings)) {
                            model_->itemsChanged();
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
    column->setSpacing(8);
    search_ = new QLineEdit;
    search_->setObjectName(QStringLiteral("tillSearch"));
    search_->setPlaceholderText(qs(l10n::tr("Search fee and shop items")));
    search_->setClearButtonEnabled(true);
    search_->setMinimumHeight(48);
    makeSearchField(search_);
    column->addWidget(search_);

    chipScroll_ = new QScrollArea;
    chipScroll_->setFrameShape(QFrame::NoFrame);
    chipScroll_->setFixedHeight(48);
    chipScroll_->setWidgetResizable(true);
    chipScroll_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    chipScroll_->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    chipScroll_->setStyleSheet(
        QStringLiteral("QScrollArea, QScrollArea > QWidget > QWidget "
                       "{ background: transparent; }"));
    auto* chips = new QWidget;
    chipRow_ = new QHBoxLayout(chips);
    chipRow_->setContentsMargins(0, 0, 0, 0);
    chipRow_->setSpacing(8);
    chipScroll_->setWidget(chips);
    column->addWidget(chipScroll_);

    gridStack_ = new QStackedWidget;
    auto* grid = new TileGridView([this] { fitTiles(); });
    grid_ = grid;
    grid_->setObjectName(QStringLiteral("tillGrid"));
    grid_->setViewMode(QListView::IconMode);
    grid_->setResizeMode(QListView::Adjust);
    grid_->setMovement(QListView::Static);
    grid_->setUniformItemSizes(false);  // the cell follows the width; at most 120 tiles are laid out
    grid_->setMouseTracking(true);
    grid_->setFrameShape(QFrame::NoFrame);
    grid_->setSelectionMode(QAbstractItemView::NoSelection);
    grid_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    grid_->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    grid_->setStyleSheet(QStringLiteral("QListView { background: transparent; border: none; }"));
    grid_->viewport()->setAutoFillBackground(false);
    model_ = new ProductGridModel(app_.data(), grid_);
    delegate_ = new ProductTileDelegate(app_.data(), grid_);
    grid_->setModel(model_);
    grid_->setItemDelegate(delegate_);
    gridStack_->addWidget(grid_);

    auto* empty = new QWidget;
    auto* emptyColumn = new QVBoxLayout(empty);
    emptyColumn->setSpacing(8);
    emptyColumn->addStretch(1);
    auto* emptyIcon = new QLabel;
    emptyIcon->setPixmap(
        glyphIcon(Icon::Inventory, palette().color(QPalette::PlaceholderText), 48).pixmap(48));
    emptyIcon->setAlignment(Qt::AlignCenter);
    emptyTitle_ = new QLabel;
    emptyTitle_->setAlignment(Qt::AlignCenter);
    emptyTitle_->setFont(textFontOfSize(18, 700));
    emptyLine_ = new QLabel;
    emptyLine_->setAlignment(Qt::AlignCenter);
    emptyLine_->setWordWrap(true);
    emptyLine_->setForegroundRole(QPalette::PlaceholderText);
    addExamples_ = makeFilledButton(qs(l10n::tr("Add examples")));
    addExamples_->setObjectName(QStringLiteral("addExamples"));
    addExamples_->setIcon(glyphIcon(Icon::AutoAwesome, Qt::white, 20));
    emptyColumn->addWidget(emptyIcon);
    emptyColumn->addWidget(emptyTitle_);
    emptyColumn->addWidget(emptyLine_);
    emptyColumn->addSpacing(8);
    emptyColumn->addWidget(addExamples_, 0, Qt::AlignHCenter);
    emptyColumn->addStretch(1);
    gridStack_->addWidget(empty);
    column->addWidget(gridStack_, 1);

    bottomBar_ = makeFilledButton(QString());
    bottomBar_->setObjectName(QStringLiteral("billBar"));
    bottomBar_->setMinimumHeight(56);
    auto* bar = new QHBoxLayout(bottomBar_);
    bar->setContentsMargins(16, 0, 16, 0);
    bar->setSpacing(10);
    auto* receiptIcon = barLabel();
    receiptIcon->setPixmap(glyphIcon(Icon::ReceiptLong, Qt::white, 22).pixmap(22));
    barCount_ = barLabel();
    barTotal_ = barLabel();
    barTotal_->setFont(textFontOfSize(16, 700));
    auto* chevron = barLabel();
    chevron->setPixmap(
        glyphIcon(layoutDirection() == Qt::RightToLeft ? Icon::ChevronLeft : Icon::ChevronRight, Qt::white,
                  22)
            .pixmap(22));
    // The icon at its text's start edge, 4 apart as on every icon button.
    auto* lead = new QHBoxLayout;
    lead->setSpacing(4);
    lead->addWidget(receiptIcon);
    lead->addWidget(barCount_);
    bar->addLayout(lead);
    bar->addStretch(1);
    bar->addWidget(barTotal_);
    bar->addWidget(chevron);
    column->addWidget(bottomBar_);
    root->addWidget(picker, 1);

    panelFrame_ = new QFrame;
    panelFrame_->setObjectName(QStringLiteral("billPanelFrame"));
    panelFrame_->setFrameShape(QFrame::NoFrame);
    panelFrame_->setAutoFillBackground(true);
    panelFrame_->setBackgroundRole(QPalette::Base);
    panelFrame_->setFixedWidth(400);
    auto* panelColumn = new QVBoxLayout(panelFrame_);
    panelColumn->setContentsMargins(0, 0, 0, 0);
    panel_ = new BillPanel(app_, messenger_, [this] { search_->setFocus(); });
    panelColumn->addWidget(panel_);
    root->addWidget(panelFrame_);

    connect(search_, &QLineEdit::textChanged, this, [this] { refreshGrid(); });
    connect(search_, &QLineEdit::returnPressed, this, &TillScreen::submitSearch);
    const auto addTile = [this](const QModelIndex& index) {
        // Out of stock is no reason to refuse: the stock may be counted wrong, and the sale is real.
        if (const Product* product = model_->productAt(index.row())) {
            addToBill(app_, *product);
            focusSearchWhenWide();
        }
    };
    connect(grid_, &QListView::clicked, this, addTile);
    // Enter or Space on the keyboard's tile.
    connect(grid, &TileGridView::tileKeyed, this, [this, addTile](const QModelIndex& index) {
        addTile(index);
        search_->setFocus();
    });
    connect(addExamples_, &QPushButton::clicked, this,
            [this] { runAction(this, [this] { addSampleData(app_); }); });
    connect(bottomBar_, &QPushButton::clicked, this, &TillScreen::openBillPage);

    rebuildChips();
    refreshGrid();
    // Decided now from the window it is built in, so that the hidden panel never widens a narrow window.
    wide_ = this->window()->width() >= kWideWidth;
    applyLayout();
}

QWidget* TillScreen::chipRow() const {
    return chipScroll_;
}

QString TillScreen::emptyTitle() const {
    return gridStack_->currentIndex() == 1 ? emptyTitle_->text() : QString();
}

QString TillScreen::emptyLine() const {
    return gridStack_->currentIndex() == 1 ? emptyLine_->text() : QString();
}

void TillScreen::submitSearch() {
    const std::string text(trimText(search_->text().toStdString()));
    if (text.empty()) return;
    if (addByCode(app_, text)) {
        clearTextField(*search_);
    } else {
        // The chosen category does not narrow what Enter finds: a scanned or typed name is meant whole.
        const auto found = app_.data().searchProducts(text, 2);
        if (found.size() == 1) {
            addToBill(app_, *found.front());
            clearTextField(*search_);
        } else if (found.empty()) {
            showSnack(this, qs(l10n::tr("Nothing matches \"{t}\".", {{"t", text}})), true);
        }
    }
    search_->setFocus();
}

void TillScreen::chooseCategory(const std::optional<std::string>& category) {
    category_ = category && category_ != category ? category : std::nullopt;
    rebuildChips();
    refreshGrid();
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
    // The number of rows decides whether a scroll bar takes a lane of the width.
    fitTiles();
}

void TillScreen::rebuildChips() {
    // Later, not now: the chip just chosen is one of them.
    clearRowsLater(chipRow_);
    const std::vector<std::string> categories = app_.data().categories();
    if (category_ && std::find(categories.begin(), categories.end(), *category_) == categories.end()) {
        category_.reset();
    }
    chipScroll_->setVisible(!categories.empty());
    if (categories.empty()) return;
    auto* all = new Chip(qs(l10n::tr("All")), !category_.has_value());
    QWidget* chosen = all;
    all->setObjectName(QStringLiteral("category:"));
    connect(all, &QPushButton::clicked, this, [this] { chooseCategory(std::nullopt); });
    chipRow_->addWidget(all);
    for (const std::string& category : categories) {
        // Categories are the school's own words: shown as stored, not translated.
        auto* chip = new Chip(qs(category), category_ == category);
        chip->setObjectName(QStringLiteral("category:") + qs(category));
        if (category_ == category) chosen = chip;
        connect(chip, &QPushButton::clicked, this, [this, category] { chooseCategory(category); });
        chipRow_->addWidget(chip);
    }
    // Every chip keeps its whole label: the row scrolls rather than squeezing them. The style sheet gives a
    // chip a minimum width of its padding alone, which a layout takes over any size policy; the row's own
    // minimum is therefore the chips' whole widths.
    int whole = 0;
    for (int i = 0; i < chipRow_->count(); ++i) {
        QWidget* chip = chipRow_->itemAt(i)->widget();
        chip->ensurePolished();
        chip->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
        whole += chip->sizeHint().width() + (i > 0 ? chipRow_->spacing() : 0);
    }
    chipScroll_->widget()->setMinimumWidth(whole);
    chipRow_->addStretch(1);
    // The chosen chip stays in sight after the row is made again.
    QTimer::singleShot(0, chosen, [scroll = chipScroll_, chosen] { showChip(*scroll, *chosen); });
}

void TillScreen::refreshBar() {
    const Bill& bill = app_.openBill();
    barCount_->setText(qs(l10n::tr("{n} items", {{"n", formatNumber(billQuantity(bill))}})));
    try {
        barTotal_->setText(qs(isolatedMoney(openBillTotals(app_).total, app_.data().settings.currency)));
    } catch (const UserError&) {
        // The bill panel says why; the bar shows no wrapped amount.
        barTotal_->setText(QStringLiteral("–"));
    }
    bottomBar_->setAccessibleName(barCount_->text() + QLatin1Char(' ') + barTotal_->text());
    // Also while the bill is empty: its page holds the held bills and "Add student".
    bottomBar_->setVisible(!wide_);
}

void TillScreen::applyLayout() {
    panelFrame_->setVisible(wide_);
    fitTiles();
    refreshBar();
}

void TillScreen::fitTiles() {
    // Columns at most 210 wide that share the whole width, 10 apart (each cell draws its tile 5 inside its
    // edges). The list lays its rows out in its whole width less a lane for a scroll bar whenever one may
    // come; when every row fits, there is no bar and no lane, so that the tiles reach the far edge.
    const QSize room = grid_->maximumViewportSize();
    const int lane =
        grid_->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, grid_->verticalScrollBar());
    const int tileHeight = (wide_ ? 112 : 96) + kTileGap;
    const auto cellWidth = [](int width, int* columns) {
        *columns = std::max(1, (width + kTileMaxWidth + kTileGap - 1) / (kTileMaxWidth + kTileGap));
        // The list wraps a row when a cell would reach its last pixel: one pixel is left over.
        return std::max(1, (width - 1) / *columns);
    };
    int columns = 1;
    int cell = cellWidth(room.width(), &columns);
    const int rows = (model_->rowCount() + columns - 1) / columns;
    const bool fits = rows * tileHeight <= room.height();
    grid_->setVerticalScrollBarPolicy(fits ? Qt::ScrollBarAlwaysOff : Qt::ScrollBarAsNeeded);
    if (!fits) cell = cellWidth(room.width() - lane, &columns);
    const QSize size(cell, tileHeight);
    if (grid_->gridSize() != size) {
        delegate_->setCellSize(size);
        grid_->setGridSize(size);
    }
}

void TillScreen::openBillPage() {
    const QPointer<TillScreen> guard(this);
    // The bill is a page wherever it does not stand beside the picker: a dialog would squeeze it.
    FormOptions options;
    options.dialogFromWidth = kWideWidth;
    showFormDialog(
        this,
        [this](FormDialog& form) {
            auto* panel = new BillPanel(
                app_, messenger_, [] {}, [&form] { form.closeWith(QVariant(true)); });
            // Its lines use the page's height before they scroll; the totals and "Pay" stay at the bottom.
            setFillsPage(panel);
            return panel;
        },
        qs(l10n::tr("Bill")), options);
    if (guard) search_->setFocus();
}

void TillScreen::focusSearchWhenWide() {
    if (wide_) search_->setFocus();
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
    const bool wide = window()->width() >= kWideWidth;
    if (wide != wide_) {
        wide_ = wide;
        applyLayout();
    }
    focusSearchWhenWide();
}

}  // namespace tessaro
