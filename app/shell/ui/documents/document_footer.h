#pragma once

#include <QWidget>

#include "app/data/money_records.h"

namespace tessaro {

// The foot of a printable document: a note on the start side, a signature line with its label ("Signature"
// when none is given) on the end side, and the school's receipt message centred under them when it has one.
class DocumentFooter : public QWidget {
  public:
    DocumentFooter(const Settings& settings, const QString& leftText = {}, const QString& signatureLabel = {},
                   QWidget* parent = nullptr);
};

}  // namespace tessaro
