#pragma once

#include <QString>

#include "app/shell/ui/modal_overlay.h"

namespace tessaro {

// The busy state of a long action: a card with a progress indicator and what is being done, over the whole
// window, which keeps painting and answering meanwhile. Nothing under it can be reached, and neither Escape
// nor closing it ends it: only finish() does, once the action is done.
class BusyOverlay : public ModalOverlay {
    Q_OBJECT
  public:
    BusyOverlay(QWidget* context, const QString& text);
    // Closes the layer and lets it go.
    void finish();

  public slots:
    void reject() override;

  private:
    bool finished_ = false;
};

}  // namespace tessaro
