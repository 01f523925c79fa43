#include "app/shell/ui/section_card.h"

#include <QVBoxLayout>

#include "app/shell/ui/section_header.h"

namespace tessaro {

void makeCard(QFrame& frame) {
    frame.setProperty("card", true);
    frame.setAttribute(Qt::WA_StyledBackground);
}

SectionCard::SectionCard(const QString& title, QWidget* child, QWidget* parent)
    : QFrame(parent), child_(child) {
    makeCard(*this);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(16, 8, 16, 14);
    column->setSpacing(0);
    header_ = new SectionHeader(title, nullptr, this);
    column->addWidget(header_);
    column->addWidget(child_);
}

}  // namespace tessaro
