#pragma once

#include "app/data/currency.h"
#include "app/shell/ui/outlined_field.h"

namespace tessaro {

// A field for an amount of money: the currency's symbol stands as fixed text before the input ("$ 12") or,
// when the currency writes it after the amount, after it. It does not read the amount: callers read
// text() with parseMoney.
class MoneyField : public OutlinedField {
    Q_OBJECT
  public:
    MoneyField(const Currency& currency, const QString& label, QWidget* parent = nullptr);

    void setCurrency(const Currency& currency);
    // Takes the keyboard focus as soon as the field shows.
    void setAutofocus(bool autofocus) { autofocus_ = autofocus; }

  signals:
    // On every change of the text.
    void changed(const QString& text);
    // When Enter is pressed.
    void submitted(const QString& text);

  protected:
    void showEvent(QShowEvent* event) override;

  private:
    bool autofocus_ = false;
};

}  // namespace tessaro
