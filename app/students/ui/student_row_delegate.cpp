#include "app/students/ui/student_row_delegate.h"

#include "app/shell/ui/list_rows.h"

#include <QAbstractItemView>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QStyle>

#include "app/shell/ui/app_colors.h"
#include "app/shell/ui/elided_label.h"
#include "app/shell/ui/fonts.h"
#include "app/shell/ui/icons.h"
#include "app/shell/ui/status_pill.h"
#include "app/shell/ui/theme.h"
#include "app/shell/ui/tone.h"
#include "app/shell/ui/ui_text.h"
#include "app/students/ui/student_list_model.h"

namespace tessaro {

namespace {

constexpr int kGap = 6;  // between the cards
constexpr int kPad = 14;
constexpr int kAvatar = 40;
constexpr int kMore = 36;

// A rectangle given as if the row read left to right, placed for the row's real direction.
QRect placed(const QStyleOptionViewItem& option, const QRect& logical) {
    return QStyle::visualRect(option.direction, option.rect, logical);
}

}  // namespace

QRect StudentRowDelegate::moreButtonRect(const QStyleOptionViewItem& option) {
    const QRect card = option.rect.adjusted(0, kGap / 2, 0, -kGap / 2);
    const QRect logical(card.right() - kPad / 2 - kMore, card.center().y() - kMore / 2, kMore, kMore);
    return placed(option, logical);
}

QRect StudentRowDelegate::moreArea(const QStyleOptionViewItem& option) const {
    return showsMore_ ? moreButtonRect(option) : QRect();
}

QString StudentRowDelegate::nameLine(const QString& name) {
    return QChar(0x2068) + name + QChar(0x2069);
}

QSize StudentRowDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex&) const {
    return {listRowWidth(option), kRowHeight};
}

void StudentRowDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                               const QModelIndex& index) const {
    const QWidget* view = option.widget;
    const Theme& theme = currentTheme(view);
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);

    const QRect card = option.rect.adjusted(0, kGap / 2, 0, -kGap / 2);
    const bool hovered = option.state.testFlag(QStyle::State_MouseOver);
    painter->setPen(QPen(theme.scheme.outlineVariant, 1));
    painter->setBrush(hovered ? lerpColor(theme.scheme.surface, theme.scheme.primaryContainer, 0.35)
                              : theme.scheme.surface);
    painter->drawRoundedRect(QRectF(card).adjusted(0.5, 0.5, -0.5, -0.5), 12, 12);
    if (option.state.testFlag(QStyle::State_HasFocus)) {
        painter->setPen(QPen(theme.scheme.primary, 2));
        painter->setBrush(Qt::NoBrush);
        painter->drawRoundedRect(QRectF(card).adjusted(1, 1, -1, -1), 12, 12);
    }

    // Avatar.
    const QRect avatar =
        placed(option, QRect(card.left() + kPad, card.center().y() - kAvatar / 2, kAvatar, kAvatar));
    painter->setPen(Qt::NoPen);
    painter->setBrush(theme.scheme.primaryContainer);
    painter->drawEllipse(avatar);
    painter->setPen(theme.scheme.onPrimaryContainer);
    painter->setFont(textFont(TextStyle::TitleMedium, 700));
    painter->drawText(avatar, Qt::AlignCenter, index.data(StudentListModel::InitialRole).toString());

    // Trailing: the "More" button and, before it, the pill.
    int textEnd = card.right() - kPad;
    if (showsMore_) {
        painter->setFont(iconFont(22));
        painter->setPen(theme.scheme.onSurfaceVariant);
        painter->drawText(moreButtonRect(option), Qt::AlignCenter, iconText(Icon::MoreHoriz));
        textEnd = card.right() - kPad / 2 - kMore - 8;
    }
    const QString pillText = index.data(StudentListModel::PillRole).toString();
    if (!pillText.isEmpty()) {
        const bool owes = index.data(StudentListModel::OwesRole).toBool();
        StatusPill pill(pillText, owes ? Tone(ToneRole::Warning) : Tone(ToneRole::Success));
        pill.resize(pill.sizeHint());
        const QRect logical(textEnd - pill.width(), card.center().y() - pill.height() / 2, pill.width(),
                            pill.height());
        const QRect at = placed(option, logical);
        painter->drawPixmap(at.topLeft(), pill.grab());
        textEnd = logical.left() - 8;
    }

    // Name and subtitle.
    const int textStart = card.left() + kPad + kAvatar + 12;
    const int width = std::max(0, textEnd - textStart);
    const QString name = index.data(Qt::DisplayRole).toString();
    const QFont nameFont = textFont(TextStyle::BodyMedium, 600);
    const QFontMetrics nameMetrics(nameFont);
    ElidedLabel subtitleLabel(index.data(StudentListModel::SubtitleRole).toString(), 2);
    subtitleLabel.setFont(textFont(TextStyle::BodySmall));
    const QString subtitle = subtitleLabel.shownText(width);
    const QFontMetrics subMetrics(subtitleLabel.font());
    const int subLines = subtitle.isEmpty() ? 0 : static_cast<int>(subtitle.count(QLatin1Char('\n'))) + 1;
    const int blockHeight = nameMetrics.height() + 2 + subLines * subMetrics.lineSpacing();
    int y = card.center().y() - blockHeight / 2;
    // Both lines run in the interface's direction: the name inside its isolate reads in its own (an Arabic
    // name in an English list, a Latin one ending in a quote in an Arabic list), and the subtitle's parts
    // are isolated where they are composed.
    const Qt::Alignment align = QStyle::visualAlignment(option.direction, Qt::AlignLeft | Qt::AlignVCenter);
    painter->setLayoutDirection(lineDirection(view));

    painter->setFont(nameFont);
    painter->setPen(theme.scheme.onSurface);
    const QRect nameRect = placed(option, QRect(textStart, y, width, nameMetrics.height()));
    painter->drawText(nameRect, align | Qt::TextSingleLine,
                      nameLine(nameMetrics.elidedText(name, Qt::ElideRight, width)));
    y += nameMetrics.height() + 2;
    painter->setFont(subtitleLabel.font());
    painter->setPen(theme.scheme.onSurfaceVariant);
    for (const QString& line : subtitle.split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
        painter->drawText(placed(option, QRect(textStart, y, width, subMetrics.lineSpacing())),
                          align | Qt::TextSingleLine, line);
        y += subMetrics.lineSpacing();
    }
    painter->restore();
}

bool StudentRowDelegate::editorEvent(QEvent* event, QAbstractItemModel* model,
                                     const QStyleOptionViewItem& option, const QModelIndex& index) {
    if (event->type() == QEvent::MouseButtonRelease) {
        auto* mouse = static_cast<QMouseEvent*>(event);
        if (mouse->button() == Qt::LeftButton) {
            if (moreArea(option).contains(mouse->position().toPoint())) {
                const QWidget* view = option.widget;
                const QPoint global = view != nullptr ? view->mapToGlobal(moreButtonRect(option).bottomLeft())
                                                      : mouse->globalPosition().toPoint();
                emit moreClicked(index, global);
            } else {
                emit rowClicked(index);
            }
            return true;
        }
    }
    return QStyledItemDelegate::editorEvent(event, model, option, index);
}

}  // namespace tessaro
