/*
 * Renders document widgets and examines the pixels, page sizes and label texts that come out. The
 * picture tests pass a widget with known colours or text to renderViewImage and sample the image;
 * the PDF tests go through documentPdf and read the bytes back with the poppler helpers. The
 * header and footer tests render nothing and compare label texts alone. A view is handed over as a
 * unique_ptr, so every render needs a fresh one.
 */
#include <QApplication>
#include <QPainter>
#include <QTest>
#include <cmath>

#include "app/shell/ui/documents/document_pdf.h"
#include "app/shell/ui/documents/document_render.h"
#include "tests/shell/poppler_tools.h"
#include "tests/shell/ui/documents/document_test_support.h"
#include "tests/shell/ui/ui_test_registry.h"

namespace tessaro::test {

namespace {

// A plain block of a fixed height with coloured stripes at given heights, to find in the picture.
class StripedBlock : public QWidget {
  public:
    // Only the height is fixed. The width is left to the renderer, and the stripes are painted
    // across whatever it turns out to be.
    StripedBlock(int height, std::vector<std::pair<int, QColor>> stripes) : stripes_(std::move(stripes)) {
        setFixedHeight(height);
    }

  protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        // A stripe is 10 units high, a number the tests rely on for its lower edge. At ratio 3 the
        // stripe at 2728 covers the pixel rows 8184 to 8213.
        for (const auto& [top, color] : stripes_) painter.fillRect(0, top, width(), 10, color);
    }

  private:
    std::vector<std::pair<int, QColor>> stripes_;
};

QRgb pixelAt(const QImage& image, int x, int y) {
    // The alpha byte is masked off, so expected colours have to be masked in the same way before
    // they are compared.
    return image.pixel(x, y) & 0xFFFFFF;
}

// The columns that hold ink darker than mid grey: first and last, or (-1, -1) without any.
std::pair<int, int> inkColumns(const QImage& image) {
    int first = -1;
    int last = -1;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (qGray(image.pixel(x, y)) < 128) {
                // A later row can begin further left than an earlier one, so `first` has to be
                // able to move back after it is set.
                if (first < 0 || x < first) first = x;
                last = std::max(last, x);
            }
        }
    }
    return {first, last};
}

// The view borrows the array's memory, so the QByteArray must outlive it.
std::string_view bytesOf(const QByteArray& bytes) {
    return {bytes.constData(), static_cast<std::size_t>(bytes.size())};
}

}  // namespace

class DocumentRenderTest : public QObject {
    Q_OBJECT

  private slots:
    // A width of 200 at ratio 2.5 gives 500 pixels, and the fixed height of 100 gives 250. Without
    // stripes the block paints nothing itself, so the white comes from the background it is
    // rendered on.
    void pictureIsWidthAndNaturalHeightTimesRatio() {
        const QImage image = renderViewImage(
            std::make_unique<StripedBlock>(100, std::vector<std::pair<int, QColor>>{}), nullptr, 200, 2.5);
        QCOMPARE(image.size(), QSize(500, 250));
        QCOMPARE(image.format(), QImage::Format_RGB888);
        QCOMPARE(pixelAt(image, 10, 10), QColor(Qt::white).rgb() & 0xFFFFFF);
    }

    // Taller than 6000 units, and painted in several bands: every part lands at its place.
    void tallViewIsNeverCut() {
        // The last stripe ends at 6990 + 10 = 7000, the very bottom of the block, so a picture cut
        // short would lose it.
        const std::vector<std::pair<int, QColor>> stripes{
            {0, Qt::red}, {2728, Qt::blue}, {5460, Qt::green}, {6990, Qt::magenta}};
        const QImage image = renderViewImage(std::make_unique<StripedBlock>(7000, stripes), nullptr, 100, 3);
        QCOMPARE(image.size(), QSize(300, 21000));
        for (const auto& [top, color] : stripes) {
            // Takes every seventh of the stripe's 30 rows, for the one at 2728 the rows 8184, 8191
            // and on to 8212, so that a shift or gap inside a stripe shows.
            for (int y = top * 3; y < (top + 10) * 3; y += 7)
                QCOMPARE(pixelAt(image, 150, y), color.rgb() & 0xFFFFFF);
            // Just below a stripe the picture must be white again, which catches a part that
            // landed too low. The last stripe ends at row 21000, the picture's height, and has
            // nothing below it to sample.
            if ((top + 10) * 3 < image.height())
                QCOMPARE(pixelAt(image, 150, (top + 10) * 3 + 1), QColor(Qt::white).rgb() & 0xFFFFFF);
        }
    }

