#pragma once

#include <QByteArray>
#include <QImage>
#include <QSizeF>
#include <memory>
#include <vector>

namespace Poppler {
class Document;
}

namespace tessaro::plugins {

// A PDF document read from bytes; throws std::runtime_error when the bytes are not a readable PDF or hold no
// page.
class PdfPages {
  public:
    explicit PdfPages(const QByteArray& bytes);
    ~PdfPages();

    int count() const;
    // The page's size in points.
    QSizeF pageSize(int index) const;
    // A band across the whole page drawn at `pixelsPerPoint`: rows `top` to `top + height` of the page's
    // picture at that scale. Throws when it cannot be drawn.
    QImage renderBand(int index, double pixelsPerPoint, int top, int height) const;

  private:
    std::unique_ptr<Poppler::Document> document_;
};

}  // namespace tessaro::plugins
