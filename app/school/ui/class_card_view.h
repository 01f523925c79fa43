#pragma once

#include <string>

#include "app/school/classes.h"
#include "app/school/ui/clickable_card.h"

class QLabel;

namespace tessaro {

class ElidedLabel;

// One class on the Classes tab: its badge in the teacher's colour, name and teacher, the students, fee and
// subject figures, and the subjects.
class ClassCardView : public ClickableCard {
    Q_OBJECT
  public:
    static constexpr int kWidth = 360;

    ClassCardView(const ClassCard& card, const Currency& currency, QWidget* parent = nullptr);

    const std::string& classId() const { return classId_; }
    QString title() const;
    QString teacherText() const;
    // As tall as its wrapped name and subjects need at the width it is given.
    QSize sizeHint() const override;

  private:
    std::string classId_;
    QLabel* title_;
    QLabel* teacher_;
};

}  // namespace tessaro
