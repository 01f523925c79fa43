// The real printer path, with the dialog answered by sending the output to a PDF file that is read back.
#include <gtest/gtest.h>

#include <poppler-qt6.h>

#include <QApplication>
#include <QBuffer>
#include <QDialog>
#include <QPainter>
#include <QPdfWriter>
#include <QPrintDialog>
#include <QPrinter>
#include <QTemporaryDir>
#include <QTimer>
#include <QVBoxLayout>
#include <QWidget>
#include <QWindow>
#include <optional>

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

// A page `size` points large with black bars 20 points high every 40 points (from 10 down) across its whole
// width: rows that the print must keep whole and at their size.
QByteArray bandedPdf(QSizeF size) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QPdfWriter writer(&buffer);
    writer.setResolution(72);
    writer.setPageLayout(QPageLayout(QPageSize(size, QPageSize::Point), QPageLayout::Portrait, {}));
    QPainter painter(&writer);
    for (double top = 10; top + 20 <= size.height(); top += 40)
        painter.fillRect(QRectF(0, top, size.width(), 20), Qt::black);
    painter.end();
    return bytes;
}

// The bars of a printed page drawn at one pixel per point: the height of each run of black rows down the
// middle, and the width of the black across the first bar.
struct PrintedBars {
    std::vector<int> heights;
    int width = 0;
};

PrintedBars barsOf(const QImage& page) {
    PrintedBars bars;
    const auto black = [&page](int x, int y) { return qGray(page.pixel(x, y)) < 128; };
    const int middle = page.width() / 2;
    int run = 0;
    for (int y = 0; y < page.height(); ++y) {
        if (black(middle, y)) {
            if (run == 0 && bars.width == 0) {
                for (int x = 0; x < page.width(); ++x) bars.width += black(x, y) ? 1 : 0;
            }
            ++run;
        } else if (run > 0) {
            bars.heights.push_back(run);
            run = 0;
        }
    }
    if (run > 0) bars.heights.push_back(run);
    return bars;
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
    // `paper`, when given, is what the user chose in the dialog in place of the job's own page.
    std::unique_ptr<Poppler::Document> printToFile(const PrintJob& job,
                                                   const std::optional<QPageLayout>& paper = {}) {
        const QString output = dir.filePath(QStringLiteral("out.pdf"));
        PrinterService service([&](QPrinter& printer) {
            printer.setOutputFormat(QPrinter::PdfFormat);
            printer.setOutputFileName(output);
            if (paper) printer.setPageLayout(*paper);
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
    // The second page is taller than the room between the margins: it goes on over a third sheet.
    ASSERT_EQ(printed->numPages(), 3);
    for (int i = 0; i < 3; ++i) {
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

// An office printer or "Print to file" on A4 in place of the roll or sheet the job asked for: every page
// keeps its size (shrunk only to fit across, never blown up to the paper's width) and what is taller than the
// paper continues on further sheets, every row whole.
TEST_F(PrinterServiceTest, KeepsThePageSizeOnOtherPaperAndContinuesOnFurtherSheets) {
    const double mm = 72 / 25.4;
    const QMarginsF tenMm(10 * mm, 10 * mm, 10 * mm, 10 * mm);
    const auto paper = [&](QPageSize::PageSizeId id) {
        return QPageLayout(QPageSize(id), QPageLayout::Portrait, tenMm, QPageLayout::Point);
    };
    const struct {
        const char* name;
        PageFormat format;
        QSizeF source;
        QPageLayout paper;
        double scale;  // of the source on the paper
    } cases[] = {
        {"58 mm roll on A4", {58 * mm, 0, 0, 0, 0, 0}, {58 * mm, 2000}, paper(QPageSize::A4), 1.0},
        {"80 mm roll on Letter", {80 * mm, 0, 0, 0, 0, 0}, {80 * mm, 900}, paper(QPageSize::Letter), 1.0},
        {"A5 document taller than A5, on A5",
         {419.53, 595.28, 56.69, 56.69, 56.69, 56.69},
         {419.53, 1400},
         QPageLayout(QPageSize(QPageSize::A5), QPageLayout::Portrait, {56.69, 56.69, 56.69, 56.69},
                     QPageLayout::Point),
         (419.53 - 2 * 56.69) / 419.53},
        {"A4 page on A5 paper",
         {595.28, 841.89, 0, 0, 0, 0},
         {595.28, 841.89},
         paper(QPageSize::A5),
         (419.53 - 20 * mm) / 595.28},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto printed = printToFile({QStringLiteral("job.pdf"), c.format, bandedPdf(c.source)}, c.paper);
        ASSERT_TRUE(printed);
        std::vector<int> heights;
        for (int i = 0; i < printed->numPages(); ++i) {
            const std::unique_ptr<Poppler::Page> page = printed->page(i);
            const QSizeF size = page->pageSizeF();
            EXPECT_NEAR(size.width(), c.paper.fullRect(QPageLayout::Point).width(), 1.0);
            EXPECT_NEAR(size.height(), c.paper.fullRect(QPageLayout::Point).height(), 1.0);
            const PrintedBars bars = barsOf(page->renderToImage(72, 72));
            if (!bars.heights.empty()) {
                EXPECT_NEAR(bars.width, c.source.width() * c.scale, 2.0) << "page " << i;
            }
            heights.insert(heights.end(), bars.heights.begin(), bars.heights.end());
        }
        const auto expected = static_cast<std::size_t>((c.source.height() - 30) / 40) + 1;
        EXPECT_GT(printed->numPages(),
                  c.source.height() * c.scale / c.paper.paintRect(QPageLayout::Point).height());
        ASSERT_EQ(heights.size(), expected);
        for (std::size_t i = 0; i < heights.size(); ++i)
            EXPECT_NEAR(heights[i], 20 * c.scale, 1.5) << "bar " << i;
    }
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
//
// "Print" pressed in a full-window form over the window (the sale just completed, a sale's detail) puts the
// dialog over that form, not behind it.
TEST_F(PrinterServiceTest, TheDialogOpensOverTheWindowWithoutItsStyleSheet) {
    for (const bool formOverWindow : {false, true}) {
        SCOPED_TRACE(formOverWindow ? "a modal form over the window" : "the window alone");
        QWidget window;
        window.setStyleSheet(QStringLiteral("QPushButton { min-height: 46px; padding: 0px 20px; }"));
        auto* view = new QWidget;
        (new QVBoxLayout(&window))->addWidget(view);
        window.show();
        QDialog form(&window);
        if (formOverWindow) {
            form.setWindowModality(Qt::ApplicationModal);
            form.show();
        }
        QWidget* const expectedOver = formOverWindow ? static_cast<QWidget*>(&form) : &window;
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
        EXPECT_FALSE(service.print(
            {QStringLiteral("a.pdf"), {595.28, 841.89, 0, 0, 0, 0}, makePdf({{595.28, 841.89}})}));
        EXPECT_TRUE(seen);
        EXPECT_EQ(parent, nullptr);
        EXPECT_EQ(over, expectedOver->windowHandle());
        EXPECT_EQ(modality, Qt::ApplicationModal);
    }
}

}  // namespace
}  // namespace tessaro::plugins
