#pragma once

#include <QWidget>

#include "app/shell/ui/icons.h"

class QHBoxLayout;

namespace tessaro {

class ElidedLabel;
class IconTile;

// The header bar of the home shell and the loading page: the brand box with the icon, the title (a product
// name, not translated) cut with an ellipsis, and room for actions at the end.
class AppHeader : public QWidget {
    Q_OBJECT
  public:
    AppHeader(const QString& title, Icon icon, QWidget* parent = nullptr);

    QString title() const;
    // Adds a view (the update badge) among the actions, before the closing gap.
    void addAction(QWidget* action);

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    ElidedLabel* title_;
    QHBoxLayout* actions_;
};

}  // namespace tessaro
