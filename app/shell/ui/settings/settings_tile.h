#pragma once

#include "app/shell/ui/icons.h"
#include "app/shell/ui/pressable.h"

class QLabel;

namespace tessaro {

class ElidedLabel;

// A row of the settings list: the icon at the start, the title, the subtitle in up to 4 lines, and a
// chevron at the end when the row has an action (a row without one does not react to clicks).
class SettingsTile : public Pressable {
    Q_OBJECT
  public:
    SettingsTile(Icon icon, bool hasAction, QWidget* parent = nullptr);

    void setTexts(const QString& title, const QString& subtitle);
    QString title() const;
    QString subtitle() const;
    bool hasAction() const { return hasAction_; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;

  protected:
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;

  private:
    void placeChevron();

    bool hasAction_;
    QLabel* icon_;
    ElidedLabel* title_;
    ElidedLabel* subtitle_;
    QLabel* chevron_ = nullptr;
};

}  // namespace tessaro