    // A dark theme of the screen does not reach the paper.
    void documentKeepsItsColoursInADarkTheme() {
        const QPalette oldPalette = QApplication::palette();
        QPalette dark;
        dark.setColor(QPalette::Window, QColor(0x12, 0x12, 0x12));
        dark.setColor(QPalette::WindowText, Qt::white);
        QApplication::setPalette(dark);
        // The palette and the application's sheet are two separate ways for a theme to reach a
        // label, so both are set. White text would vanish on white paper.
        qApp->setStyleSheet(QStringLiteral("QLabel { color: white; }"));

        const QImage image = renderViewImage(
            std::unique_ptr<QWidget>(sampleDocument(sampleSettings(), QStringLiteral("Fee receipt"), {}, {})),
            nullptr, 400, 1);
        // Undone before the first check, because a failed QCOMPARE returns at once and would leave
        // the dark colours to the tests that follow.
        qApp->setStyleSheet({});
        QApplication::setPalette(oldPalette);

        QCOMPARE(pixelAt(image, 0, 0), QColor(Qt::white).rgb() & 0xFFFFFF);
        QVERIFY(inkColumns(image).first >= 0);
    }

    // Start and end follow the context's direction: a start-aligned line sits on the right in right-to-left.
    void textDirectionComesFromTheContext() {
        QWidget context;
        for (const Qt::LayoutDirection direction : {Qt::LeftToRight, Qt::RightToLeft}) {
            context.setLayoutDirection(direction);
            const QImage image = renderViewImage(
                std::unique_ptr<QWidget>(documentLabel(QStringLiteral("Total"), 20, 800)), &context, 400, 1);
            const auto [first, last] = inkColumns(image);
            if (direction == Qt::LeftToRight) {
                // The middle of the 400-wide picture is the dividing line. The word is short
                // enough at size 20 to stay in one half, so its ink shows which side it was
                // aligned to.
                QVERIFY(last < 200);
            } else {
                QVERIFY(first > 200);
            }
        }
    }

    void badSizesAreRefused() {
        QVERIFY_THROWS_EXCEPTION(std::invalid_argument,
                                 renderViewImage(std::make_unique<QWidget>(), nullptr, 0));
        QVERIFY_THROWS_EXCEPTION(std::invalid_argument,
                                 renderViewImage(std::make_unique<QWidget>(), nullptr, 100, 0));
        // NaN compares false with every number, so a plain test for a ratio of zero or less would
        // let it through.
        QVERIFY_THROWS_EXCEPTION(std::invalid_argument,
                                 renderViewImage(std::make_unique<QWidget>(), nullptr, 100, std::nan("")));
    }

    // Takes a short document through the whole chain, from widget to PDF bytes, and then draws the
    // page again to see that the content lies where the margins allow.
    void shortA5DocumentMakesOneA5Page() {
        const Settings settings = sampleSettings();
        const QByteArray pdf =
            documentPdf(nullptr, settings,
                        std::unique_ptr<QWidget>(sampleDocument(
                            settings, QStringLiteral("Fee statement"), QStringLiteral("S-000004"),
                            {QStringLiteral("Tuition · May 2024   45.00")})),
                        a5PageFormat(), QStringLiteral("Fee statement"), 520);
        const PdfInfoReport info = pdfInfo(bytesOf(pdf));
        QCOMPARE(info.exitCode, 0);
        QCOMPARE(info.field("Pages").value_or(""), std::string("1"));
        QCOMPARE(info.field("Title").value_or(""), std::string("Fee statement"));
        QCOMPARE(info.field("Author").value_or(""), std::string("Hillside Primary School"));
        // A5 is 148 by 210 mm: 148 / 25.4 × 72 = 419.53 points wide, and 210 mm gives 595.28
        // points high.
        QCOMPARE(info.pageWidth(), 419.53);
        QCOMPARE(info.pageHeight(), 595.28);

        // The picture spans the width between the 8 mm margins, from the top margin down.
        const RenderedPage page = renderPdf(bytesOf(pdf), 72);
        // At 72 dots per inch one pixel is one point. The 8 mm margin is then about 22.7 pixels
        // wide, and (5, 5) lies inside it.
        QCOMPARE(page.pixel(5, 5), 0xFFFFFFu);
        bool inked = false;
        // 23 is the first whole pixel past the left and top margins, and the right margin begins
        // near 419.53 - 22.68 = 396.85. One dark pixel in the top part of that area is enough, so
        // both loops stop at the first.
        for (int x = 23; x < 397 && !inked; ++x)
            for (int y = 23; y < 120 && !inked; ++y) inked = (page.pixel(x, y) & 0xFF) < 100;
        QVERIFY(inked);
    }

