#pragma once

#include <QWidget>
#include <string>

#include "app/state/app_state.h"

class QHBoxLayout;
class QLabel;
class QPushButton;
class QScrollArea;
class QStackedWidget;
class QVBoxLayout;

namespace tessaro {

class ClassChipRow;

namespace engine {
class ChannelMessenger;
}

// The Exams section: per class, its exams as cards with how far marking has got, the class average and how
// many passed; the exam editor and the marks grid open from here. The messenger carries report cards' print
// jobs.
class ExamsScreen : public QWidget {
    Q_OBJECT
  public:
    ExamsScreen(AppState& app, engine::ChannelMessenger& messenger, QWidget* parent = nullptr);

    const std::string& classId() const { return classId_; }
    void chooseClass(const std::string& classId);
    void newExam();
    void editExam(const std::string& examId);
    void openMarks(const std::string& examId);
    QPushButton* newExamButton() const { return newExam_; }
    QWidget* cardArea() const { return cards_; }

  private:
    void refresh();
    void rebuildClassChips();
    void refreshCards();

    AppState& app_;
    engine::ChannelMessenger& messenger_;
    std::string classId_;
    QStackedWidget* pages_;
    QLabel* noClasses_;
    QWidget* page_;
    QPushButton* newExam_;
    ClassChipRow* classChips_;
    QWidget* cards_;
    QVBoxLayout* cardsLayout_;
    QScrollArea* scroll_;
    AppStateSubscription subscription_;
};

}  // namespace tessaro
