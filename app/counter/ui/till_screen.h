#pragma once

#include <QWidget>
#include <optional>
#include <string>

#include "app/state/app_state.h"

class QBoxLayout;
class QFrame;
class QLabel;
class QLineEdit;
class QListView;
class QPushButton;
class QScrollArea;
class QStackedWidget;

namespace tessaro {

class BillPanel;
class ProductGridModel;
class ProductTileDelegate;

namespace engine {
class ChannelMessenger;
}

// The Counter section: the item picker (a search field that also takes a scanner's code and Enter, the
// category chips and the grid of item tiles) and the open bill. From 900 wide the bill panel stands at the
// right; narrower, a bar at the bottom shows the bill's count and total and opens it as a page.
class TillScreen : public QWidget {
    Q_OBJECT
  public:
    static constexpr int kWideWidth = 900;

    TillScreen(AppState& app, engine::ChannelMessenger& messenger, QWidget* parent = nullptr);

    QLineEdit* searchField() const { return search_; }
    QListView* grid() const { return grid_; }
    ProductGridModel* gridModel() const { return model_; }
    BillPanel* billPanel() const { return panel_; }
    QPushButton* bottomBar() const { return bottomBar_; }
    QWidget* chipRow() const;
    QPushButton* addExamplesButton() const { return addExamples_; }
    // The title and line the grid area shows instead of tiles, or empty texts while it shows tiles.
    QString emptyTitle() const;
    QString emptyLine() const;
    bool isWide() const { return wide_; }
    // Enter in the search field: a code adds its item; a text that names one item adds it.
    void submitSearch();
    // Chooses a category chip ("All" is none); choosing the chosen one again clears it.
    void chooseCategory(const std::optional<std::string>& category);
    // Opens the narrow layout's "Bill" page.
    void openBillPage();

  protected:
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;

  private:
    void refreshGrid();
    void rebuildChips();
    void refreshBar();
    void applyLayout();
    void fitTiles();
    void focusSearchWhenWide();

    AppState& app_;
    engine::ChannelMessenger& messenger_;
    std::optional<std::string> category_;
    bool wide_ = true;
    QLineEdit* search_ = nullptr;
    QScrollArea* chipScroll_ = nullptr;
    QBoxLayout* chipRow_ = nullptr;
    QStackedWidget* gridStack_ = nullptr;
    QListView* grid_ = nullptr;
    ProductGridModel* model_ = nullptr;
    ProductTileDelegate* delegate_ = nullptr;
    QLabel* emptyTitle_ = nullptr;
    QLabel* emptyLine_ = nullptr;
    QPushButton* addExamples_ = nullptr;
    BillPanel* panel_ = nullptr;
    QFrame* panelFrame_ = nullptr;
    QPushButton* bottomBar_ = nullptr;
    QLabel* barCount_ = nullptr;
    QLabel* barTotal_ = nullptr;
    AppStateSubscription subscription_;
};

}  // namespace tessaro
