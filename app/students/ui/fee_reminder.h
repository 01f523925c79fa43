#pragma once

class QWidget;

namespace tessaro {

class AppState;
struct Student;

// Puts the student's fee reminder on the clipboard as plain text and says so while `context` is still shown.
void copyFeeReminder(QWidget* context, AppState& app, const Student& student);

}  // namespace tessaro
