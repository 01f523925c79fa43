/*
 * Fills the card list frame with one card per class and opens the class editor from the add button
 * or a clicked card. refresh computes the card data and hands CardListTab a maker, which the base
 * calls for the first cards at once and for the others as the reader scrolls. Card widths follow
 * the viewport, both when a card is made and on a resize.
 */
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

ClassListTab::ClassListTab(AppState& app, QWidget* parent)
    : CardListTab(app,
                  {l10n::noop("Classes"), l10n::noop("Add class"), school_icons::kAdd,
                   l10n::noop("Each class has its monthly fee, class teacher and subjects.")},
                  parent) {
    // The layout must exist before refresh, because the base adds each card through
    // cardArea()->layout().
    auto* flow = new FlowLayout(cardArea(), 12, 12);
    flow->setContentsMargins(0, 0, 0, 0);
    flow->setItemsFillLine(true);
    connect(addButton(), &QPushButton::clicked, this,
            [this] { showClassEditor(this, this->app(), nullptr); });
    setRefreshOnlyWhenShown(true);
    // The first fill is done here, since the base constructor cannot call the subclass's refresh.
    // Calling it directly also bypasses the wait for the tab to be shown.
    refresh();
}

QList<ClassCardView*> ClassListTab::cards() const {
    return cardArea()->findChildren<ClassCardView*>(QString(), Qt::FindDirectChildrenOnly);
}

void ClassListTab::refresh() {
    // Read before the cards go, to be put back at the end. clearCards remembers how many were
    // made: with 30 of 40 made, showCards makes 30 again at once, so the old position still has
    // cards.
    const int scroll = scrollArea()->verticalScrollBar()->value();
    clearCards();
    const DataSet& dataSet = app().data();
    const std::vector<ClassCard> cards = classCards(dataSet);
    if (cards.empty()) {
        showEmpty(qs(l10n::tr("No classes yet. Add your first class.")));
        return;
    }
    // The cards are made in their place as they come into sight; the currency is the one of this refresh.
    showCards(cards.size(), [this, cards, currency = dataSet.settings.currency](std::size_t index) {
        // The vector is the maker's own copy, but the group pointers in it lead into the app's
        // data. They hold because the base drops the maker when the classes change.
        const ClassCard& card = cards[index];
        auto* view = new ClassCardView(card, currency, cardArea());
        view->setFixedWidth(cardWidth());
        const std::string id = card.group->id;
        // Queued so that the card's click handling ends first: saving in the editor can trigger a
        // refresh that deletes this very card.
        connect(
            view, &ClassCardView::clicked, this, [this, id] { openClass(id); }, Qt::QueuedConnection);
        return view;
    });
    scrollArea()->verticalScrollBar()->setValue(scroll);
}

// The click arrives later with just an id, so the class is looked up afresh, and nothing opens if
// it is gone.
void ClassListTab::openClass(const std::string& classId) {
    const ClassGroup* group = app().data().classes.find(classId);
    if (group != nullptr) showClassEditor(this, app(), group);
}

// The 32 is the page's padding of 16 on both sides. A viewport of 800 gives 360, one of 320 gives
// 288, and one of 220 gives the lower limit of 200 rather than 188.
int ClassListTab::cardWidth() const {
    // Cards keep their width, and only a window narrower than one card makes them narrower.
    return std::clamp(scrollArea()->viewport()->width() - 32, 200, ClassCardView::kWidth);
}

// Reaches the cards made so far; later ones get the current width from the maker in refresh.
void ClassListTab::fitCards() {
    for (ClassCardView* card : cards()) card->setFixedWidth(cardWidth());
}

void ClassListTab::resizeEvent(QResizeEvent* event) {
    CardListTab::resizeEvent(event);
    fitCards();
}

}  // namespace tessaro
