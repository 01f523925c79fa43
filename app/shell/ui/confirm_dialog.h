#pragma once

#include "app/shell/ui/modal_overlay.h"

class QPushButton;

namespace tessaro {

// A question with "Cancel" and a confirming button; the confirming button is in the danger colour for
// destructive actions. Dismissing it counts as "Cancel".
class ConfirmDialog : public ModalOverlay {
    Q_OBJECT
  public:
    ConfirmDialog(QWidget* context, const QString& title, const QString& message, const QString& confirmLabel,
                  bool destructive);

    QPushButton* confirmButton() const { return confirm_; }
    QPushButton* cancelButton() const { return cancel_; }

  private:
    QPushButton* confirm_;
    QPushButton* cancel_;
};

// Asks and waits: true when the user confirmed, false otherwise.
bool confirm(QWidget* context, const QString& title, const QString& message, const QString& confirmLabel,
             bool destructive = false);

}  // namespace tessaro
