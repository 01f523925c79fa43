#pragma once

#include <QPushButton>
#include <QStringList>
#include <QWidget>
#include <vector>

namespace tessaro {

// A row of joined choices of which exactly one is chosen: a kind, a mode or a direction picked from two or
// three. The row is one stop in the Tab order (the chosen segment); the arrow keys move the choice in the
// direction they point, mirrored with the line in right to left, Home and End go to the first and the last.
class SegmentedControl : public QWidget {
    Q_OBJECT
  public:
    explicit SegmentedControl(const QStringList& labels, int current = 0, QWidget* parent = nullptr);

    int count() const { return static_cast<int>(segments_.size()); }
    int current() const { return current_; }
    // Chooses `index` without announcing it: the caller already knows.
    void setCurrent(int index);
    QPushButton* segment(int index) const { return segments_.at(static_cast<std::size_t>(index)); }
    void setSegmentText(int index, const QString& text);

  signals:
    // The user chose another segment (a click or a key), never for `setCurrent`.
    void chosen(int index);

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void changeEvent(QEvent* event) override;

  private:
    void choose(int index);
    // Which visual edge each segment has rounded, by the current direction.
    void markEdges();
    void equaliseWidths();

    std::vector<QPushButton*> segments_;
    int current_ = 0;
};

}  // namespace tessaro
