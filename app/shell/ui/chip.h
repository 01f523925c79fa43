#pragma once

#include <QPushButton>

namespace tessaro {

// A compact choice that can be on or off, for filters and choices laid out in a flow.
class Chip : public QPushButton {
    Q_OBJECT
  public:
    explicit Chip(const QString& text, bool checked = false, QWidget* parent = nullptr);
};

}  // namespace tessaro
