/*
 * Shows a modal sheet of navigation rows on the window's bottom edge and returns the section
 * picked. showMoreSheet runs the sheet in a nested event loop; a row's click stores its section
 * index and accepts, while a press outside the sheet rejects and leaves the choice empty. The veil
 * and the following of the window come from ModalOverlay, but the sheet is placed here, after the
 * base has handled each show or resize.
 */
#include "app/shell/ui/more_sheet.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QStyle>
#include <QVBoxLayout>
#include <algorithm>

#include "app/shell/ui/app_colors.h"
#include "app/shell/ui/fonts.h"
#include "app/shell/ui/nav_sections.h"
#include "app/shell/ui/theme.h"

namespace tessaro {

namespace {

constexpr int kRowHeight = 56;
constexpr int kSheetMaxWidth = 640;
constexpr int kCornerRadius = 28;

// The sheet's surface: rounded at the top, standing on the window's bottom edge.
class SheetSurface : public QWidget {
  public:
    using QWidget::QWidget;

  protected:
    void paintEvent(QPaintEvent*) override {
        const ColorScheme& scheme = currentTheme(this).scheme;
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        QPainterPath path;
        // The path reaches 28 pixels below the widget, so its lower rounded corners are clipped
        // away and the sheet meets the window's edge with square corners.
        path.addRoundedRect(QRectF(rect()).adjusted(0, 0, 0, kCornerRadius), kCornerRadius, kCornerRadius);
        painter.fillPath(path, scheme.surfaceContainer);
        // The drag handle that marks a bottom sheet.
        const QRectF handle(width() / 2.0 - 16, 10, 32, 4);
        painter.setPen(Qt::NoPen);
        painter.setBrush(withOpacity(scheme.onSurfaceVariant, 0.4));
        painter.drawRoundedRect(handle, 2, 2);
    }
};

}  // namespace

SheetRow::SheetRow(Icon icon, const QString& label, bool selected, QWidget* parent)
    : Pressable(label, parent), icon_(icon), selected_(selected) {
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

QSize SheetRow::sizeHint() const {
    const QFontMetrics metrics(textFont(TextStyle::BodyMedium, 600));
    return {56 + metrics.horizontalAdvance(text()) + 24, kRowHeight};
}

void SheetRow::paintEvent(QPaintEvent*) {
    const ColorScheme& scheme = currentTheme(this).scheme;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF back = QRectF(rect()).adjusted(12, 2, -12, -2);
    QPainterPath path;
    path.addRoundedRect(back, back.height() / 2, back.height() / 2);
    if (selected_) painter.fillPath(path, scheme.secondaryContainer);
    paintStateLayer(painter, path);

    const QColor ink = selected_ ? scheme.onSecondaryContainer : scheme.onSurfaceVariant;
    // Rectangles are given for left to right and mirrored by visualRect: in a row 400 wide the
    // icon starts at 28, or at 348 from right to left.
    const QRect iconRect = QStyle::visualRect(layoutDirection(), rect(), QRect(28, 0, 24, height()));
    painter.setPen(ink);
    painter.setFont(iconFont(24));
    painter.drawText(iconRect, Qt::AlignCenter, iconText(icon_));

    const QRect textRect =
        QStyle::visualRect(layoutDirection(), rect(), QRect(68, 0, width() - 68 - 28, height()));
    const QFont font = textFont(TextStyle::BodyMedium, selected_ ? 700 : 500);
    painter.setFont(font);
    painter.setPen(selected_ ? scheme.onSecondaryContainer : scheme.onSurface);
    // The painter follows the row's direction: the leading edge is the right one in a right-to-left layout.
    painter.drawText(textRect, Qt::AlignVCenter | Qt::AlignLeading,
                     QFontMetrics(font).elidedText(text(), Qt::ElideRight, textRect.width()));
}

MoreSheet::MoreSheet(QWidget* context, int first, int current)
    : ModalOverlay(context, Mode::Dialog), sheet_(new SheetSurface(this)), first_(first) {
    setObjectName(QStringLiteral("MoreSheet"));
    auto* column = new QVBoxLayout(sheet_);
    column->setContentsMargins(0, 28, 0, 16);
    column->setSpacing(0);
    // Rows are appended in section order without gaps, which sectionOf relies on when it adds the
    // row number to the first index. With nine sections and a first index of 4, the rows stand for
    // 4 to 8.
    for (int index = first; index < static_cast<int>(kNavSections.size()); ++index) {
        auto* row = new SheetRow(kNavSections[static_cast<std::size_t>(index)].icon, navLabel(index),
                                 index == current, sheet_);
        connect(row, &QAbstractButton::clicked, this, [this, index] {
            // Stored before accept(), which ends the exec() that showMoreSheet waits in.
            chosen_ = index;
            accept();
        });
        column->addWidget(row);
        rows_.append(row);
    }
}

// The sheet is not passed to setCard, so the base's placeCard returns early and this placement
// stands. In a window of 1000 by 600 the width is 640, the left edge 180 and the height at most
// 540.
void MoreSheet::placeSheet() {
    const int width = std::min(kSheetMaxWidth, this->width());
    const int height = std::min(sheet_->sizeHint().height(), this->height() * 9 / 10);
    sheet_->setGeometry((this->width() - width) / 2, this->height() - height, width, height);
}

void MoreSheet::resizeEvent(QResizeEvent* event) {
    ModalOverlay::resizeEvent(event);
    placeSheet();
}

void MoreSheet::showEvent(QShowEvent* event) {
    ModalOverlay::showEvent(event);
    placeSheet();
}

// Presses on the sheet's own blank areas propagate up to here and must not dismiss it, hence the
// test against its geometry.
void MoreSheet::mousePressEvent(QMouseEvent* event) {
    if (!sheet_->geometry().contains(event->position().toPoint())) {
        reject();
        return;
    }
    ModalOverlay::mousePressEvent(event);
}

std::optional<int> showMoreSheet(QWidget* context, int first, int current) {
    MoreSheet sheet(context, first, current);
    sheet.exec();
    return sheet.chosen();
}

}  // namespace tessaro
