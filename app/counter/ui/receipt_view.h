#pragma once

#include <QByteArray>
#include <QFrame>
#include <QWidget>

#include "app/counter/receipt.h"

namespace tessaro {

namespace engine {
class ChannelMessenger;
}

// The receipt of a sale or refund as it is printed: its rows in fixed dark colours on white, whatever the
// theme, in the direction of the layout it is shown in, as wide as the PDF draws it for the roll.
class ReceiptView : public QWidget {
    Q_OBJECT
  public:
    explicit ReceiptView(const ReceiptModel& model, QWidget* parent = nullptr);

    bool hasHeightForWidth() const override;
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
};

// The receipt on screen: a white paper card 340 wide with a thin border and a soft shadow around the view.
class ReceiptPaper : public QFrame {
    Q_OBJECT
  public:
    explicit ReceiptPaper(const ReceiptModel& model, QWidget* parent = nullptr);
};

// The width of the receipt's view in its PDF for a roll `rollWidthMm` wide (the paper on screen draws it as
// wide, so that both break lines alike).
int receiptViewWidth(int rollWidthMm);

// The one-page PDF of the receipt: the view with 8 units around it drawn 230 wide for 58 mm rolls and 310
// for the others, on a page as wide as the roll and as high as the picture needs. `context` gives the
// direction and the font.
QByteArray receiptPdfBytes(const QWidget* context, const ReceiptModel& model);

// Saves the receipt's PDF through the save-file dialog as "<number>.pdf"; true when saved. Throws what the
// rendering or the write throws (callers run it through runAction).
bool saveReceiptPdf(QWidget* context, const ReceiptModel& model);

// Prints the receipt on the roll of the settings under the job name "<number>.pdf"; true when printed.
bool printReceipt(QWidget* context, engine::ChannelMessenger& messenger, const ReceiptModel& model);

}  // namespace tessaro
