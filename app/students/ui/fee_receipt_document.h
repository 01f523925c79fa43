#pragma once

#include <QWidget>
#include <cstdint>

#include "app/data/data_set.h"
#include "app/shell/ui/documents/document_preview.h"

namespace tessaro {

class AppState;
namespace engine {
class ChannelMessenger;
}

// The printed receipt of one fee payment, with the student's balance right after it.
class FeeReceiptDocument : public QWidget {
    Q_OBJECT
  public:
    FeeReceiptDocument(const DataSet& dataSet, const Student& student, const AccountEntry& entry,
                       std::int64_t balanceAfter, QWidget* parent = nullptr);
};

// The receipt as a printable document, saved as its receipt number (F-2024-0007.pdf). It keeps copies of the
// student and the entry, so it can be drawn again after the records changed.
PrintableDocument feeReceiptPrintable(const AppState& app, const Student& student, const AccountEntry& entry,
                                      std::int64_t balanceAfter);

// The receipt in the document preview; returns when the preview is closed.
void showFeeReceipt(QWidget* context, AppState& app, engine::ChannelMessenger& messenger,
                    const Student& student, const AccountEntry& entry, std::int64_t balanceAfter);

}  // namespace tessaro
