#pragma once

#include <QList>
#include <optional>

#include "app/shell/ui/icons.h"
#include "app/shell/ui/modal_overlay.h"
#include "app/shell/ui/pressable.h"

namespace tessaro {

// One row of the "More" sheet: the icon and the label, tinted while it is the current section.
class SheetRow : public Pressable {
    Q_OBJECT
  public:
    SheetRow(Icon icon, const QString& label, bool selected, QWidget* parent = nullptr);
    bool isSelected() const { return selected_; }
    QSize sizeHint() const override;

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    Icon icon_;
    bool selected_;
};

// The bottom sheet of the narrow home shell that lists the sections the bottom bar has no room for. It closes
// with the index of the row chosen, or with none when dismissed (Escape, a click on the scrim).
class MoreSheet : public ModalOverlay {
    Q_OBJECT
  public:
    // Rows for the sections from `first` to the last one, `current` marked.
    MoreSheet(QWidget* context, int first, int current);

    QList<SheetRow*> rows() const { return rows_; }
    // The section index of `row`.
    int sectionOf(int row) const { return first_ + row; }
    const std::optional<int>& chosen() const { return chosen_; }

  protected:
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

  private:
    void placeSheet();

    QWidget* sheet_;
    QList<SheetRow*> rows_;
    int first_;
    std::optional<int> chosen_;
};

// Opens the sheet and waits for it: the section chosen, or nothing.
std::optional<int> showMoreSheet(QWidget* context, int first, int current);

}  // namespace tessaro
