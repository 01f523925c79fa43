/*
 * Rebuilds the list of teacher rows from the current data and opens the editor for a new or a
 * clicked member. A refresh() clears the cards, then hands showCards() a maker for single rows.
 * Clicks carry a staff id, which openTeacher() looks up at that moment, doing nothing if the
 * member has gone.
 */
#include "app/school/ui/teacher_list_tab.h"

#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

#include "app/school/teachers.h"
#include "app/school/ui/school_icons.h"
#include "app/school/ui/teacher_editor_form.h"
#include "app/school/ui/teacher_row_view.h"
#include "app/shell/translate.h"
#include "app/shell/ui/ui_text.h"

namespace tessaro {

TeacherListTab::TeacherListTab(AppState& app, QWidget* parent)
    : CardListTab(app, {l10n::noop("Teachers"), l10n::noop("Add teacher"), school_icons::kPersonAdd, {}},
                  parent) {
    auto* column = new QVBoxLayout(cardArea());
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(8);
    connect(addButton(), &QPushButton::clicked, this,
            [this] { showTeacherEditor(this, this->app(), nullptr); });
    refresh();
}

// Gives just the rows made so far, which may be fewer than the teachers.
QList<TeacherRowView*> TeacherListTab::rows() const {
    return cardArea()->findChildren<TeacherRowView*>(QString(), Qt::FindDirectChildrenOnly);
}

void TeacherListTab::refresh() {
    // Read before clearCards(), since emptying the area can shrink the scroll range and lose the
    // position.
    const int scroll = scrollArea()->verticalScrollBar()->value();
    clearCards();
    const std::vector<TeacherRow> rows = teacherRows(app().data());
    if (rows.empty()) {
        showEmpty(qs(l10n::tr("No teachers yet.")));
        return;
    }
    // The rows are made in their place as they come into sight.
    showCards(rows.size(), [this, rows](std::size_t index) {
        auto* view = new TeacherRowView(rows[index], cardArea());
        const std::string id = rows[index].member->id;
        // Queued so that the row's own click handling ends before the editor opens: a save there
        // can rebuild the list and delete this very row.
        connect(
            view, &TeacherRowView::clicked, this, [this, id] { openTeacher(id); }, Qt::QueuedConnection);
        return view;
    });
    scrollArea()->verticalScrollBar()->setValue(scroll);
}

void TeacherListTab::openTeacher(const std::string& staffId) {
    const StaffMember* member = app().data().staff.find(staffId);
    if (member != nullptr) showTeacherEditor(this, app(), member);
}

}  // namespace tessaro
