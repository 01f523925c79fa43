// Writes sale and refund receipts as PDF for 58 and 80 mm rolls, left to right in English and right to left
// in Arabic, and a long 58 mm sale as an office printer prints it on A4: receipt_sample <folder>. Not a test;
// for looking at the receipts (pdftoppm turns them into pictures).
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QPageLayout>
#include <QPrinter>
#include <cstdio>

#include "app/counter/ui/receipt_view.h"
#include "app/shell/page_layout.h"
#include "app/shell/ui/fonts.h"
#include "plugins/print/printer_service.h"

namespace {

using namespace tessaro;

// True only if the file opened and took every byte. The folder is not created here, so a missing
// one gives false.
bool write(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// Works out a line as for prices without tax, in minor units. Rice, 2.5 at 180, has a gross of
// 450, tax of 72 and a total of 522.
SaleLine line(const std::string& name, double qty, std::int64_t unitPrice, std::int64_t discount,
              const std::string& unit = "pc") {
    SaleLine l;
    l.name = name;
    l.qty = qty;
    l.unit = unit;
    l.unitPrice = unitPrice;
    // The cast cuts off the fraction, so adding 0.5 first rounds to the nearest unit for amounts
    // that are not negative.
    l.gross = static_cast<std::int64_t>(qty * static_cast<double>(unitPrice) + 0.5);
    l.discount = discount;
    // The discount comes off before the 16 % tax, and the integer division drops any fraction:
    // (4500 - 450) * 16 / 100 = 648.
    l.tax = (l.gross - discount) * 16 / 100;
    l.total = l.gross - discount + l.tax;
    return l;
}

Sale sampleSale(bool arabic) {
    std::vector<SaleLine> lines{line(arabic ? "دفتر تمارين A4" : "Exercise book A4", 3, 250, 0),
                                line(arabic ? "أرز" : "Rice", 2.5, 180, 0, "kg"),
                                line(arabic ? "رسوم الرحلة" : "Trip fee", 1, 4500, 450)};
    // The rice keeps no staff name, so the sample shows lines with and without one, for goods and
    // for a service.
    lines[0].staffName = arabic ? "منى" : "Mona Haddad";
    lines[2].isService = true;
    lines[2].staffName = arabic ? "عمر" : "Omar Silva";
    std::int64_t total = 0;
    // The payments are derived from this sum, so they match the lines: 870 + 522 + 4698 = 6090,
    // paid as 5090 in cash and 1000 by card.
    for (const SaleLine& l : lines) total += l.total;
    Sale sale("S-000012", SaleKind::sale, LocalTime{2025, 3, 14, 9, 30}, lines,
              {Payment{PayMethod::cash, total - 1000}, Payment{PayMethod::card, 1000}}, std::string("st1"),
              arabic ? "أمينة يوسف" : "Amina Yusuf", arabic ? "رشا" : "Rosa", "", TaxMode::exclusive);
    sale.change = 1234;
    return sale;
}

Settings sampleSettings(bool arabic) {
    Settings s;
    s.storeName = arabic ? "مدرسة التلال الابتدائية" : "Hillside Primary School";
    s.address = arabic ? "١٤ شارع البستان، ريفرتون" : "14 Orchard Lane, Riverton";
    s.phone = "+1 555 0142";
    s.taxId = "TX-0042";
    s.receiptFooter = arabic ? "شكرا لكم." : "Thank you.";
    return s;
}

// The receipt printed through the print service onto A4 paper, as "Print to file" writes it.
bool printOnA4(const QString& path, const QByteArray& receipt, int rollMm) {
    // The callback sets up the printer where a print dialog would otherwise ask, and returns true
    // to go ahead.
    plugins::PrinterService service([&path](QPrinter& printer) {
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(path);
        printer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait,
                                          QMarginsF(28, 28, 28, 28), QPageLayout::Point));
        return true;
    });
    return service.print({QStringLiteral("receipt.pdf"), {mmToPoints(rollMm), 0, 0, 0, 0, 0}, receipt});
}

}  // namespace

int main(int argc, char** argv) {
    // Comes before the argument check because QApplication takes Qt's own options, such as
    // -platform, out of argc and argv; what is left must be the program and the folder.
    QApplication app(argc, argv);
    if (argc != 2) {
        std::fputs("usage: receipt_sample <folder>\n", stderr);
        return 2;
    }
    registerBundledFonts();
    const QDir folder(QString::fromLocal8Bit(argv[1]));
    // Once a file fails, the && below skips all later ones and the program ends with 1.
    bool ok = true;
    for (const bool arabic : {false, true}) {
        // Never shown; it only carries the layout direction to the receipts made for it.
        QWidget context;
        if (arabic) context.setLayoutDirection(Qt::RightToLeft);
        for (const int roll : {58, 80}) {
            Settings settings = sampleSettings(arabic);
            settings.receiptWidthMm = roll;
            const Sale sale = sampleSale(arabic);
            const QString lang = arabic ? QStringLiteral("ar") : QStringLiteral("en");
            ok = ok && write(folder.filePath(QStringLiteral("sale-%1-%2.pdf").arg(lang).arg(roll)),
                             receiptPdfBytes(&context, ReceiptModel(sale, settings)));
            if (roll == 58) {
                Sale longSale = sale;
                // Appends the three lines fourteen times, 45 in all. They are copied from sale,
                // not from longSale, whose iterators an insert may invalidate.
                for (int i = 0; i < 14; ++i)
                    longSale.lines.insert(longSale.lines.end(), sale.lines.begin(), sale.lines.end());
                ok = ok && printOnA4(folder.filePath(QStringLiteral("sale-%1-58-on-a4.pdf").arg(lang)),
                                     receiptPdfBytes(&context, ReceiptModel(longSale, settings)), roll);
            }
            // The refund reuses the sale but keeps its first line alone, so the cash paid back is
            // that line's total, 870, with no change.
            Sale refund = sale;
            refund.kind = SaleKind::refund;
            refund.number = "R-000003";
            refund.change = 0;
            refund.lines.resize(1);
            refund.payments = {Payment{PayMethod::cash, refund.lines[0].total}};
            ok = ok && write(folder.filePath(QStringLiteral("refund-%1-%2.pdf").arg(lang).arg(roll)),
                             receiptPdfBytes(&context, ReceiptModel(refund, settings)));
        }
    }
    return ok ? 0 : 1;
}
