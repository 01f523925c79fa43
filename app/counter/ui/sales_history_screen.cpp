#include "app/counter/ui/sales_history_screen.h"

#include <QAction>
#include <QLineEdit>
#include <QListView>
#include <QPointer>
#include <QVBoxLayout>

#include "app/counter/ui/refund_dialog.h"
#include "app/counter/ui/sale_complete_dialog.h"
#include "app/counter/ui/sale_detail_dialog.h"
#include "app/counter/ui/sales_history_rows.h"
#include "app/shell/translate.h"
#include "app/shell/ui/icons.h"
#include "app/shell/ui/outlined_field.h"
#include "app/shell/ui/ui_text.h"

namespace tessaro {

SalesHistoryScreen::SalesHistoryScreen(AppState& app, engine::ChannelMessenger& messenger, QWidget* parent)
    : QWidget(parent),
      app_(app),
      messenger_(messenger),
      subscription_(app, {Change::sales, Change::settings}, [this] { changed(); }) {
    setObjectName(QStringLiteral("salesHistoryScreen"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(16, 16, 16, 0);
    column->setSpacing(8);
    search_ = new OutlinedField(qs(l10n::tr("Receipt number, student or item")), this);
    search_->setObjectName(QStringLiteral("salesSearch"));
    search_->lineEdit()->addAction(glyphIcon(Icon::Search, palette().color(QPalette::PlaceholderText), 20),
                                   QLineEdit::LeadingPosition);
    connect(search_->lineEdit(), &QLineEdit::textChanged, this, [this] { relist(); });
    column->addWidget(search_);

    list_ = new QListView(this);
    list_->setObjectName(QStringLiteral("salesList"));
    list_->setFrameShape(QFrame::NoFrame);
    list_->setResizeMode(QListView::Adjust);
    list_->setUniformItemSizes(false);
    list_->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    list_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    list_->setMouseTracking(true);
    list_->viewport()->setAutoFillBackground(false);
    model_ = new SalesHistoryModel(this);
    auto* delegate = new SalesHistoryDelegate(list_);
    list_->setModel(model_);
    list_->setItemDelegate(delegate);
    // Queued: the sale's window waits in its own loop, which must not run inside the list's mouse event.
    connect(
        delegate, &SalesHistoryDelegate::saleClicked, this,
        [this](const QString& id) { openSale(id.toStdString()); }, Qt::QueuedConnection);
    column->addWidget(list_, 1);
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
    index_.rebuild(app_.data());
    relist();
}

void SalesHistoryScreen::relist() {
    if (stale_) {
        reindex();
        return;
    }
    const std::string query = search_->text().toStdString();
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
