#include <QLabel>
#include <QTemporaryDir>
#include <QTest>

#include "app/counter/ui/receipt_view.h"
#include "app/shell/page_layout.h"
#include "app/shell/translate.h"
#include "app/shell/ui/documents/file_dialogs.h"
#include "app/shell/ui/interface_language.h"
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

std::string toStd(const QByteArray& bytes) {
    return std::string(bytes.constData(), static_cast<std::size_t>(bytes.size()));
}

}  // namespace

class ReceiptViewTest : public QObject {
    Q_OBJECT

  private slots:
    void showsTheRowsOfTheModel() {
        ReceiptView view(cashSale(80));
        const QStringList texts = labelTexts(view);
        for (const char* expected :
             {"Hillside Primary School", "RECEIPT", "Pen", "TOTAL", "Cash", "Change"}) {
            QVERIFY2(texts.contains(QString::fromUtf8(expected)), expected);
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
            labelTexts(ReceiptView(ReceiptModel(sale, sampleSettings()))).join(QLatin1Char('|'));
        l10n::loadLanguage("en", &readCatalogueResource);
        for (const char* expected : {"أمين الصندوق", "باعه Mona", "بواسطة Omar"})
            QVERIFY2(texts.contains(QString::fromUtf8(expected)), qPrintable(texts));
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
};

namespace {
TESSARO_UI_TEST(ReceiptViewTest);
}

}  // namespace tessaro::test

#include "receipt_view_test.moc"
