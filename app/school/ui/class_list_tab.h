#pragma once

#include <QList>
#include <cstddef>
#include <vector>

#include "app/school/classes.h"

#include "app/school/ui/card_list_tab.h"

namespace tessaro {

class ClassCardView;

// The Classes tab: "Add class" and one card per class in display order; a card opens its class's editor.
class ClassListTab : public CardListTab {
    Q_OBJECT
  public:
    explicit ClassListTab(AppState& app, QWidget* parent = nullptr);

    // The cards made so far: the first screenfuls at once, the rest a few at a time as the reader scrolls to
    // them.
    QList<ClassCardView*> cards() const;
    // Makes the cards still to come now.
    void finishCards();

  protected:
    void refresh() override;
    void resizeEvent(QResizeEvent* event) override;
    void forgetData() override;

  private:
    void fitCards();
    void openClass(const std::string& classId);
    // Makes the next `count` cards still to come.
    void addCards(std::size_t count);
    // Makes a few more when the reader is near the end of the cards made, or they do not fill the page.
    void addCardsInSight();

    // What every card shows, in order; those from made_ on are still to come.
    std::vector<ClassCard> pending_;
    std::size_t made_ = 0;
};

}  // namespace tessaro
