#pragma once

#include <QFrame>

namespace tessaro {

class SectionHeader;

// A card holding a section header with the title and, under it, the child view stretched to the card's width.
class SectionCard : public QFrame {
    Q_OBJECT
  public:
    SectionCard(const QString& title, QWidget* child, QWidget* parent = nullptr);
    SectionHeader* header() const { return header_; }
    QWidget* child() const { return child_; }

  private:
    SectionHeader* header_;
    QWidget* child_;
};

// Marks a frame as a card of the style sheet: surface colour, thin outline, rounded corners.
void makeCard(QFrame& frame);

}  // namespace tessaro
