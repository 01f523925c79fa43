#include "app/counter/ui/receipt_view.h"

#include <QGraphicsDropShadowEffect>
#include <QStyle>
#include <QVBoxLayout>
#include <algorithm>
#include <memory>
#include <utility>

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

constexpr int kPairGap = 8;

// A label and its value on one row. An amount keeps its one line and the label wraps beside it; a value
// longer than half the row (a student's long name) wraps in what the label leaves it, so that nothing is cut
// at any length. Both are top-aligned; their lines share baselines (see DocumentLabel).
class PairRow : public QWidget {
  public:
    PairRow(DocumentLabel* label, DocumentLabel* value, int indent)
        : label_(label), value_(value), indent_(indent) {
        label_->setParent(this);
        if (value_ != nullptr) value_->setParent(this);
        QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
        policy.setHeightForWidth(true);
        setSizePolicy(policy);
    }

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override {
        const auto [labelWidth, valueWidth] = widths(width);
        int height = label_->heightForWidth(labelWidth);
        if (value_ != nullptr) height = std::max(height, value_->heightForWidth(valueWidth));
        return height;
    }
    QSize sizeHint() const override {
        const int width = indent_ + natural(label_) + (value_ != nullptr ? kPairGap + natural(value_) : 0);
        return {width, heightForWidth(width)};
    }
    QSize minimumSizeHint() const override { return {indent_ + 1, label_->minimumSizeHint().height()}; }

  protected:
    void resizeEvent(QResizeEvent*) override { place(); }
    void changeEvent(QEvent* event) override {
        QWidget::changeEvent(event);
        if (event->type() == QEvent::LayoutDirectionChange) place();
    }

  private:
    void place() {
        const auto [labelWidth, valueWidth] = widths(width());
        const QRect labelAt(indent_, 0, labelWidth, label_->heightForWidth(labelWidth));
        label_->setGeometry(QStyle::visualRect(layoutDirection(), rect(), labelAt));
        if (value_ != nullptr) {
            const QRect valueAt(width() - valueWidth, 0, valueWidth, value_->heightForWidth(valueWidth));
            value_->setGeometry(QStyle::visualRect(layoutDirection(), rect(), valueAt));
        }
    }
    static int natural(const DocumentLabel* label) {
        return label->fontMetrics().horizontalAdvance(label->text()) + 1;
    }
    // The widths of the label and the value in a row `width` wide.
    std::pair<int, int> widths(int width) const {
        const int room = std::max(1, width - indent_);
        if (value_ == nullptr) return {room, 0};
        const int shared = std::max(1, room - kPairGap);
        const int valueWidth =
            std::min({natural(value_), std::max(shared / 2, shared - natural(label_)), shared});
        return {std::max(1, shared - valueWidth), valueWidth};
    }

    DocumentLabel* label_;
    DocumentLabel* value_;
    int indent_;
};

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
    // Leading blanks indent a line's details; a label would lose them at its start.
    QString left = qs(row.left);
    int indent = 0;
    while (indent < left.size() && left[indent] == QLatin1Char(' ')) ++indent;
    DocumentLabel* label = styledLabel(left.mid(indent), row.style, true);
    label->setLogicalAlignment(Qt::AlignLeading | Qt::AlignTop);
    DocumentLabel* value = nullptr;
    if (!row.right.empty()) {
        // The rows isolate each part by its kind; a long value (a student's name) wraps.
        value = styledLabel(qs(row.right), row.style, true);
        value->setLogicalAlignment(Qt::AlignTrailing | Qt::AlignTop);
    }
    return new PairRow(label, value, indent * 4);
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
    setFixedWidth(receiptViewWidth(model.settings().receiptWidthMm));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(2);
    for (const ReceiptRow& row : model.rows()) column->addWidget(rowWidget(row));
}

bool ReceiptView::hasHeightForWidth() const {
    return false;
}

// The view is as wide as the roll whatever its parents' width: its height is that of its rows at that width.
// (A parent's layout would ask for the height at its own width, and rows measured wider come out too short.)
QSize ReceiptView::sizeHint() const {
    return {width(), layout()->totalHeightForWidth(width())};
}

QSize ReceiptView::minimumSizeHint() const {
    return sizeHint();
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
    layout->addWidget(new ReceiptView(model), 0, Qt::AlignHCenter);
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
