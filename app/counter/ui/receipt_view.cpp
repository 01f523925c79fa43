#include "app/counter/ui/receipt_view.h"

#include <QGraphicsDropShadowEffect>
#include <QHBoxLayout>
#include <QVBoxLayout>
#include <memory>

#include "app/shell/languages.h"
#include "app/shell/page_layout.h"
#include "app/shell/ui/documents/document_files.h"
#include "app/shell/ui/documents/document_pdf.h"
#include "app/shell/ui/documents/document_print.h"
#include "app/shell/ui/documents/document_render.h"
#include "app/shell/ui/documents/document_style.h"
#include "app/shell/ui/ui_text.h"

namespace tessaro {
namespace {

constexpr int kBodySize = 13;
constexpr int kLargeSize = 16;
constexpr int kNoteSize = 12;
constexpr int kReceiptPadding = 8;

DocumentLabel* styledLabel(const QString& text, ReceiptStyle style, bool wrap) {
    switch (style) {
        case ReceiptStyle::bold:
            return documentLabel(text, kBodySize, 700, document_colors::kText, wrap);
        case ReceiptStyle::large:
            return documentLabel(text, kLargeSize, 700, document_colors::kText, wrap);
        case ReceiptStyle::note:
            return documentLabel(text, kNoteSize, 400, document_colors::kSecondary, wrap);
        case ReceiptStyle::body:
            break;
    }
    return documentLabel(text, kBodySize, 400, document_colors::kText, wrap);
}

QWidget* rowWidget(const ReceiptRow& row) {
    switch (row.kind) {
        case ReceiptRow::Kind::text: {
            DocumentLabel* label = styledLabel(qs(row.left), row.style, true);
            label->setLogicalAlignment(Qt::AlignHCenter | Qt::AlignTop);
            return label;
        }
        case ReceiptRow::Kind::space: {
            auto* space = new QWidget;
            space->setFixedHeight(static_cast<int>(row.height));
            return space;
        }
        case ReceiptRow::Kind::divider:
            return new DocumentDivider(static_cast<int>(row.height), 1, document_colors::kDivider);
        case ReceiptRow::Kind::pair:
            break;
    }
    auto* line = new QWidget;
    auto* layout = new QHBoxLayout(line);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(8);
    // Leading blanks indent a line's details; a label would lose them at its start.
    QString left = qs(row.left);
    int indent = 0;
    while (indent < left.size() && left[indent] == QLatin1Char(' ')) ++indent;
    DocumentLabel* label = styledLabel(left.mid(indent), row.style, true);
    label->setLogicalAlignment(Qt::AlignLeading | Qt::AlignTop);
    if (indent > 0) layout->addSpacing(indent * 4);
    layout->addWidget(label, 1, Qt::AlignTop);
    if (!row.right.empty()) {
        DocumentLabel* value = styledLabel(qs(row.right), row.style, false);
        value->setLogicalAlignment(Qt::AlignTrailing | Qt::AlignTop);
        layout->addWidget(value, 0, Qt::AlignTop);
    }
    return line;
}

}  // namespace

int receiptViewWidth(int rollWidthMm) {
    return receiptRenderWidth(rollWidthMm) - 2 * kReceiptPadding;
}

namespace {

// The view inside 8 units on every side, as the PDF takes it.
std::unique_ptr<QWidget> paddedReceipt(const ReceiptModel& model) {
    auto page = std::make_unique<QWidget>();
    auto* layout = new QVBoxLayout(page.get());
    layout->setContentsMargins(kReceiptPadding, kReceiptPadding, kReceiptPadding, kReceiptPadding);
    layout->addWidget(new ReceiptView(model));
    return page;
}

}  // namespace

ReceiptView::ReceiptView(const ReceiptModel& model, QWidget* parent) : QWidget(parent) {
    setPalette(documentPalette());
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(2);
    for (const ReceiptRow& row : model.rows()) column->addWidget(rowWidget(row));
}

ReceiptPaper::ReceiptPaper(const ReceiptModel& model, QWidget* parent) : QFrame(parent) {
    setObjectName(QStringLiteral("receiptPaper"));
    setFixedWidth(340);
    setAutoFillBackground(true);
    setPalette(documentPalette());
    setStyleSheet(
        QStringLiteral("#receiptPaper { background: #FFFFFF; border: 1px solid #E5E7EB; "
                       "border-radius: 6px; }"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(20, 18, 20, 18);
    // As wide as the view the PDF draws for the roll (its width less 8 on each side), so that a long address
    // or item name breaks where the printed receipt breaks it.
    auto* view = new ReceiptView(model);
    view->setFixedWidth(receiptViewWidth(model.settings().receiptWidthMm));
    layout->addWidget(view, 0, Qt::AlignHCenter);
    auto* shadow = new QGraphicsDropShadowEffect(this);
    shadow->setColor(QColor(0x10, 0x18, 0x28, 20));  // #101828 at 8 percent
    shadow->setOffset(0, 8);
    shadow->setBlurRadius(18);
    setGraphicsEffect(shadow);
}

QByteArray receiptPdfBytes(const QWidget* context, const ReceiptModel& model) {
    const int rollMm = model.settings().receiptWidthMm;
    const QImage picture = renderViewImage(paddedReceipt(model), context, receiptRenderWidth(rollMm));
    return imagePdf(receiptPageLayout(rollMm, picture.width(), picture.height()), picture,
                    PdfInfo{model.pdfTitle(), model.settings().storeName});
}

bool saveReceiptPdf(QWidget* context, const ReceiptModel& model) {
    return savePdfFile(context, qs(model.sale().number + ".pdf"), receiptPdfBytes(context, model));
}

bool printReceipt(QWidget* context, engine::ChannelMessenger& messenger, const ReceiptModel& model) {
    return printPdf(messenger, qs(model.sale().number + ".pdf"),
                    rollPageFormat(model.settings().receiptWidthMm), receiptPdfBytes(context, model));
}

}  // namespace tessaro
