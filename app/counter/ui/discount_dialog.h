#pragma once

#include <QString>
#include <optional>

#include "app/data/counter_records.h"
#include "app/data/currency.h"

class QWidget;

namespace tessaro {

// A discount on the bill or on one line, as a percent from 0 to 100 or as an amount in `currency`. The
// chosen discount ("No discount" and a typed 0 give none), or nothing when the dialog was closed otherwise.
// Bad input shows an error message and keeps the dialog open.
std::optional<Discount> showDiscountDialog(QWidget* context, const Currency& currency,
                                           const Discount& current, const QString& title);

}  // namespace tessaro
