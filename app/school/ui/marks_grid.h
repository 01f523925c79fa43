#pragma once

#include <QWidget>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "app/state/app_state.h"

class QGridLayout;
class QLabel;
class QLineEdit;
class QScrollArea;
class QTimer;

namespace tessaro {

// The marks of one exam: an entry cell per student and subject, and each student's total, percentage, grade
// and position. A mark is taken into memory as it is typed and shows in the figures at once; exams.json is
// written once typing pauses (and when the grid closes), always from the data in memory, so the file never
// falls behind the last accepted mark and no keystroke waits for the disk. A failed write is shown once and
// owed until a later write succeeds.
class MarksGrid : public QWidget {
    Q_OBJECT
  public:
    MarksGrid(AppState& app, const std::string& examId, QWidget* parent = nullptr);
    ~MarksGrid() override;

    // The cell of a student and subject, or nullptr.
    QLineEdit* cell(const std::string& studentId, const std::string& subject) const;
    bool isInvalid(const std::string& studentId, const std::string& subject) const;
    // The figures of a student's row: total, %, grade and position as shown.
    QStringList figures(const std::string& studentId) const;
    // Writes exams.json now when a mark is waiting for it.
    void flush();
    bool hasUnsavedMarks() const { return dirty_; }

  signals:
    void reportCardRequested(const QString& studentId);

  private:
    struct Row {
        std::map<std::string, QLineEdit*> cells;
        QLabel* total;
        QLabel* percent;
        QLabel* grade;
        QLabel* position;
    };
    void rebuild();
    void refreshFigures();
    void cellEdited(const std::string& studentId, const std::string& subject, const QString& text);
    void styleCell(QLineEdit& cell, bool invalid, bool failed) const;

    AppState& app_;
    std::string examId_;
    std::string signature_;
    QGridLayout* grid_ = nullptr;
    QScrollArea* scroll_ = nullptr;
    QWidget* gridBox_ = nullptr;
    QLabel* note_ = nullptr;
    QLabel* empty_ = nullptr;
    std::map<std::string, Row> rows_;
    std::set<std::string> invalid_;  // student id + "|" + subject
    QTimer* writeTimer_;
    bool dirty_ = false;
    bool failureShown_ = false;
    bool wide_ = true;
    AppStateSubscription subscription_;
};

namespace engine {
class ChannelMessenger;
}

// The marks dialog of an exam: titled with its name and class, 1100 wide, no action buttons. The messenger
// carries the report cards' print jobs.
void showMarksDialog(QWidget* context, AppState& app, engine::ChannelMessenger& messenger, const Exam& exam);

}  // namespace tessaro
