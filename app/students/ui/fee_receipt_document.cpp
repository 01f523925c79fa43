/*
 * Lays out the receipt of one payment and wraps it as a printable document for the preview.
 * showFeeReceipt asks feeReceiptPrintable for a document whose `build` function makes a new
 * FeeReceiptDocument at each call, and hands it to the preview. The balance after the payment is
 * passed in by the caller, not read from the student, so a receipt opened later can still state
 * the old figure.
 */
#include "app/students/ui/fee_receipt_document.h"

#include <QHBoxLayout>
#include <QVBoxLayout>
#include <cstdlib>

#include "app/shell/file_names.h"
#include "app/shell/format.h"
#include "app/shell/languages.h"
#include "app/shell/money.h"
#include "app/shell/money_text.h"
#include "app/shell/record_labels.h"
#include "app/shell/ui/documents/document_footer.h"
#include "app/shell/ui/documents/document_header.h"
#include "app/shell/ui/documents/document_style.h"
#include "app/shell/ui/ui_text.h"
#include "app/state/app_state.h"
#include "app/students/statement.h"
#include "app/students/ui/document_row.h"

namespace tessaro {

namespace {

std::int64_t magnitude(std::int64_t amount) {
    // The most negative amount has no positive twin; no real balance gets near it.
    return amount < 0 && amount != INT64_MIN ? -amount : amount;
}

}  // namespace

// Copies what it needs into labels from top to bottom: header, student, payment, balance, footer.
// The guardian and the note get a line only when they are filled in.
FeeReceiptDocument::FeeReceiptDocument(const DataSet& dataSet, const Student& student,
                                       const AccountEntry& entry, std::int64_t balanceAfter, QWidget* parent)
    : QWidget(parent) {
    const Settings& settings = dataSet.settings;
    const Currency& currency = settings.currency;
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(new DocumentHeader(settings, qs(l10n::tr("Fee receipt")),
                                         qs(isolateLtr(feeReceiptNumber(dataSet, entry)))));

    auto* nameRow = new QHBoxLayout;
    nameRow->setContentsMargins(0, 0, 0, 0);
    // The stretch gives the name the free width and keeps the time at the far edge, on one line.
    nameRow->addWidget(documentLabel(qs(isolateUserText(student.name)), kDocumentTextSize, 800), 1);
    nameRow->addWidget(
        documentLabel(qs(isolatedDateTime(entry.time)), 12, 400, document_colors::kText, false));
    column->addLayout(nameRow);
    column->addWidget(documentSecondaryLabel(qs(studentSubtitle(dataSet, student))));
    if (!student.guardian.empty())
        column->addWidget(documentSecondaryLabel(qs(isolateUserText(student.guardian))));

    column->addWidget(new DocumentDivider(22, 1, document_colors::kDivider));
    column->addWidget(
        documentRow(qs(l10n::tr("Amount received")), qs(isolatedMoney(entry.amount, currency)), true));
    column->addWidget(documentRow(qs(l10n::tr("Paid by")), qs(l10n::tr(payMethodLabel(entry.method)))));
    if (!entry.note.empty())
        column->addWidget(documentRow(qs(l10n::tr("For")), qs(isolateUserText(entry.note))));
    column->addWidget(new DocumentDivider(18, 1, document_colors::kDivider));
    // The label is chosen from the signed balance and the figure loses its sign, so a balance of
    // -200 reads as 200 under the label for a negative one.
    column->addWidget(documentRow(qs(l10n::tr(receiptBalanceLabel(balanceAfter))),
                                  qs(isolatedMoney(magnitude(balanceAfter), currency)), true));
    column->addWidget(
        new DocumentFooter(settings, qs(isolateUserText(settings.cashierName)), qs(l10n::tr("Received by"))));
}

PrintableDocument feeReceiptPrintable(const AppState& app, const Student& student, const AccountEntry& entry,
                                      std::int64_t balanceAfter) {
    PrintableDocument document;
    // The student and the entry are copied, but the data set is held by reference and must outlive
    // the document. Settings such as the currency are therefore read anew at each build.
    document.build = [&data = app.data(), student, entry, balanceAfter]() -> QWidget* {
        return new FeeReceiptDocument(data, student, entry, balanceAfter);
    };
    // The number goes through safeFileName because it becomes part of a file name; the printed
    // header shows it as it is.
    document.fileBase = qs(safeFileName(feeReceiptNumber(app.data(), entry)));
    document.title = qs(l10n::tr("Fee receipt"));
    return document;
}

void showFeeReceipt(QWidget* context, AppState& app, engine::ChannelMessenger& messenger,
                    const Student& student, const AccountEntry& entry, std::int64_t balanceAfter) {
    const PrintableDocument document = feeReceiptPrintable(app, student, entry, balanceAfter);
    showDocumentPreview(context, app.data().settings, messenger, document);
}

}  // namespace tessaro
