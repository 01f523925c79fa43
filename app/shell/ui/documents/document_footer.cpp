/*
 * Lays out the foot of a document as one row, with the note beside the signature block, and the
 * receipt message below it. The settings are read once, in the constructor, so a later change to
 * them does not reach an existing footer.
 */
#include "app/shell/ui/documents/document_footer.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

#include "app/shell/languages.h"
#include "app/shell/translate.h"
#include "app/shell/ui/documents/document_style.h"

namespace tessaro {

DocumentFooter::DocumentFooter(const Settings& settings, const QString& leftText,
                               const QString& signatureLabel, QWidget* parent)
    : QWidget(parent) {
    DocumentLabel* note = documentSecondaryLabel(leftText, 11);

    auto* signature = new QVBoxLayout;
    signature->setContentsMargins(0, 0, 0, 0);
    signature->setSpacing(2);
    auto* line = new DocumentDivider(1, 1, document_colors::kText);
    line->setFixedWidth(160);
    signature->addWidget(line, 0, Qt::AlignHCenter);
    const QString label =
        signatureLabel.isEmpty() ? QString::fromStdString(l10n::tr("Signature")) : signatureLabel;
    DocumentLabel* labelView = documentSecondaryLabel(label, 11);
    // A label wider than the 160 units of the line widens the signature block instead of wrapping,
    // and the line stays centred over it.
    labelView->setWordWrap(false);
    labelView->setLogicalAlignment(Qt::AlignHCenter);
    signature->addWidget(labelView, 0, Qt::AlignHCenter);

    auto* row = new QHBoxLayout;
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(16);
    // Stretch 1 against the signature's 0 gives the spare width to the note and so keeps the
    // signature at the end side.
    row->addWidget(note, 1, Qt::AlignBottom);
    row->addLayout(signature, 0);
    // When the note grows taller than the signature block, the block stays at the row's bottom
    // edge instead of being stretched.
    row->setAlignment(signature, Qt::AlignBottom);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addSpacing(36);
    layout->addLayout(row);
    // The gap belongs to the message, so without one the footer ends at the row.
    if (!settings.receiptFooter.empty()) {
        layout->addSpacing(12);
        DocumentLabel* message =
            documentLabel(QString::fromStdString(isolateUserText(settings.receiptFooter)), 12);
        message->setLogicalAlignment(Qt::AlignHCenter);
        layout->addWidget(message);
    }
}

}  // namespace tessaro
