/*
 * Builds a page once in its constructor and then leaves it alone: a header across the full width,
 * with the busy indicator centred in the remaining height by equal stretches above and below.
 */
#include "app/shell/ui/loading_page.h"

#include <QVBoxLayout>

#include "app/shell/ui/app_header.h"
#include "app/shell/ui/busy_indicator.h"

namespace tessaro {

LoadingPage::LoadingPage(QWidget* parent) : QWidget(parent) {
    setAutoFillBackground(true);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    header_ = new AppHeader(QStringLiteral("Tessaro"), Icon::PointOfSale, this);
    column->addWidget(header_);
    column->addStretch(1);
    column->addWidget(new BusyIndicator(this), 0, Qt::AlignCenter);
    column->addStretch(1);
}

}  // namespace tessaro
