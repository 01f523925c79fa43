#include <poppler-qt6.h>

#include <QLabel>
#include <QPageLayout>
#include <QPrinter>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <QVBoxLayout>

#include "app/counter/ui/receipt_view.h"
#include "app/shell/page_layout.h"
#include "app/shell/translate.h"
#include "app/shell/ui/documents/document_style.h"
#include "app/shell/ui/documents/file_dialogs.h"
#include "app/shell/ui/interface_language.h"
#include "plugins/print/printer_service.h"
#include "tests/counter/ui/counter_suites.h"
#include "tests/shell/poppler_tools.h"
#include "tests/shell/ui/documents/document_test_support.h"

namespace tessaro::test {

namespace {

ReceiptModel cashSale(int rollMm) {
    SaleLine pen;
    pen.name = "Pen";
    pen.qty = 1;
    pen.unitPrice = 1234;
    pen.gross = 1234;
    pen.total = 1234;
    Sale sale("S-000012", SaleKind::sale, LocalTime{2025, 3, 14, 9, 30}, {pen},
              {Payment{PayMethod::cash, 1234}}, std::nullopt, "", "Rosa", "", TaxMode::exclusive);
    sale.change = 3766;
    Settings settings = sampleSettings();
    settings.receiptWidthMm = rollMm;
    return ReceiptModel(sale, settings);
}

// A sale of `lines` lines, long enough to run over more than one A4 sheet.
ReceiptModel longSale(int rollMm, int lines) {
    std::vector<SaleLine> sold;
    for (int i = 1; i <= lines; ++i) {
        SaleLine line;
        line.name = "Exercise book " + std::to_string(i);
        line.qty = 1;
        line.unitPrice = line.gross = line.total = 100 * i;
        sold.push_back(line);
    }
    Sale sale("S-000099", SaleKind::sale, LocalTime{2025, 3, 14, 9, 30}, sold,
              {Payment{PayMethod::cash, 1000}}, std::nullopt, "", "Rosa", "", TaxMode::exclusive);
    Settings settings = sampleSettings();
    settings.receiptWidthMm = rollMm;
    return ReceiptModel(sale, settings);
}

// The ink of a page drawn at 144 dpi: the height of each run of rows holding dark pixels, top to bottom, and
// how wide the dark pixels spread across the page.
struct InkRows {
    std::vector<int> heights;
    int left = std::numeric_limits<int>::max();
    int right = -1;
};

void addInk(const QImage& page, InkRows& ink) {
    int run = 0;
    for (int y = 0; y < page.height(); ++y) {
        bool dark = false;
        for (int x = 0; x < page.width(); ++x) {
            if (qGray(page.pixel(x, y)) < 128) {
                dark = true;
                ink.left = std::min(ink.left, x);
                ink.right = std::max(ink.right, x);
            }
        }
        if (dark) {
            ++run;
        } else if (run > 0) {
            ink.heights.push_back(run);
            run = 0;
        }
    }
    if (run > 0) ink.heights.push_back(run);
}

InkRows inkOf(const Poppler::Document& document) {
    InkRows ink;
    for (int i = 0; i < document.numPages(); ++i) addInk(document.page(i)->renderToImage(144, 144), ink);
    return ink;
}

// The texts without their isolate marks, as a reader sees the letters.
QStringList plainTexts(const QStringList& texts) {
    QStringList out;
    for (QString text : texts) {
        text.remove(QRegularExpression(QStringLiteral("[\u2066-\u2069]")));
        out << text;
    }
    return out;
}

std::string toStd(const QByteArray& bytes) {
    return std::string(bytes.constData(), static_cast<std::size_t>(bytes.size()));
}

// A sale of one line named `itemName` to the student `student`, on a roll `rollMm` wide.
ReceiptModel namedSale(int rollMm, const std::string& itemName, const std::string& student,
                       const Currency& currency = Currency{}) {
    SaleLine line;
    line.name = itemName;
    line.qty = 1;
    line.unitPrice = line.gross = line.total = 500;
    Sale sale("S-000014", SaleKind::sale, LocalTime{2025, 3, 14, 9, 30}, {line},
              {Payment{PayMethod::cash, 500}}, std::string("st-1"), student, "Rosa", "", TaxMode::exclusive);
    Settings settings = sampleSettings();
    settings.receiptWidthMm = rollMm;
    settings.currency = currency;
    return ReceiptModel(sale, settings);
}

// A name of 120 letters in words, as a school may type it.
std::string longName(const std::string& start) {
    std::string name = start;
    while (name.size() < 120) name += " Konstantinopoulou";
    name.resize(120);
    return name;
}

// The lowest row of dark pixels in `area`: the baseline of a text without descenders.
int inkBottom(const QImage& image, const QRect& area) {
    for (int y = std::min(area.bottom(), image.height() - 1); y >= std::max(area.top(), 0); --y) {
        for (int x = std::max(area.left(), 0); x <= std::min(area.right(), image.width() - 1); ++x)
            if (qGray(image.pixel(x, y)) < 160) return y;
    }
    return -1;
}

}  // namespace

class ReceiptViewTest : public QObject {
    Q_OBJECT

