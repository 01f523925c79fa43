#include "app/school/ui/class_list_tab.h"

#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>

#include "app/school/classes.h"
#include "app/school/ui/class_card_view.h"
#include "app/school/ui/class_editor_form.h"
#include "app/school/ui/school_icons.h"
#include "app/shell/translate.h"
#include "app/shell/ui/buttons.h"
#include "app/shell/ui/flow_layout.h"
#include "app/shell/ui/theme.h"
#include "app/shell/ui/ui_text.h"

namespace tessaro {

namespace {

QPushButton* addClassButton() {
    QPushButton* button = makeFilledButton(qs(l10n::tr("Add class")));
    button->setIcon(glyphIcon(school_icons::kAdd, currentTheme(nullptr).scheme.onPrimary, 20));
    return button;
}

}  // namespace

ClassListTab::ClassListTab(AppState& app, QWidget* parent)
    : CardListTab(app, qs(l10n::tr("Classes")), addClassButton(),
                  qs(l10n::tr("Each class has its monthly fee, class teacher and subjects.")), parent) {
    auto* flow = new FlowLayout(cardArea(), 12, 12);
    flow->setContentsMargins(0, 0, 0, 0);
    connect(addButton(), &QPushButton::clicked, this, [this] { showClassEditor(this, this->app(), nullptr); });
    refresh();
}

QList<ClassCardView*> ClassListTab::cards() const {
    return cardArea()->findChildren<ClassCardView*>(QString(), Qt::FindDirectChildrenOnly);
}

void ClassListTab::refresh() {
    const int scroll = scrollArea()->verticalScrollBar()->value();
    clearCards();
    const DataSet& data = app().data();
    const std::vector<ClassCard> cards = classCards(data);
    if (cards.empty()) {
        showEmpty(qs(l10n::tr("No classes yet. Add your first class.")));
        return;
    }
    for (const ClassCard& card : cards) {
        auto* view = new ClassCardView(card, data.settings.currency, cardArea());
        const std::string id = card.group->id;
        connect(view, &ClassCardView::clicked, this, [this, id] { openClass(id); }, Qt::QueuedConnection);
        cardArea()->layout()->addWidget(view);
    }
    fitCards();
    scrollArea()->verticalScrollBar()->setValue(scroll);
}

void ClassListTab::openClass(const std::string& classId) {
    const ClassGroup* group = app().data().classes.find(classId);
    if (group != nullptr) showClassEditor(this, app(), group);
}

void ClassListTab::fitCards() {
    // Cards keep their width, and only a window narrower than one card makes them narrower.
    const int available = scrollArea()->viewport()->width() - 32;
    for (ClassCardView* card : cards()) card->setFixedWidth(std::clamp(available, 200, ClassCardView::kWidth));
}

void ClassListTab::resizeEvent(QResizeEvent* event) {
    CardListTab::resizeEvent(event);
    fitCards();
}

}  // namespace tessaro
