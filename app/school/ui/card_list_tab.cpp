#include "app/school/ui/card_list_tab.h"
#include "app/shell/ui/labels.h"

#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

#include "app/shell/translate.h"
#include "app/shell/ui/buttons.h"
#include "app/shell/ui/fonts.h"
#include "app/shell/ui/section_header.h"
#include "app/shell/ui/theme.h"
#include "app/shell/ui/ui_text.h"

namespace tessaro {

CardListTab::CardListTab(AppState& app, const Texts& texts, QWidget* parent)
    : QWidget(parent),
      app_(app),
      texts_(texts),
      subscription_(app, {Change::classes, Change::staff, Change::students, Change::settings},
                    [this] { changed(); }) {
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    scroll_ = new QScrollArea(this);
    scroll_->setProperty("flat", true);
    scroll_->setFrameShape(QFrame::NoFrame);
    scroll_->setWidgetResizable(true);
    scroll_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    outer->addWidget(scroll_);

    auto* content = new QWidget;
    column_ = new QVBoxLayout(content);
    column_->setContentsMargins(16, 16, 16, 16);
    column_->setSpacing(8);
    add_ = makeFilledButton(QString(), content);
    add_->setIcon(glyphIcon(texts_.addIcon, currentTheme(this).scheme.onPrimary, 20));
    if (!texts_.note.empty()) {
        note_ = startLabel(QString(), textFont(TextStyle::BodySmall), content);
        note_->setWordWrap(true);
        note_->setForegroundRole(QPalette::PlaceholderText);
        note_->setContentsMargins(4, 0, 4, 8);
    }
    empty_ = new QLabel(content);
    empty_->setTextFormat(Qt::PlainText);
    empty_->setWordWrap(true);
    empty_->setAlignment(Qt::AlignCenter);
    empty_->setContentsMargins(32, 32, 32, 32);
    empty_->hide();
    cards_ = new QWidget(content);
    retranslate();
    if (note_ != nullptr) column_->addWidget(note_);
    column_->addWidget(empty_);
    column_->addWidget(cards_);
    column_->addStretch(1);
    scroll_->setWidget(content);
}

void CardListTab::retranslate() {
    const std::string& language = l10n::currentLanguageCode();
    if (header_ != nullptr && language == language_) return;
    language_ = language;
    add_->setText(qs(l10n::tr(texts_.addLabel)));
    if (note_ != nullptr) note_->setText(qs(l10n::tr(texts_.note)));
    // The header's title is fixed, so a new language gets a new header holding the same button.
    auto* header = new SectionHeader(qs(l10n::tr(texts_.title)), add_);
    if (header_ == nullptr) {
        column_->insertWidget(0, header);
    } else {
        delete column_->replaceWidget(header_, header);
        delete header_;
    }
    header_ = header;
}

void CardListTab::changed() {
    if (refreshOnlyWhenShown_ && !isVisible()) {
        stale_ = true;
        forgetData();
        return;
    }
    stale_ = false;
    retranslate();
    refresh();
}

void CardListTab::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (stale_) changed();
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
