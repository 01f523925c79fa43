#include "plugins/print/pdf_pages.h"

#include <poppler-qt6.h>

#include <stdexcept>

namespace tessaro::plugins {

PdfPages::PdfPages(const QByteArray& bytes) : document_(Poppler::Document::loadFromData(bytes)) {
    if (!document_ || document_->isLocked())
        throw std::runtime_error("The document to print is not a readable PDF.");
    if (document_->numPages() < 1) throw std::runtime_error("The document to print has no page.");
    document_->setRenderHint(Poppler::Document::Antialiasing, true);
    document_->setRenderHint(Poppler::Document::TextAntialiasing, true);
}

PdfPages::~PdfPages() = default;

int PdfPages::count() const {
    return document_->numPages();
}

QSizeF PdfPages::pageSize(int index) const {
    const std::unique_ptr<Poppler::Page> page = document_->page(index);
    if (!page) throw std::runtime_error("A page of the document to print cannot be read.");
    return page->pageSizeF();
}

QImage PdfPages::render(int index, QSize pixels) const {
    const std::unique_ptr<Poppler::Page> page = document_->page(index);
    if (!page) throw std::runtime_error("A page of the document to print cannot be read.");
    const QSizeF points = page->pageSizeF();
    const double xDpi = pixels.width() * 72.0 / points.width();
    const double yDpi = pixels.height() * 72.0 / points.height();
    QImage image = page->renderToImage(xDpi, yDpi);
    if (image.isNull()) throw std::runtime_error("A page of the document to print cannot be drawn.");
    return image;
}

}  // namespace tessaro::plugins
