#include "plugins/print/printer_service.h"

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

// A roll is as long as the document's pages, stacked and scaled to the roll's printable width.
double rollHeight(const PageFormat& f, const PdfPages& pages) {
    double height = f.marginTop + f.marginBottom;
    for (int i = 0; i < pages.count(); ++i) {
        const QSizeF size = pages.pageSize(i);
        height += size.height() * contentWidth(f) / size.width();
    }
    return height;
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

// Draws the picture of one PDF page into `target` (device pixels), as large as fits without distortion, at
// the top and centred across.
void drawPage(QPainter& painter, const PdfPages& pages, int index, const QRectF& target, int deviceDpi) {
    const QSizeF points = pages.pageSize(index);
    const double scale = std::min(target.width() / points.width(), target.height() / points.height());
    const QSizeF drawn(points.width() * scale, points.height() * scale);
    const double rasterFactor = double(std::min(deviceDpi, kRasterDpi)) / double(deviceDpi);
    const QSize pixels(std::max(1, int(std::lround(drawn.width() * rasterFactor))),
                       std::max(1, int(std::lround(drawn.height() * rasterFactor))));
    const QImage image = pages.render(index, pixels);
    const QRectF where(target.left() + (target.width() - drawn.width()) / 2, target.top(), drawn.width(),
                       drawn.height());
    painter.drawImage(where, image);
}

}  // namespace

PrinterService::PrinterService(engine::PluginRegistrar* registrar)
    : prompt_([registrar](QPrinter& printer) {
          QWidget* parent =
              registrar != nullptr && registrar->view() != nullptr ? registrar->view()->window() : nullptr;
          // Without a parent widget, so that the application's style sheet on the window does not reach the
          // platform's dialog; the transient parent keeps it over the window.
          QPrintDialog dialog(&printer);
          dialog.setWindowModality(Qt::ApplicationModal);
          if (parent != nullptr && parent->windowHandle() != nullptr) {
              dialog.winId();
              if (QWindow* handle = dialog.windowHandle()) handle->setTransientParent(parent->windowHandle());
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
    const QRectF area = printer.pageLayout().paintRectPixels(printer.resolution());
    const QRectF printable(0, 0, area.width(), area.height());
    const int dpi = printer.resolution();
    if (job.format.isRoll()) {
        // Pages follow each other down the roll, each at the full printable width.
        double top = 0;
        for (int i = 0; i < pages.count(); ++i) {
            const QSizeF points = pages.pageSize(i);
            const double height = points.height() * printable.width() / points.width();
            drawPage(painter, pages, i, QRectF(0, top, printable.width(), height), dpi);
            top += height;
        }
    } else {
        for (int i = 0; i < pages.count(); ++i) {
            if (i > 0 && !printer.newPage()) throw std::runtime_error("The printer refused a new page.");
            drawPage(painter, pages, i, printable, dpi);
        }
    }
    if (!painter.end()) throw std::runtime_error("The printer did not finish the job.");
    return true;
}

}  // namespace tessaro::plugins
