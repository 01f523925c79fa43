// Writes a sample document as PDF, left to right in English and right to left in Arabic:
// document_sample <folder>. Not a test; for looking at the documents (pdftoppm turns them into pictures).
#include <QApplication>
#include <QDir>
#include <QFile>
#include <cstdio>

#include "app/shell/ui/documents/document_pdf.h"
#include "app/shell/ui/fonts.h"
#include "tests/shell/ui/documents/document_test_support.h"

namespace {

// A short write counts as a failure. Opening with WriteOnly empties a file that is already there,
// so a second run replaces the samples, but a missing folder is not created.
bool write(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

}  // namespace

// Exits with 0 when both files are written, 1 when a write fails and 2 when the argument is
// missing or there are too many.
int main(int argc, char** argv) {
    QApplication app(argc, argv);
    if (argc != 2) {
        std::fputs("usage: document_sample <folder>\n", stderr);
        return 2;
    }
    // Needs the QApplication above, and comes before the first label is made and measured.
    tessaro::registerBundledFonts();
    const QDir folder(QString::fromLocal8Bit(argv[1]));
    using tessaro::test::sampleDocument;

    tessaro::Settings english = tessaro::test::sampleSettings();
    QWidget leftToRight;
    const QByteArray englishPdf =
        tessaro::documentPdf(&leftToRight, english,
                             std::unique_ptr<QWidget>(sampleDocument(
                                 english, QStringLiteral("Fee statement"), QStringLiteral("S-000004"),
                                 {QStringLiteral("Amina Yusuf · Class 4 B · Roll 12"),
                                  QStringLiteral("May 2024 · Tuition                    45.00"),
                                  QStringLiteral("Payment · Cash                       -45.00"),
                                  QStringLiteral("Balance                                  0.00")})),
                             tessaro::a5PageFormat(), QStringLiteral("Fee statement"), 520);

    // A copy with three fields replaced, so the phone number is the same in both samples.
    tessaro::Settings arabic = english;
    arabic.storeName = "مدرسة التلال الابتدائية";
    arabic.address = "١٤ شارع البستان، ريفرتون";
    arabic.receiptFooter = "شكرا لكم.";
    QWidget rightToLeft;
    // The direction is read from this widget, so it has to be set before documentPdf runs. Arabic
    // text alone would not mirror the layout.
    rightToLeft.setLayoutDirection(Qt::RightToLeft);
    // The signature label is passed here because an empty one falls back to the English word.
    const QByteArray arabicPdf = tessaro::documentPdf(
        &rightToLeft, arabic,
        std::unique_ptr<QWidget>(sampleDocument(
            arabic, QStringLiteral("كشف حساب الرسوم"), QStringLiteral("S-000004"),
            {QStringLiteral("أمينة يوسف · الصف ٤ ب"), QStringLiteral("مايو 2024 · رسوم دراسية  45.00"),
             QStringLiteral("دفعة · نقدا  -45.00")},
            QStringLiteral("التوقيع"))),
        tessaro::a5PageFormat(), QStringLiteral("كشف حساب الرسوم"), 520);

    // Both PDFs are complete by now, but when the English one cannot be written the Arabic one is
    // not tried.
    const bool ok = write(folder.filePath(QStringLiteral("sample-en.pdf")), englishPdf) &&
                    write(folder.filePath(QStringLiteral("sample-ar.pdf")), arabicPdf);
    return ok ? 0 : 1;
}
