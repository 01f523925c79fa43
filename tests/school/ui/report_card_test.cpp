// The report card as a printable document: its PDF page and the marks below the pass mark in red.
#include <QTest>

#include "app/school/ui/report_card_document.h"
#include "app/shell/ui/documents/document_preview.h"
#include "app/shell/ui/fonts.h"
#include "tests/shell/poppler_tools.h"
#include "tests/shell/ui/ui_test_registry.h"

namespace tessaro::test {

namespace {

// Checks the printable report card by making a real PDF and examining it from outside: its title
// and page size through pdfInfo, and its colours by rendering the page and counting red pixels.
// CardData holds one student with a chosen English mark and a Maths mark of 45, both out of 50;
// its student and exam pointers lead into its own data, so a copy would still point at the
// original.
struct CardData {
    DataSet data;
    Student* student = nullptr;
    Exam* exam = nullptr;

    explicit CardData(double english) {
        ClassGroup group("Grade 5", 1);
        group.id = "c1";
        data.classes.put("c1", group);
        Student s("Amina Okafor");
        s.id = "s1";
        s.classId = "c1";
        s.roll = "1";
        student = &data.students.put("s1", s);
        Exam e("Mid-term exam", "c1", "2025-03-15", {{"English", 50}, {"Maths", 50}});
        e.id = "x1";
        e.marks["s1"] = {{"English", english}, {"Maths", 45}};
        exam = &data.exams.put("x1", e);
    }
};

// Pixels of the page that carry the red of a mark below the pass mark.
int redPixels(const RenderedPage& page) {
    // Red is taken from the bits above 16 without a mask, so a pixel's top byte has to be zero.
    // 0xC02020 gives 192, 32 and 32 and counts; grey and black do not, as their three parts are
    // equal.
    int n = 0;
    for (int y = 0; y < page.height; ++y) {
        for (int x = 0; x < page.width; ++x) {
            const std::uint32_t p = page.pixel(x, y);
            const int r = static_cast<int>(p >> 16), g = static_cast<int>((p >> 8) & 0xFF),
                      b = static_cast<int>(p & 0xFF);
            if (r > 150 && g < 80 && b < 80) ++n;
        }
    }
    return n;
}

}  // namespace

class ReportCardDocumentTest : public QObject {
    Q_OBJECT
  private slots:
    void initTestCase() { registerBundledFonts(); }

    void theCardIsAnA4PageTitledReportCard() {
        CardData card(40);
        QWidget context;
        const PrintableDocument document =
            reportCardPrintable(card.data, *card.exam, *card.student, LocalTime{2025, 6, 1, 9, 0});
        QCOMPARE(document.fileBase, QStringLiteral("Amina Okafor Mid-term exam"));
        const QByteArray pdf = printableDocumentPdf(&context, card.data.settings, document);
        const PdfInfoReport info = pdfInfo({pdf.constData(), static_cast<std::size_t>(pdf.size())});
        QCOMPARE(info.exitCode, 0);
        QCOMPARE(info.field("Title").value_or(""), std::string("Report card"));
        // A4 is 595.28 by 841.89 points; the width is compared with a margin of one point because
        // the PDF may round it.
        QVERIFY(std::abs(info.pageWidth() - 595.28) < 1);
        QVERIFY(info.pageHeight() >= 841);
    }

    void aMarkBelowThePassMarkIsPrintedInRed() {
        QWidget context;
        // A new card is built for each mark. Maths stays at 45 of 50, or 90 percent, so any red
        // found comes from the English mark.
        const auto redOf = [&](double english) {
            CardData card(english);
            const PrintableDocument document =
                reportCardPrintable(card.data, *card.exam, *card.student, LocalTime{2025, 6, 1, 9, 0});
            const QByteArray pdf = printableDocumentPdf(&context, card.data.settings, document);
            return redPixels(renderPdf({pdf.constData(), static_cast<std::size_t>(pdf.size())}, 60));
        };
        QVERIFY(redOf(19.5) > 0);  // 39 % at the pass mark of 40
        QCOMPARE(redOf(20), 0);    // exactly 40 %
    }
};

TESSARO_UI_TEST(ReportCardDocumentTest);

}  // namespace tessaro::test

#include "report_card_test.moc"
