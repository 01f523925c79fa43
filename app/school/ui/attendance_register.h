#pragma once

#include <string>

#include "app/data/local_time.h"

class QWidget;

namespace tessaro {

class AppState;

// The grid of a class's month: one row per student of `studentIds` order, a column per day with the mark's
// code and the month's attendance percentage; the legend under it.
QWidget* buildRegisterGrid(const AppState& app, const std::string& classId, const LocalTime& date);

// Opens the monthly register of the class for the month of `date`, loading that year's attendance first.
// Nothing opens when the class is gone or the screen has gone while the year loaded.
void showAttendanceRegister(QWidget* context, AppState& app, const std::string& classId,
                            const LocalTime& date);

}  // namespace tessaro
