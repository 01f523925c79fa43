#include "app/students/ui/document_row.h"

#include <QHBoxLayout>
#include <QWidget>

#include "app/shell/ui/documents/document_style.h"

namespace tessaro {

QWidget* documentRow(const QString& label, const QString& value, bool bold) {
    auto* row = new QWidget;
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 3, 0, 3);
    layout->addWidget(documentLabel(label, kDocumentTextSize, 400, document_colors::kSecondary), 1);
    DocumentLabel* shown =
        documentLabel(value, kDocumentTextSize, bold ? 800 : 600, document_colors::kText, false);
    shown->setLogicalAlignment(Qt::AlignTrailing | Qt::AlignVCenter);
    layout->addWidget(shown);
    return row;
}

}  // namespace tessaro