  private slots:
    void showsTheRowsOfTheModel() {
        ReceiptView view(cashSale(80));
        const QStringList texts = labelTexts(view);
        const QStringList plain = plainTexts(texts);
        for (const char* expected :
             {"Hillside Primary School", "RECEIPT", "Pen", "TOTAL", "Cash", "Change"}) {
            QVERIFY2(plain.contains(QString::fromUtf8(expected)), expected);
        }
        QVERIFY(texts.contains(QString::fromUtf8("\u2066$50.00\u2069")));  // the cash handed over
    }

    // The cashier's row and the sellers' notes are the catalogue's texts: a receipt in another language names
    // them in it, around the names as they were typed.
    void namesTheCashierAndSellersInTheChosenLanguage() {
        SaleLine pen;
        pen.name = "Pen";
        pen.qty = 1;
        pen.gross = pen.total = 100;
        pen.staffName = "Mona";
        SaleLine trip = pen;
        trip.name = "Trip fee";
        trip.isService = true;
        trip.staffName = "Omar";
        const Sale sale("S-000013", SaleKind::sale, LocalTime{2025, 3, 14, 9, 30}, {pen, trip},
                        {Payment{PayMethod::cash, 200}}, std::nullopt, "", "Rosa", "", TaxMode::exclusive);
        l10n::loadLanguage("ar", &readCatalogueResource);
        const QString texts =
            plainTexts(labelTexts(ReceiptView(ReceiptModel(sale, sampleSettings())))).join(QLatin1Char('|'));
        l10n::loadLanguage("en", &readCatalogueResource);
        for (const char* expected : {"أمين الصندوق", "باعه Mona", "بواسطة Omar"})
            QVERIFY2(texts.contains(QString::fromUtf8(expected)), qPrintable(texts));
    }

    // The paper on screen draws the receipt as wide as its PDF does for the roll: a long address breaks into
    // the same lines on screen as on paper.
    void theScreenBreaksALongAddressAsThePdf_data() {
        QTest::addColumn<int>("roll");
        QTest::newRow("58 mm") << 58;
        QTest::newRow("80 mm") << 80;
    }
    void theScreenBreaksALongAddressAsThePdf() {
        QFETCH(int, roll);
        ReceiptModel model = cashSale(roll);
        Settings settings = model.settings();
        settings.address = "Plot 14, Orchard Lane, behind the old market hall, Riverton North";
        model = ReceiptModel(model.sale(), settings);
        const QString address = QString::fromStdString(settings.address);
        const auto addressHeight = [&address](const QWidget& root) {
            for (const QLabel* label : root.findChildren<QLabel*>())
                if (plainTexts({label->text()}).front() == address) return label->height();
            return -1;
        };
        ReceiptPaper paper(model);
        paper.show();
        ReceiptView printed(model);
        printed.setFixedWidth(receiptViewWidth(roll));
        printed.show();
        // As the document's picture is made: as tall as its texts need at the roll's width.
        printed.setFixedHeight(printed.layout()->totalHeightForWidth(receiptViewWidth(roll)));
        QApplication::processEvents();
        QCOMPARE(paper.findChild<ReceiptView*>()->width(), receiptViewWidth(roll));
        QVERIFY(addressHeight(printed) > 0);
        QCOMPARE(addressHeight(*paper.findChild<ReceiptView*>()), addressHeight(printed));
    }

