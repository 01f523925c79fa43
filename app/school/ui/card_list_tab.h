#pragma once

#include <QWidget>
#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

#include "app/shell/ui/icons.h"
#include "app/state/app_state.h"

class QLabel;
class QLayout;
class QPushButton;
class QScrollArea;
class QTimer;
class QVBoxLayout;

namespace tessaro {
class SectionHeader;
}

namespace tessaro {

// The frame of the Classes and Teachers tabs: one scrolling column with 16 of padding holding a section
// header with its add button, an optional note, and either the centred empty text or the cards, which are
// made anew from the data whenever the app state notifies (the scroll position stays). Its own texts follow a
// change of the interface language.
class CardListTab : public QWidget {
    Q_OBJECT
  public:
    // Cards made at once, enough for a tall window; then two lines more at a time, a few milliseconds.
    static constexpr std::size_t kCardsAtOnce = 18;
    static constexpr std::size_t kCardsPerStep = 6;
    // The English texts of the frame; an empty note shows none.
    struct Texts {
        std::string_view title;
        std::string_view addLabel;
        Icon addIcon;
        std::string_view note;
    };

    CardListTab(AppState& app, const Texts& texts, QWidget* parent = nullptr);

    QPushButton* addButton() const { return add_; }
    QLabel* emptyLabel() const { return empty_; }
    QScrollArea* scrollArea() const { return scroll_; }
    // Makes the cards still to come now.
    void finishCards();

  protected:
    AppState& app() { return app_; }
    // The widget the cards go into; the subclass gives it its layout once.
    QWidget* cardArea() const { return cards_; }
    // Removes every card and shows either the cards the subclass then adds or the empty text.
    void clearCards();
    void showEmpty(const QString& text);
    // Fills the cards from the data; called at once by the subclass and on every notification.
    virtual void refresh() = 0;
    // Shows `count` cards, the card at `index` made by `make` (with cardArea() as its parent): those in sight
    // now (as many as the reader had come to before, at least a few screenfuls), the rest as the reader
    // scrolls near them, so that a school's dozens of cards do not hold up opening the tab. `make` may point
    // into the data: it goes with the next change.
    using CardMaker = std::function<QWidget*(std::size_t index)>;
    void showCards(std::size_t count, CardMaker make);
    // A tab of many cards waits, while hidden, until it is shown to make them anew: a change elsewhere then
    // builds nothing nobody sees.
    void setRefreshOnlyWhenShown(bool onlyWhenShown) { refreshOnlyWhenShown_ = onlyWhenShown; }
    void showEvent(QShowEvent* event) override;

  private:
    void changed();
    void retranslate();
    void addCards(std::size_t count);
    // A few more cards when the reader is near the end of those made, or they do not fill the page.
    void addCardsInSight();

    AppState& app_;
    Texts texts_;
    std::string language_;
    QVBoxLayout* column_;
    SectionHeader* header_ = nullptr;
    QLabel* note_ = nullptr;
    QPushButton* add_;
    QLabel* empty_;
    QWidget* cards_;
    QScrollArea* scroll_;
    QTimer* sightCheck_;
    bool refreshOnlyWhenShown_ = false;
    bool stale_ = false;
    CardMaker make_;
    std::size_t count_ = 0;
    std::size_t made_ = 0;
    // Cards made before the last clearCards: as many are made again at once.
    std::size_t madeBefore_ = 0;
    AppStateSubscription subscription_;
};

}  // namespace tessaro
