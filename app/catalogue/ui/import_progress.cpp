/*
 * Shows a modal card with the number of rows read, taken from a counter that another thread
 * raises. A timer polls the counter ten times a second, so the reading thread touches no widget
 * and does not wait for the screen. The card keeps a reference to the counter, which must outlive
 * it.
 */
#include "app/catalogue/ui/import_progress.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include "app/shell/translate.h"
#include "app/shell/ui/busy_indicator.h"
#include "app/shell/ui/fonts.h"
#include "app/shell/ui/labels.h"
#include "app/shell/ui/section_card.h"
#include "app/shell/ui/ui_text.h"

namespace tessaro {

ImportProgress::ImportProgress(QWidget* context, const std::atomic<std::size_t>& rowsRead)
    : ModalOverlay(context, Mode::Dialog), rowsRead_(rowsRead) {
    setObjectName(QStringLiteral("importProgress"));
    auto* card = new QFrame;
    makeCard(*card);
    auto* line = new QHBoxLayout(card);
    line->setContentsMargins(24, 20, 24, 20);
    line->setSpacing(16);
    line->addWidget(new BusyIndicator);
    auto* texts = new QVBoxLayout;
    texts->setSpacing(4);
    texts->addWidget(startLabel(qs(l10n::tr("Importing items…")), textFont(TextStyle::TitleMedium, 700)));
    rows_ = noteLabel(QString(), this);
    rows_->setObjectName(QStringLiteral("importRows"));
    texts->addWidget(rows_);
    line->addLayout(texts, 1);
    setCard(card, 360);
    // Fills the label at once; otherwise it would stay empty until the first tick, 100 ms later.
    showRows();
    timer_.setInterval(100);
    connect(&timer_, &QTimer::timeout, this, &ImportProgress::showRows);
    timer_.start();
}

QString ImportProgress::rowsText() const {
    return rows_->text();
}

void ImportProgress::showRows() {
    rows_->setText(qs(l10n::tr("{n} rows read", {{"n", static_cast<std::uint64_t>(rowsRead_.load())}})));
}

}  // namespace tessaro