    // A document taller than its format makes one taller page, exactly as high as the picture needs.
    void tallDocumentMakesOneTallerPage() {
        auto view =
            std::make_unique<StripedBlock>(1500, std::vector<std::pair<int, QColor>>{{1490, Qt::black}});
        const QByteArray pdf = documentPdf(nullptr, sampleSettings(), std::move(view), a4PageFormat(),
                                           QStringLiteral("Report card"), 600);
        const PdfInfoReport info = pdfInfo(bytesOf(pdf));
        QCOMPARE(info.field("Pages").value_or(""), std::string("1"));
        QCOMPARE(info.pageWidth(), 595.28);
        // The expected height comes from the layout function and not from a figure worked out
        // here, so the test holds the PDF to that function even if its rules change. The check
        // against 841.89, the height of plain A4, then shows that the page really grew.
        const double expected = documentPageLayout(a4PageFormat(), 1500, 3850).pageHeight;
        QVERIFY(std::abs(info.pageHeight() - expected) < 0.01);
        QVERIFY(info.pageHeight() > 841.89);
    }

    void headShowsOnlyTheDetailsThatExist_data() {
        QTest::addColumn<QString>("address");
        QTest::addColumn<QString>("phone");
        QTest::addColumn<QString>("subtitle");
        QTest::addColumn<QStringList>("shown");
        QTest::newRow("everything") << QStringLiteral("14 Orchard Lane") << QStringLiteral("555 0142")
                                    << QStringLiteral("F-2024-0007")
                                    << QStringList{"\u2068Hillside\u2069", "\u206814 Orchard Lane\u2069",
                                                   "\u2066555 0142\u2069", "Fee receipt", "F-2024-0007"};
        // The list is compared whole, so a label made for an empty detail would show up as an
        // extra empty string and fail the row.
        QTest::newRow("no address, phone or subtitle")
            << QString() << QString() << QString() << QStringList{"\u2068Hillside\u2069", "Fee receipt"};
        QTest::newRow("phone only") << QString() << QStringLiteral("555 0142") << QString()
                                    << QStringList{"\u2068Hillside\u2069", "\u2066555 0142\u2069",
                                                   "Fee receipt"};
    }

    void headShowsOnlyTheDetailsThatExist() {
        QFETCH(QString, address);
        QFETCH(QString, phone);
        QFETCH(QString, subtitle);
        QFETCH(QStringList, shown);
        Settings settings;
        settings.storeName = "Hillside";
        settings.address = address.toStdString();
        settings.phone = phone.toStdString();
        const DocumentHeader header(settings, QStringLiteral("Fee receipt"), subtitle);
        // The order counts as well: name, address, phone, title, subtitle.
        QCOMPARE(labelTexts(header), shown);
    }

    // The empty texts are not treated alike. An empty left text still gets its label, hence the ""
    // in the first row; an empty signature falls back to "Signature"; an empty receipt message
    // gets no label at all.
    void footShowsSignatureAndReceiptMessage_data() {
        QTest::addColumn<QString>("leftText");
        QTest::addColumn<QString>("signature");
        QTest::addColumn<QString>("receiptFooter");
        QTest::addColumn<QStringList>("shown");
        QTest::newRow("defaults") << QString() << QString() << QStringLiteral("Thank you.")
                                  << QStringList{"", "Signature", "\u2068Thank you.\u2069"};
        QTest::newRow("own label, no message")
            << QStringLiteral("Balance due 10 June") << QStringLiteral("Class teacher") << QString()
            << QStringList{"Balance due 10 June", "Class teacher"};
    }

    void footShowsSignatureAndReceiptMessage() {
        QFETCH(QString, leftText);
        QFETCH(QString, signature);
        QFETCH(QString, receiptFooter);
        QFETCH(QStringList, shown);
        Settings settings;
        settings.receiptFooter = receiptFooter.toStdString();
        const DocumentFooter footer(settings, leftText, signature);
        QCOMPARE(labelTexts(footer), shown);
    }
};

namespace {
TESSARO_UI_TEST(DocumentRenderTest);
}

}  // namespace tessaro::test

#include "document_render_test.moc"
