/*
 * Computes page sizes and picture positions in points, with paper sizes converted from millimetres
 * first. documentPageLayout and receiptPageLayout only choose the width, minimum height and
 * margin; layoutImagePage checks the values and does the arithmetic for both.
 */
#include "app/shell/page_layout.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace tessaro {

double mmToPoints(double mm) {
    return mm * 72.0 / 25.4;
}

PageFormat a5PageFormat() {
    return {mmToPoints(148), mmToPoints(210), mmToPoints(20)};
}

PageFormat a4PageFormat() {
    return {mmToPoints(210), mmToPoints(297), mmToPoints(20)};
}

PageFormat rollPageFormat(int widthMm) {
    return {mmToPoints(widthMm), 0, 0};
}

int receiptRenderWidth(int rollWidthMm) {
    return rollWidthMm == 58 ? 230 : 310;
}

ImagePlacement layoutImagePage(double pageWidth, double minPageHeight, double margin, int pixelWidth,
                               int pixelHeight, ImageFit fit, double pixelRatio) {
    if (pixelWidth <= 0 || pixelHeight <= 0) throw std::invalid_argument("the picture has no pixels");
    // Written as a negated comparison so that NaN, which compares false, is refused too.
    if (!(pixelRatio > 0) || !std::isfinite(pixelRatio)) throw std::invalid_argument("bad pixel ratio");
    const double printable = pageWidth - 2 * margin;
    if (!(printable > 0) || !std::isfinite(printable) || !(margin >= 0) || !std::isfinite(minPageHeight))
        throw std::invalid_argument("the page has no room between its margins");

    double width = printable;
    // 500 pixels at a ratio of 2.5 become 200 points, or the printable width if that is smaller.
    if (fit == ImageFit::LogicalSize) width = std::min(printable, pixelWidth / pixelRatio);
    // Keeps the picture's proportions: 1000 x 500 pixels at 200 points wide give a height of 100.
    // Multiplying the real width first avoids an integer division.
    const double height = width * pixelHeight / pixelWidth;
    ImagePlacement p;
    p.pageWidth = pageWidth;
    p.pageHeight = std::max(minPageHeight, height + 2 * margin);
    p.x = (pageWidth - width) / 2;
    p.top = margin;
    p.width = width;
    p.height = height;
    return p;
}

ImagePlacement documentPageLayout(const PageFormat& format, int pixelWidth, int pixelHeight) {
    return layoutImagePage(format.width, format.height, mmToPoints(8), pixelWidth, pixelHeight);
}

ImagePlacement receiptPageLayout(int rollWidthMm, int pixelWidth, int pixelHeight) {
    // A minimum height of 0 leaves the page height to the picture and its margins.
    return layoutImagePage(mmToPoints(rollWidthMm), 0, mmToPoints(2), pixelWidth, pixelHeight);
}

}  // namespace tessaro
