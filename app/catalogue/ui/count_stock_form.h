#pragma once

#include <QWidget>
#include <string>

#include "app/state/app_state.h"

namespace tessaro {

class OutlinedField;

// The body of the stock count of one item: the counted quantity, prefilled with the stock, and the reason.
class CountStockForm : public QWidget {
    Q_OBJECT
  public:
    CountStockForm(AppState& app, const Product& product, QWidget* parent = nullptr);

    OutlinedField* countedField() const { return counted_; }
    OutlinedField* reasonField() const { return reason_; }
    // Reads the count and records it; true when it was saved. Failures are shown as messages.
    bool save();

  protected:
    void showEvent(QShowEvent* event) override;

  private:
    AppState& app_;
    std::string productId_;
    OutlinedField* counted_;
    OutlinedField* reason_;
};

// Opens the stock count of an item and returns when it closes.
void showCountStock(QWidget* context, AppState& app, const Product& product);

}  // namespace tessaro
