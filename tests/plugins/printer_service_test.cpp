// The real printer path, with the dialog answered by sending the output to a PDF file that is read back.
#include <gtest/gtest.h>

#include <poppler-qt6.h>

#include <QApplication>
#include <QBuffer>
#include <QPainter>
#include <QPdfWriter>
#include <QPrintDialog>
#include <QPrinter>
#include <QTemporaryDir>
#include <QTimer>
#include <QVBoxLayout>
#include <QWidget>
#include <QWindow>

#include "engine/plugin_registrar.h"
#include "plugins/print/printer_service.h"

namespace tessaro::plugins {
namespace {

// A PDF with the given pages (sizes in points), each filled black so that the print shows where it went.
QByteArray makePdf(const std::vector<QSizeF>& pages) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QPdfWriter writer(&buffer);
    writer.setResolution(72);
    writer.setPageLayout(QPageLayout(QPageSize(pages.front(), QPageSize::Point), QPageLayout::Portrait, {}));
    QPainter painter(&writer);
    for (std::size_t i = 0; i < pages.size(); ++i) {
        if (i > 0) {
            writer.setPageLayout(
                QPageLayout(QPageSize(pages[i], QPageSize::Point), QPageLayout::Portrait, {}));
            writer.newPage();
        }
        painter.fillRect(QRectF(QPointF(0, 0), pages[i]), Qt::black);
    }
    painter.end();
    return bytes;
}

// A registrar whose view stands in a window, as the engine's does in the host's.
class ViewRegistrar : public engine::PluginRegistrar {
  public:
    explicit ViewRegistrar(QWidget* view) : view_(view) {}
    void setMethodHandler(const QString&, engine::MethodHandler) override {}
    void addTopLevelDelegate(engine::TopLevelDelegate) override {}
    QWidget* view() const override { return view_; }

  private:
    QWidget* view_;
};

class PrinterServiceTest : public ::testing::Test {
  protected:
    // Prints the job into a PDF file and reads that back.
    std::unique_ptr<Poppler::Document> printToFile(const PrintJob& job) {
        const QString output = dir.filePath(QStringLiteral("out.pdf"));
        PrinterService service([&](QPrinter& printer) {
            printer.setOutputFormat(QPrinter::PdfFormat);
            printer.setOutputFileName(output);
            return true;
        });
        EXPECT_TRUE(service.print(job));
        return Poppler::Document::load(output);
    }

    QTemporaryDir dir;
};

TEST_F(PrinterServiceTest, PrintsEveryPageOnThePageFormatUnderTheJobName) {
    PrintJob job{QStringLiteral("statement.pdf"),
                 {419.53, 595.28, 56.69, 56.69, 56.69, 56.69},
                 makePdf({{419.53, 595.28}, {419.53, 700}})};
    const auto printed = printToFile(job);
    ASSERT_TRUE(printed);
    ASSERT_EQ(printed->numPages(), 2);
    for (int i = 0; i < 2; ++i) {
        const QSizeF size = printed->page(i)->pageSizeF();
        EXPECT_NEAR(size.width(), 419.53, 1.0);
        EXPECT_NEAR(size.height(), 595.28, 1.0);
    }
    EXPECT_EQ(printed->info(QStringLiteral("Title")), QStringLiteral("statement.pdf"));
    // Inside the 20 mm margins the page is printed; the margins stay white.
    const QImage page = printed->page(0)->renderToImage(72, 72);
    EXPECT_EQ(page.pixelColor(10, 10), QColor(Qt::white));
    EXPECT_EQ(page.pixelColor(page.width() / 2, page.height() / 2), QColor(Qt::black));
}

TEST_F(PrinterServiceTest, PrintsARollAsOneLongPageOfTheRollWidth) {
    const double roll = 80 * 72 / 25.4;
    // A receipt page 226.77 wide and 700 high, then a second one: together one strip of the roll.
    PrintJob job{QStringLiteral("S-000012.pdf"), {roll, 0, 0, 0, 0, 0}, makePdf({{roll, 700}, {roll, 300}})};
    const auto printed = printToFile(job);
    ASSERT_TRUE(printed);
    ASSERT_EQ(printed->numPages(), 1);
    const QSizeF size = printed->page(0)->pageSizeF();
    EXPECT_NEAR(size.width(), 226.77, 1.0);
    EXPECT_NEAR(size.height(), 1000, 2.0);
}

TEST_F(PrinterServiceTest, RefusesBytesThatAreNoPdfBeforeAskingForAPrinter) {
    bool asked = false;
    PrinterService service([&](QPrinter&) { return asked = true; });
    const PrintJob job{QStringLiteral("x.pdf"), {100, 100, 0, 0, 0, 0}, QByteArray("not a pdf")};
    EXPECT_THROW(service.print(job), std::runtime_error);
    EXPECT_FALSE(asked);
}

TEST_F(PrinterServiceTest, PrintsNothingWhenTheDialogIsCancelled) {
    const QString output = dir.filePath(QStringLiteral("never.pdf"));
    PrinterService service([&](QPrinter& printer) {
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(output);
        return false;
    });
    EXPECT_FALSE(service.print({QStringLiteral("x.pdf"), {200, 200, 10, 10, 10, 10}, makePdf({{200, 200}})}));
    EXPECT_FALSE(QFile::exists(output));
}

// The application's style sheet sits on the window the view is in: the print dialog opens without a parent so
// that none of it reaches the platform's dialog, modal and placed over that window.
TEST_F(PrinterServiceTest, TheDialogOpensOverTheWindowWithoutItsStyleSheet) {
    QWidget window;
    window.setStyleSheet(QStringLiteral("QPushButton { min-height: 46px; padding: 0px 20px; }"));
    auto* view = new QWidget;
    (new QVBoxLayout(&window))->addWidget(view);
    window.show();
    ViewRegistrar registrar(view);
    PrinterService service(&registrar);
    bool seen = false;
    QWidget* parent = &window;
    QWindow* over = nullptr;
    Qt::WindowModality modality = Qt::NonModal;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        auto* dialog = qobject_cast<QPrintDialog*>(QApplication::activeModalWidget());
        if (dialog == nullptr || !dialog->isVisible()) return;
        poll.stop();
        seen = true;
        parent = dialog->parentWidget();
        over = dialog->windowHandle() != nullptr ? dialog->windowHandle()->transientParent() : nullptr;
        modality = dialog->windowModality();
        dialog->reject();
    });
    poll.start(5);
    EXPECT_FALSE(
        service.print({QStringLiteral("a.pdf"), {595.28, 841.89, 0, 0, 0, 0}, makePdf({{595.28, 841.89}})}));
    EXPECT_TRUE(seen);
    EXPECT_EQ(parent, nullptr);
    EXPECT_EQ(over, window.windowHandle());
    EXPECT_EQ(modality, Qt::ApplicationModal);
}

}  // namespace
}  // namespace tessaro::plugins
