/*
 * Shows the searchable list of fee and shop items with its filters, figures and action buttons.
 * What is displayed follows from the app's data and filter_: changes to products, sales or
 * settings, a typed search, a chosen kind and the low stock chip all lead to refresh, which builds
 * the rows anew. The actions do not edit the list; they work on the app's data, and the
 * subscription brings the result back here. A row number serves only to reach the row's id, by
 * which the product is then looked up.
 */
#include "app/catalogue/ui/items_screen.h"

#include <algorithm>

#include "app/data/text.h"

#include <QAction>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPointer>
#include <QPushButton>
#include <QScrollBar>
#include <QVBoxLayout>

#include "app/catalogue/csv.h"
#include "app/catalogue/ui/catalogue_icons.h"
#include "app/catalogue/ui/count_stock_form.h"
#include "app/catalogue/ui/import_action.h"
#include "app/catalogue/ui/item_editor_form.h"
#include "app/catalogue/ui/item_list_model.h"
#include "app/catalogue/ui/item_row_delegate.h"
#include "app/catalogue/ui/receive_stock_form.h"
#include "app/shell/translate.h"
#include "app/shell/ui/action_runner.h"
#include "app/shell/ui/buttons.h"
#include "app/shell/ui/chip.h"
#include "app/shell/ui/documents/document_files.h"
#include "app/shell/ui/elided_label.h"
#include "app/shell/ui/flow_layout.h"
#include "app/shell/ui/fonts.h"
#include "app/shell/ui/segmented_control.h"
#include "app/shell/ui/snack_bar.h"
#include "app/shell/ui/theme.h"
#include "app/shell/ui/ui_text.h"
#include "app/state/sample_data.h"

