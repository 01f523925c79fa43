#include "app/shell/ui/segmented_control.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QStyle>
#include <algorithm>

namespace tessaro {

SegmentedControl::SegmentedControl(const QStringList& labels, int current, QWidget* parent)
    : QWidget(parent) {
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    for (int i = 0; i < labels.size(); ++i) {
        auto* button = new QPushButton(labels.at(i), this);
        button->setProperty("segment", true);
        button->setCheckable(true);
        // Enter in a form's field must not choose a segment that once had the focus.
        button->setAutoDefault(false);
        button->setCursor(Qt::PointingHandCursor);
        button->installEventFilter(this);
        connect(button, &QPushButton::clicked, this, [this, i] { choose(i); });
        row->addWidget(button, 1);
        segments_.push_back(button);
    }
    setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Fixed);
    current_ = std::clamp(current, 0, std::max(0, count() - 1));
    setCurrent(current_);
    markEdges();
    equaliseWidths();
}

void SegmentedControl::setCurrent(int index) {
    if (index < 0 || index >= count()) return;
    current_ = index;
    for (int i = 0; i < count(); ++i) {
        QPushButton* button = segments_[static_cast<std::size_t>(i)];
        button->setChecked(i == index);
        // One Tab stop for the whole row, on the chosen segment; the arrows move within it.
        button->setFocusPolicy(i == index ? Qt::StrongFocus : Qt::ClickFocus);
    }
}

void SegmentedControl::setSegmentText(int index, const QString& text) {
    if (index < 0 || index >= count() || segment(index)->text() == text) return;
    segment(index)->setText(text);
    equaliseWidths();
}

void SegmentedControl::choose(int index) {
    const bool hadFocus =
        std::any_of(segments_.begin(), segments_.end(), [](const QPushButton* b) { return b->hasFocus(); });
    const bool changed = index != current_;
    setCurrent(index);
    if (hadFocus) segment(index)->setFocus(Qt::OtherFocusReason);
    if (changed) emit chosen(index);
}

bool SegmentedControl::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::KeyPress) return QWidget::eventFilter(watched, event);
    const auto* key = static_cast<QKeyEvent*>(event);
    if (key->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))
        return QWidget::eventFilter(watched, event);
    // The arrows point on the screen: in right to left the next segment lies to the left.
    const int forward = layoutDirection() == Qt::RightToLeft ? -1 : 1;
    int target = -1;
    switch (key->key()) {
        case Qt::Key_Right:
            target = current_ + forward;
            break;
        case Qt::Key_Left:
            target = current_ - forward;
            break;
        case Qt::Key_Down:
            target = current_ + 1;
            break;
        case Qt::Key_Up:
            target = current_ - 1;
            break;
        case Qt::Key_Home:
            target = 0;
            break;
        case Qt::Key_End:
            target = count() - 1;
            break;
        default:
            return QWidget::eventFilter(watched, event);
    }
    if (target >= 0 && target < count()) choose(target);
    // At either end the key stops here rather than wandering to a neighbouring widget.
    return true;
}

void SegmentedControl::changeEvent(QEvent* event) {
    if (event->type() == QEvent::LayoutDirectionChange) markEdges();
    if (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange) equaliseWidths();
    QWidget::changeEvent(event);
}

void SegmentedControl::markEdges() {
    const bool rtl = layoutDirection() == Qt::RightToLeft;
    for (int i = 0; i < count(); ++i) {
        const bool first = i == 0;
        const bool last = i == count() - 1;
        const char* edge = first && last ? "both"
                           : first       ? (rtl ? "right" : "left")
                           : last        ? (rtl ? "left" : "right")
                                         : "none";
        QPushButton* button = segment(i);
        // A segment draws its line towards its visual left neighbour only, so that no line is doubled.
        const bool leftmost = rtl ? last : first;
        button->setProperty("edge", QString::fromLatin1(edge));
        button->setProperty("joined", !leftmost);
        button->style()->unpolish(button);
        button->style()->polish(button);
    }
}

// Equal segments read as one control: each is as wide as the widest label needs.
void SegmentedControl::equaliseWidths() {
    int widest = 0;
    for (QPushButton* button : segments_) {
        button->setMinimumWidth(0);
        widest = std::max(widest, button->sizeHint().width());
    }
    for (QPushButton* button : segments_) button->setMinimumWidth(widest);
}

}  // namespace tessaro