    // On the paper on screen a long item name and a student's long name wrap in their rows, whatever the
    // width of the dialog around the paper: every text has the height its lines need and stays inside its
    // row.
    void longNamesWrapOnThePaper_data() {
        QTest::addColumn<int>("roll");
        QTest::addColumn<int>("around");
        QTest::addColumn<Qt::LayoutDirection>("direction");
        QTest::newRow("58 mm, narrow") << 58 << 388 << Qt::LeftToRight;
        QTest::newRow("80 mm, wide") << 80 << 1368 << Qt::LeftToRight;
        QTest::newRow("80 mm, narrow, right to left") << 80 << 388 << Qt::RightToLeft;
        QTest::newRow("58 mm, wide, right to left") << 58 << 1368 << Qt::RightToLeft;
    }
    void longNamesWrapOnThePaper() {
        QFETCH(int, roll);
        QFETCH(int, around);
        QFETCH(Qt::LayoutDirection, direction);
        const std::string item = longName("Exercise book A4 ruled");
        const std::string student = longName("Alexandra");
        QWidget dialog;
        dialog.setLayoutDirection(direction);
        auto* column = new QVBoxLayout(&dialog);
        column->addWidget(new ReceiptPaper(namedSale(roll, item, student)), 0, Qt::AlignHCenter);
        dialog.resize(around, 600);
        dialog.show();
        QApplication::processEvents();
        const auto* view = dialog.findChild<ReceiptView*>();
        QCOMPARE(view->width(), receiptViewWidth(roll));
        int names = 0;
        for (const DocumentLabel* label : view->findChildren<DocumentLabel*>()) {
            const QString what = label->text().left(30);
            QVERIFY2(label->height() >= label->heightForWidth(label->width()), qPrintable(what));
            const QWidget* row = label->parentWidget();
            QVERIFY2(label->x() >= 0 && label->geometry().right() < row->width(), qPrintable(what));
            QVERIFY2(row->mapTo(view, QPoint(0, row->height())).y() <= view->height(), qPrintable(what));
            if (label->text().contains(QString::fromStdString(item)) ||
                label->text().contains(QString::fromStdString(student))) {
                ++names;
                QVERIFY2(label->height() >= 3 * label->fontMetrics().height(), qPrintable(what));
            }
        }
        QCOMPARE(names, 2);
    }

    // A label and its value share one baseline, though the value's isolate marks may be set in a fallback
    // font with another ascent; measured on the drawn rows whose texts have no descenders.
    void labelAndValueShareABaseline_data() {
        QTest::addColumn<int>("roll");
        QTest::addColumn<Qt::LayoutDirection>("direction");
        QTest::newRow("58 mm") << 58 << Qt::LeftToRight;
        QTest::newRow("80 mm, right to left") << 80 << Qt::RightToLeft;
    }
    void labelAndValueShareABaseline() {
        QFETCH(int, roll);
        QFETCH(Qt::LayoutDirection, direction);
        Currency shillings;
        shillings.code = "KES";
        shillings.symbol = "KES";
        shillings.decimals = 0;
        ReceiptView view(namedSale(roll, "Pen", "Rosa Tan", shillings));
        view.setLayoutDirection(direction);
        view.show();
        QApplication::processEvents();
        const QImage image = view.grab().toImage();
        static const QRegularExpression descending(QStringLiteral("[gjpqyQ,;/()]"));
        int measured = 0;
        for (const QWidget* row : view.findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
            const auto texts = row->findChildren<DocumentLabel*>(Qt::FindDirectChildrenOnly);
            if (texts.size() != 2 || texts[0]->text().contains(descending) ||
                texts[1]->text().contains(descending))
                continue;
            const int label = inkBottom(image, texts[0]->geometry().translated(row->pos()));
            const int value = inkBottom(image, texts[1]->geometry().translated(row->pos()));
            QVERIFY2(label >= 0 && label == value,
                     qPrintable(QStringLiteral("%1 at %2, %3 at %4")
                                    .arg(texts[0]->text(), QString::number(label), texts[1]->text(),
                                         QString::number(value))));
            ++measured;
        }
        QVERIFY(measured >= 3);  // the student, the line, the subtotal, the total
    }

