#pragma once

#include <QString>

class QWidget;

namespace tessaro {

// A row of a printed document: the label in the secondary colour filling the row, then the value (heavier
// when `bold`), 3 units of padding above and below.
QWidget* documentRow(const QString& label, const QString& value, bool bold = false);

}  // namespace tessaro
