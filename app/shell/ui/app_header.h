#pragma once

#include <QWidget>
#include <functional>

#include "app/shell/ui/icons.h"

class QHBoxLayout;

namespace tessaro {

class ElidedLabel;
class IconTile;

// Makes a view that every header shows among its actions (the update badge); the application's entry sets it
// once, before the first header is built.
using HeaderActionFactory = std::function<QWidget*(QWidget* parent)>;
void setHeaderActionFactory(HeaderActionFactory factory);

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