    void savesThePdfAtTheRollWidthUnderTheSaleNumber_data() {
        QTest::addColumn<int>("roll");
        QTest::addColumn<double>("pageWidth");
        QTest::newRow("80 mm") << 80 << 226.77;
        QTest::newRow("58 mm") << 58 << 164.41;
    }
    void savesThePdfAtTheRollWidthUnderTheSaleNumber() {
        QFETCH(int, roll);
        QFETCH(double, pageWidth);
        QTemporaryDir dir;
        AnsweringFileDialogs dialogs;
        ScopedFileDialogs scope(dialogs);
        const std::filesystem::path target(dir.filePath(QStringLiteral("receipt.pdf")).toStdU16String());
        dialogs.answers.push_back(target);
        QWidget context;
        QVERIFY(saveReceiptPdf(&context, cashSale(roll)));
        QCOMPARE(dialogs.questions.at(0).suggestedName, QStringLiteral("S-000012.pdf"));
        const PdfInfoReport info = pdfInfo(toStd(readAll(target)));
        QCOMPARE(info.exitCode, 0);
        QVERIFY(std::abs(info.pageWidth() - pageWidth) < 0.01);
        QCOMPARE(info.field("Title").value_or(""), std::string("RECEIPT S-000012"));

        // Cancelling the dialog writes nothing and is no failure.
        QVERIFY(!saveReceiptPdf(&context, cashSale(roll)));
    }

    void printsOnARollUnderTheSaleNumber() {
        RecordingMessenger messenger;
        QWidget context;
        QVERIFY(printReceipt(&context, messenger, cashSale(58)));
        QByteArray bytes;
        checkOnePrintJob(messenger, QStringLiteral("S-000012.pdf"), rollPageFormat(58), &bytes);
        if (QTest::currentTestFailed()) return;
        QVERIFY(std::abs(pdfInfo(toStd(bytes)).pageWidth() - 164.41) < 0.01);
    }

    // An office printer, or "Print to file" on A4 or Letter, in place of the roll: the receipt keeps the
    // roll's width and goes on over more sheets, every row of it printed whole, down to the footer.
    void printsOnOfficePaperAtTheRollWidthWithEveryRow_data() {
        QTest::addColumn<int>("roll");
        QTest::addColumn<int>("paper");
        QTest::newRow("58 mm on A4") << 58 << int(QPageSize::A4);
        QTest::newRow("80 mm on Letter") << 80 << int(QPageSize::Letter);
    }
    void printsOnOfficePaperAtTheRollWidthWithEveryRow() {
        QFETCH(int, roll);
        QFETCH(int, paper);
        QTemporaryDir dir;
        const QString output = dir.filePath(QStringLiteral("printed.pdf"));
        QWidget context;
        const ReceiptModel model = longSale(roll, 60);
        const QByteArray receipt = receiptPdfBytes(&context, model);
        plugins::PrinterService service([&](QPrinter& printer) {
            printer.setOutputFormat(QPrinter::PdfFormat);
            printer.setOutputFileName(output);
            printer.setPageLayout(QPageLayout(QPageSize(QPageSize::PageSizeId(paper)), QPageLayout::Portrait,
                                              QMarginsF(15, 15, 15, 15), QPageLayout::Point));
            return true;
        });
        QVERIFY(service.print({QStringLiteral("S-000099.pdf"), {mmToPoints(roll), 0, 0, 0, 0, 0}, receipt}));

        const std::unique_ptr<Poppler::Document> source = Poppler::Document::loadFromData(receipt);
        const std::unique_ptr<Poppler::Document> printed = Poppler::Document::load(output);
        QVERIFY(source && printed);
        QVERIFY2(printed->numPages() > 1, "a receipt taller than the sheet goes on over another");
        const InkRows want = inkOf(*source);
        const InkRows got = inkOf(*printed);
        // 100 %: as wide on the sheet as on the roll (144 dpi: 2 pixels per point).
        QVERIFY(std::abs((got.right - got.left) - (want.right - want.left)) <= 3);
        QCOMPARE(got.heights.size(), want.heights.size());
        for (std::size_t i = 0; i < want.heights.size(); ++i)
            QVERIFY2(std::abs(got.heights[i] - want.heights[i]) <= 2, qPrintable(QString::number(i)));
    }
};

namespace {
TESSARO_UI_TEST(ReceiptViewTest);
}

}  // namespace tessaro::test

#include "receipt_view_test.moc"
