#pragma once

#include <QFrame>
#include <QWidget>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "app/data/local_time.h"
#include "app/state/app_state.h"

class QGridLayout;
class QHBoxLayout;
class QLabel;
class QPushButton;
class QScrollArea;
class QStackedWidget;
class QTimer;
class QToolButton;
class QVBoxLayout;

namespace tessaro {

class ClassChipRow;
class ElidedLabel;

class AttendanceRow;

// The Attendance section: one class and one day at a time, the day's counts and one row of four marks per
// student. Every mark is written at once to the attendance document of the day's year. The rows are made as
// they come into sight: a large class opens with the rows a window shows and gets the others as the reader
// scrolls (or tabs) down to them.
class AttendanceScreen : public QWidget {
    Q_OBJECT
  public:
    explicit AttendanceScreen(AppState& app, QWidget* parent = nullptr);

    const std::string& classId() const { return classId_; }
    const LocalTime& date() const { return date_; }
    // Shows another day, loading its year's attendance first; the day stays when that fails.
    void setDate(const LocalTime& date);
    void chooseClass(const std::string& classId);
    // The actions of the screen's buttons.
    void previousDay();
    void nextDay();
    void pickDay();
    void markRest();
    void setMark(const std::string& studentId, std::optional<Mark> mark);
    void openRegister();

    QPushButton* markRestButton() const { return markRest_; }
    QScrollArea* scrollArea() const { return scroll_; }
    QToolButton* nextButton() const { return next_; }
    QPushButton* todayButton() const { return today_; }
    // The counts card's texts, "Present: 3   Absent: 2   …", in the marks' order.
    QString countsText() const;
    // The colour of the dot beside a mark's count.
    QColor countDotColor(Mark mark) const;
    // The rows made so far, in roll order.
    std::vector<AttendanceRow*> rows() const;
    // Makes the rows still to come now.
    void finishRows();
    // Rows made at once, enough for a tall window; then a few more at a time as the reader nears them.
    static constexpr std::size_t kRowsAtOnce = 16;
    static constexpr std::size_t kRowsPerStep = 6;

  protected:
    void resizeEvent(QResizeEvent* event) override;
    // Tab out of the last row made makes the next rows first, so that the keyboard goes on to them.
    bool focusNextPrevChild(bool next) override;

  private:
    void refresh();
    void rebuildClassChips();
    void refreshDayRow();
    void refreshRows();
    void addRows(std::size_t count);
    // A few more rows when the reader is near the end of those made, or they do not fill the page.
    void addRowsInSight();
    std::optional<Mark> markOf(const std::string& studentId) const;

    AppState& app_;
    std::string classId_;
    LocalTime date_;
    QStackedWidget* pages_;
    QLabel* noClasses_;
    QScrollArea* scroll_;
    ClassChipRow* classChips_;
    QToolButton* previous_;
    QPushButton* dateButton_;
    QToolButton* next_;
    QPushButton* today_;
    struct CountItem {
        QWidget* dot;
        QLabel* text;
    };
    std::map<Mark, CountItem> counts_;
    QLabel* notMarked_;
    QPushButton* markRest_;
    QWidget* rowsBox_;
    QVBoxLayout* rowsLayout_;
    QLabel* noStudents_;
    QTimer* sightCheck_;
    // The class's students the rows are for, in roll order; rows are made for the first ones.
    std::vector<std::string> studentIds_;
    std::string rowsClassId_;
    AppStateSubscription subscription_;
};

// One student's row: roll, name and the four mark chips, on one line from 720 wide and the chips under the
// name below that.
class AttendanceRow : public QFrame {
    Q_OBJECT
  public:
    AttendanceRow(const Student& student, std::optional<Mark> mark, QWidget* parent = nullptr);
    const std::string& studentId() const { return studentId_; }
    QPushButton* chip(Mark mark) const { return chips_.at(mark); }
    void setWide(bool wide);
    bool isWide() const { return wide_; }
    // Shows the student's roll, name and mark again, as a change left them.
    void showStudent(const Student& student, std::optional<Mark> mark);

  signals:
    void markChosen(const QString& studentId, int mark);  // -1: the mark is cleared

  private:
    std::string studentId_;
    std::map<Mark, QPushButton*> chips_;
    QLabel* roll_;
    ElidedLabel* name_;
    QWidget* chipBox_;
    QGridLayout* grid_;
    bool wide_ = true;
};

}  // namespace tessaro
