#pragma once

#include <QString>
#include <QWidget>
#include <optional>

#include "app/data/counter_records.h"
#include "app/data/currency.h"

class QLineEdit;

namespace tessaro {

class OutlinedField;
class SegmentedControl;

// The body of the discount window: percent or amount, and the field.
class DiscountForm : public QWidget {
    Q_OBJECT
  public:
    DiscountForm(const Currency& currency, const Discount& current, QWidget* parent = nullptr);

    QLineEdit* edit() const;
    // The discount to close with, or nothing (after saying why) when the text cannot be one.
    std::optional<Discount> read();

  private:
    void setMode(bool percent);

    const Currency& currency_;
    bool percentMode_ = true;
    SegmentedControl* modes_ = nullptr;
    OutlinedField* field_ = nullptr;
};

// A discount on the bill or on one line, as a percent from 0 to 100 or as an amount in `currency`. The
// chosen discount ("No discount" and a typed 0 give none), or nothing when the dialog was closed otherwise.
// Bad input shows an error message and keeps the dialog open.
std::optional<Discount> showDiscountDialog(QWidget* context, const Currency& currency,
                                           const Discount& current, const QString& title);

}  // namespace tessaro
