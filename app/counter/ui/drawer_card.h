#pragma once

#include <QFrame>
#include <functional>

#include "app/state/app_state.h"

class QBoxLayout;
class QLabel;
class QPushButton;

namespace tessaro {

class IconTile;

// The cash drawer at the top of the reports: closed, or open since when with the cash it should hold and the
// sales of the shift, with the buttons that open the three shift dialogs. After each dialog, whatever its
// outcome, `onChanged` runs so that the screen around it can rebuild. In a card too narrow for one row the
// buttons go below the texts.
class DrawerCard : public QFrame {
    Q_OBJECT
  public:
    DrawerCard(AppState& app, std::function<void()> onChanged, QWidget* parent = nullptr);

    // Reads the drawer again (the expected cash runs up to now).
    void refresh();
    void openShift();
    void payInOut();
    void closeShift();

    QString title() const;
    QString subtitle() const;
    bool buttonsBelow() const;

  protected:
    void resizeEvent(QResizeEvent* event) override;

  private:
    void placeButtons(int width);

    AppState& app_;
    std::function<void()> onChanged_;
    IconTile* openTile_;
    IconTile* closedTile_;
    QLabel* title_;
    QLabel* subtitle_;
    QPushButton* open_;
    QPushButton* move_;
    QPushButton* close_;
    QBoxLayout* row_;
    QBoxLayout* buttons_;
    AppStateSubscription subscription_;
};

}  // namespace tessaro
