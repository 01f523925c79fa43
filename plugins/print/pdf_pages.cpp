/*
 * Wraps a Poppler document for measuring pages and drawing them in horizontal bands. The
 * constructor rejects unusable input, so the other methods can rely on a loaded document with at
 * least one page.
 */
#include "plugins/print/pdf_pages.h"

#include <poppler-qt6.h>

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace tessaro::plugins {

PdfPages::PdfPages(const QByteArray& bytes) : document_(Poppler::Document::loadFromData(bytes)) {
    if (!document_ || document_->isLocked())
        throw std::runtime_error("The document to print is not a readable PDF.");
    if (document_->numPages() < 1) throw std::runtime_error("The document to print has no page.");
    document_->setRenderHint(Poppler::Document::Antialiasing, true);
    document_->setRenderHint(Poppler::Document::TextAntialiasing, true);
}

// Defined here because the header only forward-declares Poppler::Document, and unique_ptr needs
// the complete type to delete it.
PdfPages::~PdfPages() = default;

int PdfPages::count() const {
    return document_->numPages();
}

QSizeF PdfPages::pageSize(int index) const {
    const std::unique_ptr<Poppler::Page> page = document_->page(index);
    if (!page) throw std::runtime_error("A page of the document to print cannot be read.");
    return page->pageSizeF();
}

QImage PdfPages::renderBand(int index, double pixelsPerPoint, int top, int height) const {
    const std::unique_ptr<Poppler::Page> page = document_->page(index);
    if (!page) throw std::runtime_error("A page of the document to print cannot be read.");
    const int width = std::max(1, static_cast<int>(std::lround(page->pageSizeF().width() * pixelsPerPoint)));
    // A point is 1/72 inch. At 300 dpi the scale is about 4.1667, so a page 595 points wide
    // becomes 2479 pixels.
    const double dpi = pixelsPerPoint * 72.0;
    // The offset and size are in pixels at this resolution, not in points.
    QImage image = page->renderToImage(dpi, dpi, 0, top, width, std::max(1, height));
    if (image.isNull()) throw std::runtime_error("A page of the document to print cannot be drawn.");
    return image;
}

}  // namespace tessaro::plugins
