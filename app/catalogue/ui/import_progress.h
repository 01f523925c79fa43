#pragma once

#include <QTimer>
#include <atomic>
#include <cstddef>

#include "app/shell/ui/modal_overlay.h"

class QLabel;

namespace tessaro {

// The busy state of an item-list import: a card over the window with a turning indicator, "Importing items…"
// and the rows read so far, which the reading thread counts and the card shows a few times a second. It
// cannot be closed by hand; the import closes it when its work is handed back.
class ImportProgress : public ModalOverlay {
    Q_OBJECT
  public:
    ImportProgress(QWidget* context, const std::atomic<std::size_t>& rowsRead);

    // The rows text shown now.
    QString rowsText() const;

  public slots:
    void reject() override {}

  private:
    void showRows();

    const std::atomic<std::size_t>& rowsRead_;
    QLabel* rows_;
    QTimer timer_;
};

}  // namespace tessaro
