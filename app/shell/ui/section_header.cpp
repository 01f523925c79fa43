#include "app/shell/ui/section_header.h"

#include <QHBoxLayout>

#include "app/shell/ui/elided_label.h"
#include "app/shell/ui/fonts.h"

namespace tessaro {

SectionHeader::SectionHeader(const QString& title, QWidget* trailing, QWidget* parent) : QWidget(parent) {
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(4, 8, 4, 10);
    row->setSpacing(8);
    title_ = new ElidedLabel(title, 2, this);
    title_->setFont(textFont(TextStyle::TitleMedium, 700));
    row->addWidget(title_, 1, Qt::AlignVCenter);
    if (trailing != nullptr) row->addWidget(trailing, 0, Qt::AlignVCenter);
}

QString SectionHeader::title() const {
    return title_->text();
}

void SectionHeader::setTitle(const QString& title) {
    title_->setText(title);
}

}  // namespace tessaro
