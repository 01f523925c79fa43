#pragma once

#include "app/shell/ui/modal_overlay.h"

class QPushButton;

namespace tessaro {

struct ConfirmOptions {
    // The declining button's text; "Cancel" when empty.
    QString cancelLabel;
    // When not empty, a third button first in the row that dismisses the question as Escape does (for a
    // question whose declining answer is a choice of its own, such as "Discard").
    QString dismissLabel;
    // The confirming button in the danger colour.
    bool destructive = false;
    // Enter and the first focus go to the confirming button instead of the declining one; only for a
    // question whose confirming answer loses nothing ("Try again").
    bool confirmIsSafe = false;
};

// A question with "Cancel" and a confirming button; the confirming button is in the danger colour for
// destructive actions. Dismissing it counts as "Cancel". Enter answers with the safe choice, the declining
// button, unless the options say the confirming one is safe.
class ConfirmDialog : public ModalOverlay {
    Q_OBJECT
  public:
    enum class Answer { confirmed, declined, dismissed };

    ConfirmDialog(QWidget* context, const QString& title, const QString& message, const QString& confirmLabel,
                  bool destructive);
    ConfirmDialog(QWidget* context, const QString& title, const QString& message, const QString& confirmLabel,
                  const ConfirmOptions& options);

    QPushButton* confirmButton() const { return confirm_; }
    QPushButton* cancelButton() const { return cancel_; }
    // Which button closed it; dismissed after Escape.
    Answer answer() const { return answer_; }

  protected:
    void showEvent(QShowEvent* event) override;

  private:
    QPushButton* confirm_;
    QPushButton* cancel_;
    QPushButton* safe_;
    Answer answer_ = Answer::dismissed;
};

// Asks and waits; tells a declining click from a dismissal.
ConfirmDialog::Answer ask(QWidget* context, const QString& title, const QString& message,
                          const QString& confirmLabel, const ConfirmOptions& options);

// Asks and waits: true when the user confirmed, false otherwise.
bool confirm(QWidget* context, const QString& title, const QString& message, const QString& confirmLabel,
             bool destructive = false);

}  // namespace tessaro
