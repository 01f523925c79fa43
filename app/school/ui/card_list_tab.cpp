#include "app/school/ui/card_list_tab.h"
#include "app/shell/ui/labels.h"

#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>

#include "app/shell/translate.h"
#include "app/shell/ui/buttons.h"
#include "app/shell/ui/fonts.h"
#include "app/shell/ui/scrolling_page.h"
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
    const ScrollingPage scrolling = makeScrollingPage(8, this, true);
    scroll_ = scrolling.area;
    outer->addWidget(scroll_);

    auto* content = scrolling.page;
    column_ = scrolling.column;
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
    // More cards as the reader nears the end of those made, or while they do not fill the page.
    connect(scroll_->verticalScrollBar(), &QScrollBar::valueChanged, this, &CardListTab::addCardsInSight);
    // A range is also given while the cards are still laid out with the sizes they had before they were
    // styled, far shorter than they are: it is looked at once the layout has settled, or the page would make
    // cards nobody scrolled to.
    sightCheck_ = new QTimer(this);
    sightCheck_->setSingleShot(true);
    sightCheck_->setInterval(0);
    connect(sightCheck_, &QTimer::timeout, this, &CardListTab::addCardsInSight);
    connect(scroll_->verticalScrollBar(), &QScrollBar::rangeChanged, sightCheck_,
            qOverload<>(&QTimer::start));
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
        // The cards still to come point into the data that changed; they are made anew when the tab shows.
        make_ = nullptr;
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
    make_ = nullptr;
    madeBefore_ = std::max(madeBefore_, made_);
    made_ = 0;
    count_ = 0;
    for (QWidget* card : cards_->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly)) delete card;
    empty_->hide();
    cards_->show();
}

void CardListTab::showCards(std::size_t count, CardMaker make) {
    make_ = std::move(make);
    count_ = count;
    made_ = 0;
    addCards(std::max(kCardsAtOnce, madeBefore_));
    madeBefore_ = 0;
}

void CardListTab::addCards(std::size_t count) {
    if (!make_) return;
    const std::size_t end = std::min(count_, made_ + count);
    for (; made_ < end; ++made_) {
        QWidget* card = make_(made_);
        cards_->layout()->addWidget(card);
        if (isVisible()) card->show();
    }
}

void CardListTab::addCardsInSight() {
    const QScrollBar* bar = scroll_->verticalScrollBar();
    // Half a page of cards still below the reader is enough warning: a whole page ahead made a screenful of
    // cards at every opening that the reader had not asked for.
    if (made_ < count_ && bar->maximum() - bar->value() < scroll_->viewport()->height() / 2)
        addCards(kCardsPerStep);
}

void CardListTab::finishCards() {
    addCards(count_);
}

void CardListTab::showEmpty(const QString& text) {
    empty_->setText(text);
    empty_->show();
    cards_->hide();
}

}  // namespace tessaro
