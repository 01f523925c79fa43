#pragma once

#include <QList>
#include <QWidget>

#include "app/shell/ui/icons.h"
#include "app/shell/ui/pressable.h"

namespace tessaro {

// One destination of a navigation rail or bar: the icon in a pill that is tinted while the destination is
// selected, and the label under it, always shown.
class NavButton : public Pressable {
    Q_OBJECT
  public:
    NavButton(Icon icon, const QString& label, QWidget* parent = nullptr);

    QString label() const { return text(); }
    void setSelected(bool selected);
    bool isSelected() const { return selected_; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    Icon icon_;
    bool selected_ = false;
};

// The home shell's navigation: a rail down the side (vertical) or a bar along the bottom (horizontal). It
// only shows which destination is selected; choosing one is the shell's decision, through `activated`.
class NavigationBar : public QWidget {
    Q_OBJECT
  public:
    struct Destination {
        Icon icon;
        QString label;
    };

    NavigationBar(Qt::Orientation orientation, const QList<Destination>& destinations,
                  QWidget* parent = nullptr);

    int count() const { return static_cast<int>(buttons_.size()); }
    NavButton* button(int index) const { return buttons_.at(index); }
    void setLabel(int index, const QString& label);
    // Marks one destination selected; -1 marks none.
    void setSelected(int index);
    int selected() const { return selected_; }

  signals:
    void activated(int index);

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    Qt::Orientation orientation_;
    QList<NavButton*> buttons_;
    int selected_ = -1;
};

}  // namespace tessaro
