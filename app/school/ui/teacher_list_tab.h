#pragma once

#include <QList>

#include "app/school/ui/card_list_tab.h"

namespace tessaro {

class TeacherRowView;

// The Teachers tab: "Add teacher" and one row per active staff member by name; a row opens the editor.
class TeacherListTab : public CardListTab {
    Q_OBJECT
  public:
    explicit TeacherListTab(AppState& app, QWidget* parent = nullptr);

    QList<TeacherRowView*> rows() const;

  protected:
    void refresh() override;

  private:
    void openTeacher(const std::string& staffId);
};

}  // namespace tessaro
