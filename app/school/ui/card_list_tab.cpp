#include "app/catalogue/ui/start_label.h"
#include "app/school/ui/card_list_tab.h"

#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

#include "app/shell/ui/fonts.h"
#include "app/shell/ui/section_header.h"

namespace tessaro {

CardListTab::CardListTab(AppState& app, const QString& title, QPushButton* addButton, const QString& note,
                         QWidget* parent)
    : QWidget(parent), app_(app), add_(addButton), subscription_(app, [this] { refresh(); }) {
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    scroll_ = new QScrollArea(this);
    scroll_->setProperty("flat", true);
    scroll_->setFrameShape(QFrame::NoFrame);
    scroll_->setWidgetResizable(true);
    scroll_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    outer->addWidget(scroll_);

    auto* content = new QWidget;
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(16, 16, 16, 16);
    column->setSpacing(8);
    column->addWidget(new SectionHeader(title, addButton, content));
    if (!note.isEmpty()) {
        QLabel* line = startLabel(note, textFont(TextStyle::BodySmall), content);
        line->setWordWrap(true);
        line->setForegroundRole(QPalette::PlaceholderText);
        line->setContentsMargins(4, 0, 4, 8);
        column->addWidget(line);
    }
    empty_ = new QLabel(content);
    empty_->setTextFormat(Qt::PlainText);
    empty_->setWordWrap(true);
    empty_->setAlignment(Qt::AlignCenter);
    empty_->setContentsMargins(32, 32, 32, 32);
    empty_->hide();
    column->addWidget(empty_);
    cards_ = new QWidget(content);
    column->addWidget(cards_);
    column->addStretch(1);
    scroll_->setWidget(content);
}

void CardListTab::clearCards() {
    for (QWidget* card : cards_->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly)) delete card;
    empty_->hide();
    cards_->show();
}

void CardListTab::showEmpty(const QString& text) {
    empty_->setText(text);
    empty_->show();
    cards_->hide();
}

}  // namespace tessaro
