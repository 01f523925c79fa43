#pragma once

#include <QWidget>

#include "app/data/money_records.h"

namespace tessaro {

// The head of a printable document: the school's name, address and phone on the start side, the title and its
// subtitle (a number or a date) on the end side, and a heavy rule under them. Empty details leave no line.
class DocumentHeader : public QWidget {
  public:
    DocumentHeader(const Settings& settings, const QString& title, const QString& subtitle = {},
                   QWidget* parent = nullptr);
};

}  // namespace tessaro
