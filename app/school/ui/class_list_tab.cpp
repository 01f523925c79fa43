#include "app/school/ui/class_list_tab.h"

#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <algorithm>

#include "app/school/classes.h"
#include "app/school/ui/class_card_view.h"
#include "app/school/ui/class_editor_form.h"
#include "app/school/ui/school_icons.h"
#include "app/shell/translate.h"
#include "app/shell/ui/flow_layout.h"
#include "app/shell/ui/ui_text.h"

namespace tessaro {

namespace {

// Enough cards for a tall window at three cards a line.
constexpr std::size_t kCardsAtOnce = 18;
// Two lines of cards more, a few milliseconds of work.
constexpr std::size_t kCardsPerStep = 6;

}  // namespace

ClassListTab::ClassListTab(AppState& app, QWidget* parent)
    : CardListTab(app,
                  {l10n::noop("Classes"), l10n::noop("Add class"), school_icons::kAdd,
                   l10n::noop("Each class has its monthly fee, class teacher and subjects.")},
                  parent) {
    auto* flow = new FlowLayout(cardArea(), 12, 12);
    flow->setContentsMargins(0, 0, 0, 0);
    flow->setItemsFillLine(true);
    connect(addButton(), &QPushButton::clicked, this,
            [this] { showClassEditor(this, this->app(), nullptr); });
    setRefreshOnlyWhenShown(true);
    // More cards as the reader nears the end of those made, or while they do not fill the page.
    QScrollBar* bar = scrollArea()->verticalScrollBar();
    connect(bar, &QScrollBar::valueChanged, this, &ClassListTab::addCardsInSight);
    connect(bar, &QScrollBar::rangeChanged, this, &ClassListTab::addCardsInSight);
    refresh();
}

QList<ClassCardView*> ClassListTab::cards() const {
    return cardArea()->findChildren<ClassCardView*>(QString(), Qt::FindDirectChildrenOnly);
}

void ClassListTab::refresh() {
    // As many cards as the reader had come to, so that the place they were at is there again.
    const std::size_t made = made_;
    pending_.clear();
    made_ = 0;
    const int scroll = scrollArea()->verticalScrollBar()->value();
    clearCards();
    const DataSet& dataSet = app().data();
    pending_ = classCards(dataSet);
    if (pending_.empty()) {
        showEmpty(qs(l10n::tr("No classes yet. Add your first class.")));
        return;
    }
    // A large school has dozens of classes, several screenfuls: the cards in sight are made now, the rest as
    // the reader scrolls down to them, so that the section opens at once.
    addCards(std::max(kCardsAtOnce, made));
    scrollArea()->verticalScrollBar()->setValue(scroll);
}

void ClassListTab::addCardsInSight() {
    const QScrollBar* bar = scrollArea()->verticalScrollBar();
    if (made_ < pending_.size() && bar->value() + scrollArea()->viewport()->height() >= bar->maximum())
        addCards(kCardsPerStep);
}

void ClassListTab::addCards(std::size_t count) {
    if (pending_.empty()) return;
    const Currency& currency = app().data().settings.currency;
    const std::size_t end = std::min(pending_.size(), made_ + count);
    for (; made_ < end; ++made_) {
        const ClassCard& card = pending_[made_];
        auto* view = new ClassCardView(card, currency, cardArea());
        const std::string id = card.group->id;
        connect(
            view, &ClassCardView::clicked, this, [this, id] { openClass(id); }, Qt::QueuedConnection);
        cardArea()->layout()->addWidget(view);
        if (isVisible()) view->show();
    }
    fitCards();
}

void ClassListTab::forgetData() {
    // The cards still to come point into the data that changed; the tab makes them all anew when shown.
    pending_.clear();
}

void ClassListTab::finishCards() {
    addCards(pending_.size());
}

void ClassListTab::openClass(const std::string& classId) {
    const ClassGroup* group = app().data().classes.find(classId);
    if (group != nullptr) showClassEditor(this, app(), group);
}

void ClassListTab::fitCards() {
    // Cards keep their width, and only a window narrower than one card makes them narrower.
    const int available = scrollArea()->viewport()->width() - 32;
    for (ClassCardView* card : cards())
        card->setFixedWidth(std::clamp(available, 200, ClassCardView::kWidth));
}

void ClassListTab::resizeEvent(QResizeEvent* event) {
    CardListTab::resizeEvent(event);
    fitCards();
}

}  // namespace tessaro
