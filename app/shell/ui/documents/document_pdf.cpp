/*
 * Turns a view into a one-page PDF. documentPdf() renders the view to a picture, has the page laid
 * out from the picture's pixel size and passes both to imagePdf(), which hands the raw pixels to
 * the PDF writer.
 */
#include "app/shell/ui/documents/document_pdf.h"

#include <span>

#include "app/shell/ui/documents/document_render.h"

namespace tessaro {

QByteArray imagePdf(const ImagePlacement& placement, const QImage& picture, const PdfInfo& info) {
    const QImage rgb =
        picture.format() == QImage::Format_RGB888 ? picture : picture.convertToFormat(QImage::Format_RGB888);
    RgbImage image;
    image.width = rgb.width();
    image.height = rgb.height();
    // QImage pads each row to a multiple of 4 bytes: 5 pixels take 15 bytes but occupy 16. The
    // writer therefore needs the row length as well as the width.
    image.bytesPerLine = static_cast<std::size_t>(rgb.bytesPerLine());
    // The span only points into `rgb`, which must outlive the call to writeImagePdf().
    image.pixels =
        std::span<const std::uint8_t>(rgb.constBits(), static_cast<std::size_t>(rgb.sizeInBytes()));
    const std::string pdf = writeImagePdf(placement, image, info);
    return QByteArray(pdf.data(), static_cast<qsizetype>(pdf.size()));
}

QByteArray documentPdf(const QWidget* context, const Settings& settings, std::unique_ptr<QWidget> view,
                       const PageFormat& format, const QString& title, int width) {
    const QImage picture = renderDocumentPicture(std::move(view), context, width, kDocumentPixelRatio);
    const ImagePlacement placement = documentPageLayout(format, picture.width(), picture.height());
    return imagePdf(placement, picture, PdfInfo{title.toStdString(), settings.storeName});
}

}  // namespace tessaro
