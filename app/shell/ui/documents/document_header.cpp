/*
 * Builds the head of a document from two columns in a row, the school's details and the title,
 * with a divider below. The labels are made without a parent and become children of this widget
 * when the row joins its layout.
 */
#include "app/shell/ui/documents/document_header.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

#include "app/shell/languages.h"
#include "app/shell/ui/documents/document_style.h"

namespace tessaro {

namespace {

// The layout returned has no owner yet; the caller must pass it to addLayout() or setLayout(), as
// the constructor does with all three. Margins and spacing are zeroed because a layout otherwise
// takes them from the style.
QVBoxLayout* column() {
    auto* layout = new QVBoxLayout;
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    return layout;
}

}  // namespace

DocumentHeader::DocumentHeader(const Settings& settings, const QString& title, const QString& subtitle,
                               QWidget* parent)
    : QWidget(parent) {
    auto* school = column();
    school->addWidget(documentLabel(QString::fromStdString(isolateUserText(settings.storeName)), 18, 800));
    // The address as its writer wrote it, the phone number in its own order, in either direction.
    if (!settings.address.empty())
        school->addWidget(documentSecondaryLabel(QString::fromStdString(isolateUserText(settings.address))));
    if (!settings.phone.empty())
        school->addWidget(documentSecondaryLabel(QString::fromStdString(isolateLtr(settings.phone))));

    auto* heading = column();
    DocumentLabel* titleLabel = documentLabel(title, 15, 800, document_colors::kText, false);
    titleLabel->setLogicalAlignment(Qt::AlignTrailing | Qt::AlignTop);
    heading->addWidget(titleLabel);
    if (!subtitle.isEmpty()) {
        DocumentLabel* subtitleLabel = documentSecondaryLabel(subtitle);
        // Without wrapping, the heading column asks for the subtitle's full width, and the
        // school's column, which has the stretch, gives way.
        subtitleLabel->setWordWrap(false);
        subtitleLabel->setLogicalAlignment(Qt::AlignTrailing | Qt::AlignTop);
        heading->addWidget(subtitleLabel);
    }

    auto* row = new QHBoxLayout;
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(16);
    row->addLayout(school, 1);
    row->addLayout(heading, 0);
    // Keeps the title level with the school's name when the address and phone make the other
    // column taller.
    row->setAlignment(heading, Qt::AlignTop);

    auto* layout = column();
    setLayout(layout);
    layout->addLayout(row);
    layout->addWidget(new DocumentDivider(22, 2, document_colors::kText));
}

}  // namespace tessaro
