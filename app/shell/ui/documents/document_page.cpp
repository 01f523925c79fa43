/*
 * Shows a finished picture of a document as a page that shrinks to fit but is never enlarged.
 * heightForWidth() and paintEvent() both cap the scale at 1, so the layout reserves the height
 * that the painting then uses.
 */
#include "app/shell/ui/documents/document_page.h"

#include <QPainter>
#include <QPainterPath>
#include <algorithm>
#include <cmath>

#include "app/shell/ui/documents/document_style.h"

namespace tessaro {

DocumentPage::DocumentPage(QImage picture, QWidget* parent) : QWidget(parent), picture_(std::move(picture)) {
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
}

QSizeF DocumentPage::pageSize() const {
    // A picture of 1000 by 1400 pixels at a ratio of 2 is a page of 500 by 700.
    return picture_.deviceIndependentSize();
}

QSize DocumentPage::sizeHint() const {
    return pageSize().toSize();
}

int DocumentPage::heightForWidth(int width) const {
    const QSizeF page = pageSize();
    // A null picture has no width to divide by.
    if (page.width() <= 0) return 0;
    const double scale = std::min(1.0, width / page.width());
    // A page of 520 by 740 given a width of 260 needs 370. Rounding up keeps a fraction of a unit
    // from being lost.
    return static_cast<int>(std::ceil(page.height() * scale));
}

void DocumentPage::paintEvent(QPaintEvent*) {
    const QSizeF page = pageSize();
    if (page.isEmpty()) return;
    // The height counts here too, as the widget may be given less than heightForWidth() asked for.
    const double scale = std::min({1.0, width() / page.width(), height() / page.height()});
    const QSizeF shown = page * scale;
    const QRectF target(QPointF((width() - shown.width()) / 2, 0), shown);

    QPainter painter(this);
    painter.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform);
    QPainterPath outline;
    // The half-unit inset keeps the pen, 1 wide and centred on the path, inside the target.
    outline.addRoundedRect(target.adjusted(0.5, 0.5, -0.5, -0.5), 6, 6);
    painter.setClipPath(outline);
    painter.drawImage(target, picture_);
    // With the clip still set, the outer half of the border would be cut off.
    painter.setClipping(false);
    painter.setPen(QPen(document_colors::kTableLine, 1));
    painter.setBrush(Qt::NoBrush);
    painter.drawPath(outline);
}

}  // namespace tessaro
