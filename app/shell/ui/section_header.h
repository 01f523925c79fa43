#pragma once

#include <QWidget>

namespace tessaro {

class ElidedLabel;

// A section's title in bold, filling the row, with an optional view at its end.
class SectionHeader : public QWidget {
    Q_OBJECT
  public:
    explicit SectionHeader(const QString& title, QWidget* trailing = nullptr, QWidget* parent = nullptr);
    QString title() const;
    void setTitle(const QString& title);

  private:
    ElidedLabel* title_;
};

}  // namespace tessaro
