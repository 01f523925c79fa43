#pragma once

#include <QColor>
#include <QWidget>
#include <map>
#include <optional>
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
// and position. A cell's text is taken as a mark only when typing pauses or the cell is left, never keystroke
// by keystroke, so that the prefix of a mark being typed (the 10 of 101) is never stored. A text that is no
// mark leaves the mark the cell had before its edit began, and the grid says why; exams.json is then written
// from the data in memory. A failed write is shown once and owed until a later write succeeds.
class MarksRowFigures;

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
    // The colour the grade of a student's row is drawn in.
    QColor gradeColor(const std::string& studentId) const;
    // Takes the cells typed into as marks and writes exams.json now when a mark is waiting for it.
    void flush();
    bool hasUnsavedMarks() const { return dirty_ || !typed_.empty(); }
    // Whether a cell holds a text that is no mark (closing would lose it).
    bool hasInvalidCells() const { return !invalid_.empty(); }
    // The message under the note that names what is wrong with the invalid cells; empty when none is.
    QString problemText() const;

  signals:
    void reportCardRequested(const QString& studentId);

  protected:
    void resizeEvent(QResizeEvent* event) override;

  private:
    struct Row {
        std::map<std::string, QLineEdit*> cells;
        MarksRowFigures* figures;
    };
    void rebuild();
    void refreshFigures();
    void cellEdited(const std::string& studentId, const std::string& subject);
    // Takes a typed cell's text as its mark, or marks it invalid and puts back the mark it had before its
    // edit began (the edit ends when the cell is left holding a mark).
    void takeCell(const std::string& studentId, const std::string& subject, bool leaving);
    void takeTypedCells();
    void styleCell(QLineEdit& cell, bool invalid, bool failed) const;

    AppState& app_;
    std::string examId_;
    std::string signature_;
    QGridLayout* grid_ = nullptr;
    QScrollArea* scroll_ = nullptr;
    QWidget* gridBox_ = nullptr;
    QLabel* note_ = nullptr;
    QLabel* empty_ = nullptr;
    QLabel* problem_ = nullptr;
    std::map<std::string, Row> rows_;
    std::set<std::string> invalid_;  // student id + "|" + subject
    // Cells typed into since they were last taken, by cell key: student id and subject.
    std::map<std::string, std::pair<std::string, std::string>> typed_;
    // The stored mark of a cell when its edit began, kept until the cell holds a mark again.
    std::map<std::string, std::optional<double>> before_;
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
