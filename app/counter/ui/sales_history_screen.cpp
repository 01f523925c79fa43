#include "app/counter/ui/sales_history_screen.h"

#include <QAction>
#include <QLineEdit>
#include <QPointer>
#include <QScrollArea>
#include <QVBoxLayout>

#include "app/counter/ui/refund_form.h"
#include "app/counter/ui/sale_complete_form.h"
#include "app/counter/ui/sale_detail_form.h"
#include "app/counter/ui/sales_history_rows.h"
#include "app/data/text.h"
#include "app/shell/translate.h"
#include "app/shell/ui/outlined_field.h"
#include "app/shell/ui/page_list_view.h"
#include "app/shell/ui/scrolling_page.h"
#include "app/shell/ui/search_field.h"
#include "app/shell/ui/ui_text.h"

namespace tessaro {

SalesHistoryScreen::SalesHistoryScreen(AppState& app, engine::ChannelMessenger& messenger, QWidget* parent)
    : QWidget(parent),
      app_(app),
      messenger_(messenger),
      subscription_(app, {Change::sales, Change::settings}, [this] { changed(); }) {
    setObjectName(QStringLiteral("salesHistoryScreen"));
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    // The search scrolls away with the list: the page scrolls as a whole, the list never scrolls itself.
    const ScrollingPage scrolling = makeScrollingPage(8, this);
    scroll_ = scrolling.area;
    scroll_->setObjectName(QStringLiteral("salesScroll"));
    outer->addWidget(scroll_);
    auto* page = scrolling.page;
    auto* column = scrolling.column;
    search_ = new OutlinedField(qs(l10n::tr("Receipt number, student or item")), page);
    search_->setObjectName(QStringLiteral("salesSearch"));
    makeSearchField(search_->lineEdit());
    connect(search_->lineEdit(), &QLineEdit::textChanged, this, [this] { relist(); });
    column->addWidget(search_);

    list_ = new PageListView(page);
    list_->setObjectName(QStringLiteral("salesList"));
    // Day headers, sales and the note are of different heights.
    list_->setUniformItemSizes(false);
    list_->setSelectionMode(QAbstractItemView::SingleSelection);
    model_ = new SalesHistoryModel(this);
    auto* delegate = new SalesHistoryDelegate(list_);
    list_->setItemDelegate(delegate);
    list_->setModel(model_);
    // After the list's own fitting, which takes every row as high as the first.
    connect(model_, &QAbstractItemModel::modelReset, this, [this] { fitList(); });
    // Queued: the sale's window waits in its own loop, which must not run inside the list's mouse event.
    connect(
        delegate, &SalesHistoryDelegate::saleClicked, this,
        [this](const QString& id) { openSale(id.toStdString()); }, Qt::QueuedConnection);
    column->addWidget(list_);
    column->addStretch(1);
    textsTimer_.setInterval(0);
    connect(&textsTimer_, &QTimer::timeout, this, &SalesHistoryScreen::addTexts);
    fitList();
}

void SalesHistoryScreen::fitList() {
    // At most a few hundred rows are listed, so their heights are summed row by row.
    int height = 2 * list_->frameWidth();
    for (int row = 0; row < model_->rowCount(); ++row) height += list_->sizeHintForRow(row);
    list_->setFixedHeight(height);
}

void SalesHistoryScreen::changed() {
    // The index goes over every sale in memory: a hidden screen makes it again only when it shows.
    stale_ = true;
    if (isVisible()) reindex();
}

void SalesHistoryScreen::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (stale_) reindex();
}

void SalesHistoryScreen::reindex() {
    stale_ = false;
    // The newest sales are listed at once; the texts a search needs are lowered a part at a time while the
    // window is idle, or all at once by a search that comes first.
    index_.rebuild(app_.data(), false);
    if (!index_.textsReady()) textsTimer_.start();
    relist();
}

void SalesHistoryScreen::addTexts() {
    if (index_.addTexts(kTextsPerStep)) textsTimer_.stop();
}

void SalesHistoryScreen::relist() {
    if (stale_) {
        reindex();
        return;
    }
    const std::string query = search_->text().toStdString();
    if (!trimText(query).empty() && !index_.textsReady()) {
        index_.addTexts(index_.size());
        textsTimer_.stop();
    }
    model_->setRows(historyRows(index_.search(query), app_.data().settings.currency, query));
}

std::vector<std::string> SalesHistoryScreen::listedIds() const {
    std::vector<std::string> ids;
    for (const HistoryRow& row : model_->rows()) {
        if (row.kind == HistoryRow::Kind::sale) ids.push_back(row.saleId);
    }
    return ids;
}

void SalesHistoryScreen::openSale(const std::string& saleId) {
    if (showSaleDetail(this, app_, messenger_, saleId) == SaleDetailResult::refund) refundSale(saleId);
}

void SalesHistoryScreen::refundSale(const std::string& saleId) {
    const QPointer<QWidget> guard(this);
    const std::optional<SaleOutcome> outcome = showRefundDialog(this, app_, saleId);
    if (!outcome || guard == nullptr || !isVisible()) return;
    // The list was made again when the refund was notified; the refund is shown as the till shows a sale,
    // with its receipt, and a warning in the window when its documents could not be written.
    showSaleComplete(this, app_, messenger_, *outcome);
}

}  // namespace tessaro
