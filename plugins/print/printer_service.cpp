#include "plugins/print/printer_service.h"

#include <QApplication>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QWidget>
#include <QWindow>
#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "engine/plugin_registrar.h"
#include "plugins/print/pdf_pages.h"

namespace tessaro::plugins {

namespace {

// The printable width of the format, in points.
double contentWidth(const PageFormat& f) {
    return f.width - f.marginLeft - f.marginRight;
}

// How much a page `pageWidth` points wide is shrunk to fit across `printableWidth` points; never enlarged, so
// that a roll's receipt on an office sheet keeps its size.
double fitAcross(double pageWidth, double printableWidth) {
    return std::min(1.0, printableWidth / pageWidth);
}

// A roll is as long as the document's pages, stacked, each fitted across the roll's printable width, and a
// little more: page sizes are kept in whole points, and a roll that rounds short would put its last rows on a
// second strip.
double rollHeight(const PageFormat& f, const PdfPages& pages) {
    double height = f.marginTop + f.marginBottom;
    for (int i = 0; i < pages.count(); ++i) {
        const QSizeF size = pages.pageSize(i);
        height += size.height() * fitAcross(size.width(), contentWidth(f));
    }
    return std::ceil(height) + 2;
}

void setUpPrinter(QPrinter& printer, const PrintJob& job, const PdfPages& pages) {
    const PageFormat& f = job.format;
    const double height = f.isRoll() ? rollHeight(f, pages) : f.height;
    const QPageSize size(QSizeF(f.width, height), QPageSize::Point, QString(), QPageSize::ExactMatch);
    const QPageLayout layout(size, QPageLayout::Portrait,
                             QMarginsF(f.marginLeft, f.marginTop, f.marginRight, f.marginBottom),
                             QPageLayout::Point);
    printer.setDocName(job.jobName);
    printer.setFullPage(false);
    if (!printer.setPageLayout(layout)) printer.setPageSize(size);
}

// A row without ink: a page may end there without cutting through a line of text.
bool isBlankRow(const QImage& picture, int y) {
    const auto* pixels = reinterpret_cast<const QRgb*>(picture.constScanLine(y));
    for (int x = 0; x < picture.width(); ++x) {
        if (qGray(pixels[x]) < 250) return false;
    }
    return true;
}

// How many rows of `band` go on the page when they cannot all: up to the lowest blank row in its lower two
// thirds, so that a line that does not fit moves whole to the next page. Nothing when the page already holds
// something above and no such row exists (the rest starts on a fresh page); all rows when even a fresh page
// cannot hold the picture whole.
int rowsThatFit(const QImage& band, bool pageHoldsSomething) {
    const int rows = band.height();
    for (int y = rows - 1; y >= rows / 3; --y) {
        if (isBlankRow(band, y)) return y + 1;
    }
    return pageHoldsSomething ? 0 : rows;
}

// Draws the document onto the printer's pages as they are after the print dialog, which may have put an
// office sheet in place of the roll or the format asked for. A page is drawn at its own size, shrunk only
// when it is wider than the printable width, at the top and centred across; what is taller than the room
// left continues on the next sheet, broken between lines. Pages of a roll follow each other down the roll;
// on sheets each starts a new sheet.
class PageDrawer {
  public:
    PageDrawer(QPrinter& printer, QPainter& painter, bool roll)
        : printer_(printer),
          painter_(painter),
          roll_(roll),
          dpi_(printer.resolution()),
          area_(printer.pageLayout().paintRectPixels(printer.resolution())) {}

    void draw(const PdfPages& pages, int index) {
        if (index > 0 && !roll_) newSheet();
        const QSizeF points = pages.pageSize(index);
        const double devicePerPoint = dpi_ / 72.0 * fitAcross(points.width() * dpi_ / 72.0, area_.width());
        // Pictures are drawn at no more than kRasterDpi; a finer printer gets them scaled up.
        const double pixelsPerPoint = devicePerPoint * std::min(1.0, double(kRasterDpi) / dpi_);
        const double devicePerPixel = devicePerPoint / pixelsPerPoint;
        const int totalRows = std::max(1, static_cast<int>(std::lround(points.height() * pixelsPerPoint)));
        const double width = points.width() * devicePerPoint;
        const double left = (area_.width() - width) / 2;
        int row = 0;
        while (row < totalRows) {
            const int room = static_cast<int>(std::floor((area_.height() - top_) / devicePerPixel));
            const int rest = totalRows - row;
            // A row or two of rounding is no reason for another sheet.
            if (rest <= room + 2) {
                drawBand(pages.renderBand(index, pixelsPerPoint, row, rest), rest, left, width,
                         devicePerPixel);
                return;
            }
            if (room < 1) {
                if (top_ <= 0) throw std::runtime_error("The printer's page has no room to print on.");
                newSheet();
                continue;
            }
            const QImage band = pages.renderBand(index, pixelsPerPoint, row, room);
            const int rows = rowsThatFit(band.convertToFormat(QImage::Format_RGB32), top_ > 0);
            if (rows > 0) drawBand(band, rows, left, width, devicePerPixel);
            row += rows;
            newSheet();
        }
    }

  private:
    void drawBand(const QImage& band, int rows, double left, double width, double devicePerPixel) {
        const double height = rows * devicePerPixel;
        painter_.drawImage(QRectF(left, top_, width, height), band, QRectF(0, 0, band.width(), rows));
        top_ += height;
    }

    void newSheet() {
        if (!printer_.newPage()) throw std::runtime_error("The printer refused a new page.");
        top_ = 0;
    }

    QPrinter& printer_;
    QPainter& painter_;
    bool roll_;
    double dpi_;
    QRectF area_;
    double top_ = 0;
};

// The window a dialog opened from the view belongs over: the topmost modal window (a full-window form shown
// over the view, whose "Print" asked), or else the view's own window.
QWindow* windowAbove(engine::PluginRegistrar* registrar) {
    QWidget* over = QApplication::activeModalWidget();
    if (over == nullptr && registrar != nullptr && registrar->view() != nullptr)
        over = registrar->view()->window();
    return over != nullptr ? over->windowHandle() : nullptr;
}

}  // namespace

PrinterService::PrinterService(engine::PluginRegistrar* registrar)
    : prompt_([registrar](QPrinter& printer) {
          QWindow* over = windowAbove(registrar);
          // Without a parent widget, so that the application's style sheet on the window does not reach the
          // platform's dialog; the transient parent keeps it over the window.
          QPrintDialog dialog(&printer);
          dialog.setWindowModality(Qt::ApplicationModal);
          if (over != nullptr) {
              dialog.winId();
              if (QWindow* handle = dialog.windowHandle()) handle->setTransientParent(over);
          }
          return dialog.exec() == QDialog::Accepted;
      }) {}

PrinterService::PrinterService(Prompt prompt) : prompt_(std::move(prompt)) {}

bool PrinterService::print(const PrintJob& job) {
    const PdfPages pages(job.pdf);
    QPrinter printer(QPrinter::HighResolution);
    setUpPrinter(printer, job, pages);
    if (!prompt_(printer)) return false;

    QPainter painter;
    if (!painter.begin(&printer)) throw std::runtime_error("The printer could not be started.");
    PageDrawer drawer(printer, painter, job.format.isRoll());
    for (int i = 0; i < pages.count(); ++i) drawer.draw(pages, i);
    if (!painter.end()) throw std::runtime_error("The printer did not finish the job.");
    return true;
}

}  // namespace tessaro::plugins
