#include "app/shell/ui/tab_page.h"

#include <QVBoxLayout>

namespace tessaro {

TabPage::TabPage(Build build, QWidget* parent)
    : QWidget(parent), build_(std::move(build)), column_(new QVBoxLayout(this)) {
    column_->setContentsMargins(0, 0, 0, 0);
    column_->setSpacing(0);
}

QWidget* TabPage::content() {
    if (content_ == nullptr) {
        content_ = build_(this);
        build_ = nullptr;
        column_->addWidget(content_);
        // A child made while the page is already shown stays hidden until told otherwise.
        if (isVisible()) content_->show();
    }
    return content_;
}

void TabPage::showEvent(QShowEvent* event) {
    content();
    QWidget::showEvent(event);
}

}  // namespace tessaro