namespace tessaro {

namespace {

constexpr int kMargin = 16;
// From this window width on, the search field has its fixed width; below it, the field takes the
// width of the screen.
constexpr int kWideWindow = 720;
constexpr int kWideSearchWidth = 300;

// The kind chips' ids in their button group.
enum KindId { kAll = 0, kFee = 1, kShop = 2 };

}  // namespace

// The subscription's callback is refresh, which uses nearly all the widgets made below, so the
// data must not change while this constructor runs.
ItemsScreen::ItemsScreen(AppState& app, QWidget* parent)
    : QWidget(parent),
      app_(app),
      subscription_(app, {Change::products, Change::sales, Change::settings}, [this] { refresh(); }) {
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(kMargin, kMargin, kMargin, 0);
    column->setSpacing(12);

    auto* controls = new QWidget(this);
    auto* flow = new FlowLayout(controls, 8, 8);
    flow->setContentsMargins(0, 0, 0, 0);
    search_ = new QLineEdit(controls);
    search_->setClearButtonEnabled(true);
    search_->addAction(glyphIcon(catalogue_icons::kSearch, currentTheme(this).scheme.onSurfaceVariant, 20),
                       QLineEdit::LeadingPosition);
    flow->addWidget(search_);
    // The segments stand in the order of KindId, so a chosen index can be used as an id. Their
    // texts, like those of the buttons below, are empty until the refresh at the end fills them
    // in.
    kinds_ = new SegmentedControl({QString(), QString(), QString()}, kAll, controls);
    kinds_->setObjectName(QStringLiteral("itemKinds"));
    flow->addWidget(kinds_);
    lowChip_ = new Chip(QString(), false, controls);
    flow->addWidget(lowChip_);
    addFee_ = makeFilledButton(QString(), controls);
    addFee_->setIcon(glyphIcon(catalogue_icons::kAdd, currentTheme(this).scheme.onPrimary, 20));
    addShop_ = makeOutlinedButton(QString(), controls);
    addShop_->setIcon(glyphIcon(catalogue_icons::kAdd, currentTheme(this).scheme.primary, 20));
    receive_ = makeOutlinedButton(QString(), controls);
    receive_->setIcon(glyphIcon(catalogue_icons::kReceive, currentTheme(this).scheme.primary, 20));
    import_ = makeOutlinedButton(QString(), controls);
    import_->setIcon(glyphIcon(catalogue_icons::kImport, currentTheme(this).scheme.primary, 20));
    flow->addWidget(addFee_);
    flow->addWidget(addShop_);
    flow->addWidget(receive_);
    export_ = makeOutlinedButton(QString(), controls);
    export_->setIcon(glyphIcon(catalogue_icons::kExport, currentTheme(this).scheme.primary, 20));
    flow->addWidget(import_);
    flow->addWidget(export_);
    column->addWidget(controls);

    figures_ = new ElidedLabel(QString(), 2, this);
    figures_->setColor(ToneRole::Muted);
    column->addWidget(figures_);

    // Shares the column with the list; refresh shows one of the two and hides the other.
    emptyBox_ = new QWidget(this);
    auto* emptyColumn = new QVBoxLayout(emptyBox_);
    emptyColumn->setContentsMargins(0, 32, 0, 32);
    emptyColumn->setSpacing(12);
    empty_ = new QLabel(emptyBox_);
    empty_->setTextFormat(Qt::PlainText);
    empty_->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    empty_->setFont(textFont(TextStyle::BodyMedium));
    emptyColumn->addWidget(empty_);
    addExamples_ = makeOutlinedButton(QString(), emptyBox_);
    emptyColumn->addWidget(addExamples_, 0, Qt::AlignHCenter);
    emptyColumn->addStretch(1);
    column->addWidget(emptyBox_);

    model_ = new ItemListModel(this);
    delegate_ = new ItemRowDelegate(this);
    list_ = new QListView(this);
    list_->setModel(model_);
    list_->setItemDelegate(delegate_);
    // The delegate gives every row the same height, so the view need not measure each one, which
    // matters in a long list.
    list_->setUniformItemSizes(true);
    list_->setFrameShape(QFrame::NoFrame);
    list_->setProperty("flat", true);
    list_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    list_->setSelectionMode(QAbstractItemView::SingleSelection);
    list_->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    list_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    list_->setResizeMode(QListView::Adjust);
    list_->setMouseTracking(true);
    list_->viewport()->setAutoFillBackground(false);
    list_->setStyleSheet(QStringLiteral("QListView { background: transparent; border: none; }"));
    // Key presses go to the list and not to its viewport, so the filter belongs here.
    list_->installEventFilter(this);
    column->addWidget(list_, 1);

    connect(search_, &QLineEdit::textChanged, this, [this] { refresh(); });
    connect(kinds_, &SegmentedControl::chosen, this, [this](int id) { chooseKind(id); });
    connect(lowChip_, &QPushButton::toggled, this, [this](bool on) {
        // Setting the chip to the state the filter already has needs no new list.
        if (filter_.lowOnly == on) return;
        filter_.lowOnly = on;
        refresh();
    });
    // Queued, so that a dialog never opens inside the view's own mouse handling.
    connect(delegate_, &ItemRowDelegate::openRequested, this, &ItemsScreen::openRow, Qt::QueuedConnection);
    connect(delegate_, &ItemRowDelegate::countRequested, this, &ItemsScreen::countRow, Qt::QueuedConnection);
    connect(addFee_, &QPushButton::clicked, this, [this] { showItemEditor(this, app_, nullptr, true); });
    connect(addShop_, &QPushButton::clicked, this, [this] { showItemEditor(this, app_, nullptr, false); });
    connect(receive_, &QPushButton::clicked, this, [this] { showReceiveStock(this, app_); });
    connect(import_, &QPushButton::clicked, this, [this] { importItemList(this, app_); });
    connect(export_, &QPushButton::clicked, this, &ItemsScreen::exportProducts);
    connect(addExamples_, &QPushButton::clicked, this,
            [this] { runAction(this, [this] { addSampleData(app_); }); });

    refresh();
}

// Sets the texts that do not depend on the data. It runs at the start of each refresh, so a change
// of language shows with the next one.
void ItemsScreen::retranslate() {
    search_->setPlaceholderText(qs(l10n::tr("Search fee and shop items")));
    kinds_->setSegmentText(kAll, qs(l10n::tr("All")));
    kinds_->setSegmentText(kFee, qs(l10n::tr("Fee items")));
    kinds_->setSegmentText(kShop, qs(l10n::tr("Shop items")));
    addFee_->setText(qs(l10n::tr("Add fee item")));
    addShop_->setText(qs(l10n::tr("Add shop item")));
    receive_->setText(qs(l10n::tr("Receive stock")));
    import_->setText(qs(l10n::tr("Import")));
    export_->setText(qs(l10n::tr("Export CSV")));
    addExamples_->setText(qs(l10n::tr("Add examples")));
}

// Rebuilds the whole screen from the data and the filter. The search text is taken from its field
// here, while the kind and the low stock choice were put into filter_ by their own handlers.
void ItemsScreen::refresh() {
    retranslate();
    const DataSet& dataSet = app_.data();
    filter_.search = search_->text().toStdString();
    const std::size_t low = lowStockCount(dataSet);
    lowChip_->setText(qs(l10n::tr("Low stock ({n})", {{"n", static_cast<std::uint64_t>(low)}})));
    {
        // The chip follows filter_ here, so its signal is held back and this is not taken for a
        // click.
        const QSignalBlocker quiet(lowChip_);
        lowChip_->setChecked(filter_.lowOnly);
    }
    lowChip_->setVisible(showLowStockChip(low, filter_.lowOnly));
    figures_->setText(qs(figuresLine(itemFigures(dataSet), dataSet.settings.currency)));

    // The reset in setItems drops the current row and can move the list, so both are noted first.
    // The item is remembered by id because its row can shift: when an item above it goes, row 5
    // becomes row 4. If it is no longer listed, no row is made current.
    const int scroll = list_->verticalScrollBar()->value();
    const QString current = list_->currentIndex().data(ItemListModel::IdRole).toString();
    model_->setItems(listedItems(dataSet, filter_), dataSet.settings);
    for (int row = 0; !current.isEmpty() && row < model_->rowCount(); ++row) {
        if (model_->row(row).id == current) {
            list_->setCurrentIndex(model_->index(row));
            break;
        }
    }
    // Comes after setCurrentIndex, which may scroll to its row. A position beyond the end of a
    // shorter list is cut to the scroll bar's maximum.
    list_->verticalScrollBar()->setValue(scroll);
    const bool empty = model_->rowCount() == 0;
    // Examples are offered only to a school without items; a search or a filter that finds nothing says so.
    const std::string query(trimText(filter_.search));
    // Only active items count, so data in which each product is inactive is treated as having no
    // items.
    const bool noItems = std::none_of(dataSet.products.begin(), dataSet.products.end(),
                                      [](const auto& entry) { return entry.second.active; });
    // Having no items outranks the search, so a query typed into an empty catalogue still gets the
    // first message. The query is trimmed before the test, so a search of blanks alone counts as
    // none.
    if (noItems) {
        empty_->setText(qs(l10n::tr("Nothing here yet.")));
    } else if (!query.empty()) {
        empty_->setText(qs(l10n::tr("No items match \"{query}\".", {{"query", query}})));
    } else {
        empty_->setText(qs(l10n::tr("Nothing matches")));
    }
    addExamples_->setVisible(noItems);
    // The message above is set on each refresh, but it is seen only when no row is listed.
    emptyBox_->setVisible(empty);
    list_->setVisible(!empty);
}

void ItemsScreen::chooseKind(int id) {
    // No value means both kinds, true fee items and false shop items: kFee gives true and kShop
    // false.
    filter_.kind = id == kAll ? std::nullopt : std::optional<bool>(id == kFee);
    refresh();
}

// A click arrives here through the event queue, and the list may have been rebuilt in between. So
// the row is checked against the present list, and nothing opens if its product is gone from the
// data.
void ItemsScreen::openRow(int row) {
    if (row < 0 || row >= model_->rowCount()) return;
    const Product* product = app_.data().products.find(model_->row(row).id.toStdString());
    if (product != nullptr) showItemEditor(this, app_, product, product->isService);
}

void ItemsScreen::countRow(int row) {
    if (row < 0 || row >= model_->rowCount()) return;
    const Product* product = app_.data().products.find(model_->row(row).id.toStdString());
    // Stock tracking is read from the product as it is now, not from the row that was painted.
    if (product != nullptr && product->trackStock) showCountStock(this, app_, *product);
}

void ItemsScreen::exportProducts() {
    // The screen may be destroyed while the file is being saved; the guarded pointer then turns
    // null and the message is left out.
    const QPointer<ItemsScreen> shown(this);
    const DataSet& dataSet = app_.data();
    // Takes the products from the data and not from the listed rows, so the search and the filters
    // do not narrow the export.
    const std::string text = buildProductsCsv(dataSet.products, dataSet.settings.currency);
    const auto saved =
        runAction(this, [&] { return saveTextFile(this, QStringLiteral("products.csv"), text); });
    // The message needs both a result from the action and a true value in it.
    if (saved && *saved && !shown.isNull()) showSnack(this, qs(l10n::tr("Products exported.")));
}

// The window's width decides the mode, but the narrow size comes from the screen itself: a screen
// 400 wide gives 400 - 32 = 368, and the field never falls below 160.
void ItemsScreen::fitSearchField() {
    const QWidget* frame = window();
    const bool wide = frame != nullptr && frame->width() >= kWideWindow;
    search_->setFixedWidth(wide ? kWideSearchWidth : std::max(160, width() - 2 * kMargin));
}

// Qt also sends a resize event before a widget is first shown, so the search field gets its width
// without a call in the constructor.
void ItemsScreen::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    fitSearchField();
}

// Opens the current row from the keyboard. Returning true keeps the key from the list, whose own
// handling of Space would change the selection; without a current row the key goes on to it.
// openRow is called directly, since no mouse handling of the view is under way.
bool ItemsScreen::eventFilter(QObject* watched, QEvent* event) {
    if (watched == list_ && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if ((key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Space) &&
            list_->currentIndex().isValid()) {
            openRow(list_->currentIndex().row());
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

}  // namespace tessaro
