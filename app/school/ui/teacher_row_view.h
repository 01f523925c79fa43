#pragma once

#include <string>

#include "app/school/teachers.h"
#include "app/school/ui/clickable_card.h"

class QLabel;

namespace tessaro {

class ElidedLabel;

// One staff member on the Teachers tab: the avatar in their colour with their initial, the name, the line of
// role, qualification, classes and phone, and an edit mark.
class TeacherRowView : public ClickableCard {
    Q_OBJECT
  public:
    TeacherRowView(const TeacherRow& row, QWidget* parent = nullptr);

    const std::string& staffId() const { return staffId_; }
    QString name() const;
    QString subtitle() const;

  private:
    std::string staffId_;
    QLabel* name_;
    ElidedLabel* subtitle_;
};

}  // namespace tessaro
