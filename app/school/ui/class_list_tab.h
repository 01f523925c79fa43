#pragma once

#include <QList>

#include "app/school/ui/card_list_tab.h"

namespace tessaro {

class ClassCardView;

// The Classes tab: "Add class" and one card per class in display order; a card opens its class's editor.
class ClassListTab : public CardListTab {
    Q_OBJECT
  public:
    explicit ClassListTab(AppState& app, QWidget* parent = nullptr);

    // The cards made so far (CardListTab::showCards).
    QList<ClassCardView*> cards() const;

  protected:
    void refresh() override;
    void resizeEvent(QResizeEvent* event) override;

  private:
    int cardWidth() const;
    void fitCards();
    void openClass(const std::string& classId);
};

}  // namespace tessaro
