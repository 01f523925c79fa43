#include "app/students/ui/document_row.h"

#include <QHBoxLayout>
#include <QWidget>

#include "app/shell/ui/documents/document_style.h"

namespace tessaro {

QWidget* documentRow(const QString& label, const QString& value, bool bold) {
    auto* row = new QWidget;
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 3, 0, 3);
    layout->setSpacing(12);
    // Both wrap, so that a long note (the "For" of a receipt) shows whole on lines of its own share of the
    // row rather than pushing its start out of the page.
    DocumentLabel* name = documentLabel(label, kDocumentTextSize, 400, document_colors::kSecondary);
    name->setLogicalAlignment(Qt::AlignLeading | Qt::AlignTop);
    layout->addWidget(name, 2);
    DocumentLabel* shown = documentLabel(value, kDocumentTextSize, bold ? 800 : 600, document_colors::kText);
    shown->setLogicalAlignment(Qt::AlignTrailing | Qt::AlignTop);
    layout->addWidget(shown, 3);
    return row;
}

}  // namespace tessaro
