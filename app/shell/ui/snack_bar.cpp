/*
 * Shows a short-lived message as a child of a host widget, floating near its bottom edge.
 * showSnack picks the host and creates the bar, whose constructor retires the previous one,
 * records itself in the shared current_ pointer, places itself and starts its timer. An event
 * filter on the host repeats the placement when the host is resized. The bar deletes itself on
 * timeout, and current_ is a QPointer, so it turns null even if the host is destroyed first.
 */
#include "app/shell/ui/snack_bar.h"

#include <QApplication>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <algorithm>

#include "app/shell/ui/fonts.h"

namespace tessaro {

QPointer<SnackBar> SnackBar::current_;

namespace {
constexpr int kMargin = 16;
constexpr int kMaxWidth = 560;
}  // namespace

SnackBar::SnackBar(QWidget* host, const QString& text, bool error) : QFrame(host), error_(error) {
    setObjectName(QStringLiteral("SnackBar"));
    setProperty("error", error);
    setAttribute(Qt::WA_StyledBackground);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(16, 14, 16, 14);
    label_ = new QLabel(text, this);
    label_->setTextFormat(Qt::PlainText);
    label_->setWordWrap(true);
    label_->setFont(textFont(TextStyle::BodyMedium));
    row->addWidget(label_);
    setAccessibleName(text);

    // Hidden at once so two messages never overlap, but deleted later from the event loop, as the
    // old bar may still be handling an event.
    if (current_ != nullptr) {
        current_->hide();
        current_->deleteLater();
    }
    current_ = this;

    timer_.setSingleShot(true);
    timer_.setInterval(kDurationMs);
    connect(&timer_, &QTimer::timeout, this, [this] {
        hide();
        deleteLater();
    });
    host->installEventFilter(this);
    place();
    show();
    raise();
    timer_.start();
}

QString SnackBar::text() const {
    return label_->text();
}

SnackBar* SnackBar::current() {
    // A bar whose time is up is hidden before it is deleted, so visibility has to be checked as
    // well as the pointer.
    if (current_ != nullptr && current_->isVisible()) return current_;
    return nullptr;
}

bool SnackBar::eventFilter(QObject* watched, QEvent* event) {
    if (watched == parentWidget() && event->type() == QEvent::Resize) place();
    return QFrame::eventFilter(watched, event);
}

void SnackBar::moveShown(QWidget* from, QWidget* to) {
    SnackBar* shown = current();
    if (shown == nullptr || from == nullptr || to == nullptr || shown->parentWidget() == nullptr) return;
    if (shown->parentWidget()->window() != from->window()) return;
    shown->parentWidget()->removeEventFilter(shown);
    shown->setParent(to);
    to->installEventFilter(shown);
    shown->place();
    // Changing the parent hides a widget, so it is shown again. The timer is left alone and runs
    // out the time that remains.
    shown->show();
    shown->raise();
}

void SnackBar::place() {
    const QWidget* host = parentWidget();
    // A host 400 wide gives 400 - 32 = 368, one 1000 wide gives the cap of 560, and a host
    // narrower than the margins gives 0.
    const int width = std::max(0, std::min(kMaxWidth, host->width() - 2 * kMargin));
    const int height = layout()->totalHeightForWidth(width);
    setGeometry((host->width() - width) / 2, host->height() - kMargin - height, width, height);
}

void showSnack(QWidget* context, const QString& text, bool error) {
    if (context == nullptr) return;
    QWidget* host = QApplication::activeModalWidget();
    if (host == nullptr) host = context->window();
    // The host owns the bar as its parent, so the pointer need not be kept.
    new SnackBar(host, text, error);
}

}  // namespace tessaro
