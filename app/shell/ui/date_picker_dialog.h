#pragma once

#include <QDate>
#include <optional>

#include "app/data/local_time.h"
#include "app/shell/ui/modal_overlay.h"

class QCalendarWidget;

namespace tessaro {

// A month calendar limited to first..last with "Cancel" and "OK", under an optional heading.
class DatePickerDialog : public ModalOverlay {
    Q_OBJECT
  public:
    // `initial` is moved into first..last; a `last` before `first` is taken as `first`.
    DatePickerDialog(QWidget* context, const QDate& first, const QDate& initial, const QDate& last,
                     const QString& helpText = {});

    QDate selectedDate() const;
    void setSelectedDate(const QDate& date);
    QCalendarWidget* calendar() const { return calendar_; }

  private:
    QCalendarWidget* calendar_;
};

// Lets the user choose a day between `first` and `last` (times of day are ignored), starting at `initial`
// moved into that range. The chosen day at 00:00, or nothing when cancelled.
std::optional<LocalTime> pickDate(QWidget* context, const LocalTime& first, const LocalTime& initial,
                                  const LocalTime& last, const QString& helpText = {});

}  // namespace tessaro
