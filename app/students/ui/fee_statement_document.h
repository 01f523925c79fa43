#pragma once

#include <QWidget>

#include "app/data/data_set.h"
#include "app/data/local_time.h"
#include "app/shell/ui/documents/document_preview.h"

namespace tessaro {

class AppState;
namespace engine {
class ChannelMessenger;
}

// The printed account of one student: the newest lines of the statement, oldest first, with the running
// balance and the balance now.
class FeeStatementDocument : public QWidget {
    Q_OBJECT
  public:
    FeeStatementDocument(const DataSet& dataSet, const Student& student, const LocalTime& today,
                         QWidget* parent = nullptr);

  private:
    QWidget* buildTable(const DataSet& dataSet, const Student& student);
};

// The statement as a printable document on A4, named by the student's number (else name) and "Fee statement".
PrintableDocument feeStatementPrintable(AppState& app, const Student& student);

// The statement in the document preview; returns when the preview is closed.
void showFeeStatement(QWidget* context, AppState& app, engine::ChannelMessenger& messenger,
                      const Student& student);

}  // namespace tessaro
