/*
 * Paints a view that never appears on screen into an RGB picture. renderDocumentPicture() adds the
 * padding and passes the result to renderViewImage(), which places it in a temporary root widget,
 * lays it out, measures it and paints it in bands. The order is fixed: the width is set and the
 * root shown before the height is measured, and the height is set before anything is painted. Both
 * functions take over the view, which is destroyed with the root whether they return or throw.
 */
#include "app/shell/ui/documents/document_render.h"

#include <QApplication>
#include <QPainter>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>
#include <cstring>
#include <stdexcept>

#include "app/shell/page_layout.h"
#include "app/shell/ui/documents/document_style.h"

namespace tessaro {

namespace {

// Qt's raster painter loses drawing beyond about 32k pixels in either direction, so tall pictures are painted
// in bands of this many pixel rows and joined.
constexpr int kBandRows = 8192;

// The height the view wants at its fixed width; word-wrapped texts make it depend on the width.
int naturalHeight(QWidget& root, int width) {
    // Brings the layout up to date before it is asked for sizes.
    QLayout* layout = root.layout();
    layout->activate();
    const int height =
        layout->hasHeightForWidth() ? layout->totalHeightForWidth(width) : layout->totalSizeHint().height();
    // The minimum height wins when it is larger, and the 1 keeps an empty view from giving a
    // picture without rows.
    return std::max({height, layout->totalMinimumSize().height(), 1});
}

}  // namespace

QImage renderViewImage(std::unique_ptr<QWidget> view, const QWidget* context, int width, double pixelRatio) {
    if (width <= 0) throw std::invalid_argument("the width to render at is not above 0");
    // Written as a negation so that NaN is refused too, since every comparison with it is false;
    // infinity needs the second test.
    if (!(pixelRatio > 0) || !std::isfinite(pixelRatio))
        throw std::invalid_argument("the pixel ratio to render at is not above 0");

    QWidget root;
    root.setAttribute(Qt::WA_DontShowOnScreen);
    // The root has no parent to inherit from, so direction and font are copied from the context,
    // or from the application without one.
    root.setLayoutDirection(context != nullptr ? context->layoutDirection()
                                               : QApplication::layoutDirection());
    root.setFont(context != nullptr ? context->font() : QApplication::font());
    root.setPalette(documentPalette());
    root.setAutoFillBackground(true);
    auto* layout = new QVBoxLayout(&root);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    // The layout makes the view a child of `root`, which deletes it at the end of this function.
    layout->addWidget(view.release());
    root.setFixedWidth(width);
    // Shown (off screen) so that every child is polished and laid out the way it would be on screen.
    root.show();
    const int height = naturalHeight(root, width);
    root.setFixedHeight(height);
    layout->activate();

    // Kept as doubles so that the size check below cannot overflow an int. A view of 520 by 740 at
    // 2.5 gives 1300 by 1850 pixels.
    const double pixelWidth = std::ceil(width * pixelRatio);
    const double pixelHeight = std::ceil(height * pixelRatio);
    // At 3 bytes a pixel the limit is 500 million pixels, tested before any memory is asked for.
    if (pixelWidth * pixelHeight * 3 > 1.5e9)
        throw std::runtime_error("The document is too large to render.");
    QImage picture(static_cast<int>(pixelWidth), static_cast<int>(pixelHeight), QImage::Format_RGB888);
    if (picture.isNull()) throw std::runtime_error("The document is too large to render.");

    for (int top = 0; top < picture.height(); top += kBandRows) {
        // The last band takes what is left: 20000 rows are painted as 8192, 8192 and 3616.
        const int rows = std::min(kBandRows, picture.height() - top);
        QImage band(picture.width(), rows, QImage::Format_RGB32);
        if (band.isNull()) throw std::runtime_error("The document is too large to render.");
        band.fill(document_colors::kPaper);
        {
            // The inner scope ends the painter before the band is converted.
            QPainter painter(&band);
            painter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing |
                                   QPainter::SmoothPixmapTransform);
            painter.scale(pixelRatio, pixelRatio);
            // Moves the band's first row to the top, in logical units because the scale is already
            // set. At 2.5 the second band starts at 8192 / 2.5 = 3276.8.
            painter.translate(0, -top / pixelRatio);
            // Rounded outwards, so a unit split between two bands is painted in both: the second
            // band above begins at unit 3276.
            const int firstUnit = static_cast<int>(std::floor(top / pixelRatio));
            const int lastUnit = static_cast<int>(std::ceil((top + rows) / pixelRatio));
            // render() puts the region's top left corner at the given offset, so both must use
            // `firstUnit` for the widgets to keep their place.
            root.render(&painter, QPoint(0, firstUnit),
                        QRegion(0, firstUnit, width, lastUnit - firstUnit + 1),
                        QWidget::DrawWindowBackground | QWidget::DrawChildren);
        }
        const QImage rgb = band.convertToFormat(QImage::Format_RGB888);
        const auto bytes = static_cast<std::size_t>(picture.width()) * 3;
        // Copied row by row, without the padding at the row ends, to the band's place in the whole
        // picture.
        for (int y = 0; y < rows; ++y) std::memcpy(picture.scanLine(top + y), rgb.constScanLine(y), bytes);
    }
    root.hide();
    return picture;
}

QImage renderDocumentPicture(std::unique_ptr<QWidget> view, const QWidget* context, int width,
                             double pixelRatio) {
    auto padded = std::make_unique<QWidget>();
    auto* layout = new QVBoxLayout(padded.get());
    // The padding is part of `width`, so the view itself gets `width` less twice the padding.
    const int padding = static_cast<int>(kDocumentPadding);
    layout->setContentsMargins(padding, padding, padding, padding);
    layout->setSpacing(0);
    layout->addWidget(view.release());
    return renderViewImage(std::move(padded), context, width, pixelRatio);
}

}  // namespace tessaro
