#include "app/shell/ui/modal_overlay.h"

#include <QApplication>
#include <QCoreApplication>
#include <QEvent>
#include <QLayout>
#include <QPainter>
#include <QScreen>
#include <algorithm>
#include <vector>

#include "app/shell/ui/snack_bar.h"
#include "app/shell/ui/theme.h"

namespace tessaro {

namespace {

constexpr int kInset = 24;

QWidget* windowOf(QWidget* context) {
    if (context != nullptr) return context->window();
    if (QWidget* active = QApplication::activeModalWidget()) return active;
    return QApplication::activeWindow();
}

}  // namespace

ModalOverlay::ModalOverlay(QWidget* context, Mode mode)
    : QDialog(windowOf(context), Qt::Dialog | Qt::FramelessWindowHint),
      mode_(mode),
      host_(windowOf(context)) {
    setModal(true);
    if (host_ != nullptr) {
        host_->installEventFilter(this);
        setLayoutDirection(host_->layoutDirection());
    }
    followHost();
}

void ModalOverlay::setCard(QWidget* card, int maxWidth) {
    card_ = card;
    maxWidth_ = maxWidth;
    card_->setParent(this);
    // What the card holds may grow after it is placed (rows added, chips wrapping once styled): it is placed
    // again then, so that the dialog grows before its body scrolls.
    card_->installEventFilter(this);
    placeCard();
}

bool ModalOverlay::eventFilter(QObject* watched, QEvent* event) {
    if (watched == host_ && (event->type() == QEvent::Move || event->type() == QEvent::Resize)) followHost();
    if (watched == card_ && event->type() == QEvent::LayoutRequest) placeCard();
    return QDialog::eventFilter(watched, event);
}

void ModalOverlay::followHost() {
    if (host_ != nullptr) {
        setGeometry(host_->geometry());
    } else if (QScreen* screen = QGuiApplication::primaryScreen()) {
        setGeometry(screen->availableGeometry());
    }
    captureHost();
}

void ModalOverlay::captureHost() {
    if (mode_ != Mode::Dialog) return;
    // A screen that has just been rebuilt (the bill emptied by the sale whose receipt this shows) lays
    // itself out at the next turn of the event loop: laid out now, so that the picture under the veil is
    // never a half-rebuilt screen.
    if (host_ != nullptr) QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    backdrop_ = host_ != nullptr && host_->isVisible() ? host_->grab() : QPixmap();
    update();
}

void ModalOverlay::refreshBackdrops() {
    std::vector<std::pair<int, ModalOverlay*>> open;
    for (QWidget* window : QApplication::topLevelWidgets()) {
        auto* overlay = qobject_cast<ModalOverlay*>(window);
        if (overlay == nullptr || !overlay->isVisible() || overlay->mode_ != Mode::Dialog) continue;
        int depth = 0;
        for (const QWidget* host = overlay->host_; qobject_cast<const ModalOverlay*>(host) != nullptr;
             host = static_cast<const ModalOverlay*>(host)->host_.data())
            ++depth;
        open.emplace_back(depth, overlay);
    }
    std::stable_sort(open.begin(), open.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    for (const auto& [depth, overlay] : open) overlay->captureHost();
}

void ModalOverlay::placeCard() {
    if (card_ == nullptr) return;
    const int width = std::max(0, std::min(maxWidth_, this->width() - 2 * kInset));
    const int maxHeight = std::max(0, std::min(this->height() * 9 / 10, this->height() - 2 * kInset));
    const QLayout* layout = card_->layout();
    const int wanted = layout != nullptr && layout->hasHeightForWidth() ? layout->totalHeightForWidth(width)
                                                                        : card_->sizeHint().height();
    const int height = std::min(std::max(wanted, card_->minimumSizeHint().height()), maxHeight);
    card_->setGeometry((this->width() - width) / 2, (this->height() - height) / 2, width, height);
}

void ModalOverlay::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const Theme& theme = currentTheme(this);
    if (mode_ == Mode::Page || backdrop_.isNull()) {
        painter.fillRect(rect(), theme.pageBackground);
    } else {
        painter.drawPixmap(rect(), backdrop_);
    }
    if (mode_ == Mode::Dialog) {
        // Dark screens need a deeper veil for the dimming to show at all.
        painter.fillRect(rect(), QColor(0, 0, 0, theme.isDark() ? 140 : 82));
    }
}

void ModalOverlay::resizeEvent(QResizeEvent* event) {
    QDialog::resizeEvent(event);
    placeCard();
}

void ModalOverlay::hideEvent(QHideEvent* event) {
    SnackBar::moveShown(this, host_);
    QDialog::hideEvent(event);
}

void ModalOverlay::showEvent(QShowEvent* event) {
    // A message on the covered window stays readable above the veil, not frozen in its picture.
    SnackBar::moveShown(host_, this);
    followHost();
    placeCard();
    QDialog::showEvent(event);
}

}  // namespace tessaro
