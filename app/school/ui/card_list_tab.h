#pragma once

#include <QWidget>

#include "app/shell/app_state.h"

class QLabel;
class QLayout;
class QPushButton;
class QScrollArea;
class QVBoxLayout;

namespace tessaro {

// The frame of the Classes and Teachers tabs: one scrolling column with 16 of padding holding a section header
// with its add button, an optional note, and either the centred empty text or the cards, which are made anew
// from the data whenever the app state notifies (the scroll position stays).
class CardListTab : public QWidget {
    Q_OBJECT
public:
    CardListTab(AppState& app, const QString& title, QPushButton* addButton, const QString& note,
                QWidget* parent = nullptr);

    QPushButton* addButton() const { return add_; }
    QLabel* emptyLabel() const { return empty_; }
    QScrollArea* scrollArea() const { return scroll_; }

protected:
    AppState& app() { return app_; }
    // The widget the cards go into; the subclass gives it its layout once.
    QWidget* cardArea() const { return cards_; }
    // Removes every card and shows either the cards the subclass then adds or the empty text.
    void clearCards();
    void showEmpty(const QString& text);
    // Fills the cards from the data; called at once by the subclass and on every notification.
    virtual void refresh() = 0;

private:
    AppState& app_;
    QPushButton* add_;
    QLabel* empty_;
    QWidget* cards_;
    QScrollArea* scroll_;
    AppStateSubscription subscription_;
};

}  // namespace tessaro
