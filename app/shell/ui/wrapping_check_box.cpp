#include "app/shell/ui/wrapping_check_box.h"

#include <QFontMetrics>
#include <QStyleOptionButton>
#include <QStylePainter>
#include <algorithm>

namespace tessaro {

namespace {

constexpr int kTextFlags = Qt::TextWordWrap;

}  // namespace

WrappingCheckBox::WrappingCheckBox(const QString& text, QWidget* parent) : QCheckBox(text, parent) {
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
}

QSize WrappingCheckBox::indicatorSize() const {
    QStyleOptionButton option;
    initStyleOption(&option);
    return style()->subElementRect(QStyle::SE_CheckBoxIndicator, &option, this).size();
}

// The style places the indicator and the label's start; the label takes what is left of the row.
QRect WrappingCheckBox::labelRect(int width, int height) const {
    QStyleOptionButton option;
    initStyleOption(&option);
    option.rect = QRect(0, 0, width, height);
    return style()->subElementRect(QStyle::SE_CheckBoxContents, &option, this);
}

int WrappingCheckBox::labelWidth(int width) const {
    return std::max(1, labelRect(width, 100).width());
}

QSize WrappingCheckBox::sizeHint() const {
    // As wide as the text on one line, as QCheckBox is; a narrower row wraps it.
    return QCheckBox::sizeHint();
}

QSize WrappingCheckBox::minimumSizeHint() const {
    // A few words a line at the least; the height comes from heightForWidth.
    const QSize one = QCheckBox::sizeHint();
    const int spare = one.width() - labelWidth(one.width());
    return {spare + 8 * fontMetrics().averageCharWidth(), indicatorSize().height()};
}

int WrappingCheckBox::heightForWidth(int width) const {
    const int textHeight =
        fontMetrics().boundingRect(QRect(0, 0, labelWidth(width), 100000), kTextFlags, text()).height();
    return std::max(QCheckBox::sizeHint().height(), textHeight + 4);
}

void WrappingCheckBox::paintEvent(QPaintEvent*) {
    QStylePainter painter(this);
    QStyleOptionButton option;
    initStyleOption(&option);
    // The indicator, its focus ring and no label: the label is drawn wrapped below.
    option.text.clear();
    painter.drawControl(QStyle::CE_CheckBox, option);
    const QRect room = labelRect(width(), height());
    const Qt::Alignment align = QStyle::visualAlignment(layoutDirection(), Qt::AlignLeft | Qt::AlignVCenter);
    painter.setPen(
        palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::WindowText));
    painter.drawText(room, static_cast<int>(align) | kTextFlags, text());
}

bool WrappingCheckBox::hitButton(const QPoint& pos) const {
    return rect().contains(pos);
}

}  // namespace tessaro
