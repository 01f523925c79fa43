#include "app/counter/ui/bill_line_tile.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QToolButton>
#include <QVBoxLayout>

#include "app/counter/bill_edit.h"
#include "app/counter/bill_totals.h"
#include "app/data/money_math.h"
#include "app/school/teacher_palette.h"
#include "app/shell/format.h"
#include "app/shell/money.h"
#include "app/shell/money_text.h"
#include "app/shell/ui/buttons.h"
#include "app/shell/ui/elided_label.h"
#include "app/shell/ui/fonts.h"
#include "app/shell/ui/icons.h"
#include "app/shell/ui/status_pill.h"
#include "app/shell/ui/ui_text.h"

namespace tessaro {

QtyStepper::QtyStepper(double qty, std::function<void(double)> onChange, QWidget* parent) : QWidget(parent) {
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(2);
    less_ = makeIconButton(Icon::Remove, qs(l10n::tr("Less")));
    more_ = makeIconButton(Icon::Add, qs(l10n::tr("More")));
    auto* shown = new QLabel(qs(formatNumber(qty)));
    shown->setObjectName(QStringLiteral("qty"));
    shown->setMinimumWidth(34);
    shown->setAlignment(Qt::AlignCenter);
    shown->setFont(textFont(TextStyle::BodyMedium, 700));
    // The buttons at the kit's 40 and no wider, so that the line's name keeps its room on a narrow page.
    for (QToolButton* button : {less_, more_}) button->setFixedSize(40, 40);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Preferred);
    row->addWidget(less_);
    row->addWidget(shown);
    row->addWidget(more_);
    connect(less_, &QToolButton::clicked, this, [qty, onChange] { onChange(stepDown(qty)); });
    connect(more_, &QToolButton::clicked, this, [qty, onChange] { onChange(stepUp(qty)); });
}

BillLineTile::BillLineTile(const DataSet& dataSet, const BillLine& line, std::function<void(double)> onQty,
                           std::function<void()> onOpen, QWidget* parent)
    : QWidget(parent), onOpen_(std::move(onOpen)) {
    // In the Tab order, not taken by a click (a tap opens the editor at once).
    setFocusPolicy(Qt::TabFocus);
    setCursor(Qt::PointingHandCursor);
    setAttribute(Qt::WA_Hover);
    const Currency& currency = dataSet.settings.currency;
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(16, 8, 12, 8);
    row->setSpacing(8);

    auto* text = new QVBoxLayout;
    text->setSpacing(2);
    // Two lines at most, cut inside a long word too: the tile never grows past the panel.
    auto* name = new ElidedLabel(qs(line.product.name), 2);
    QFont nameFont = name->font();
    nameFont.setWeight(QFont::DemiBold);
    name->setFont(nameFont);
    name->setObjectName(QStringLiteral("lineName"));
    // The name takes what the stepper and the amount leave, before they take any more.
    name->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    text->addWidget(name);
    std::string detail = isolatedMoney(line.unitPrice, currency);
    if (line.product.unit != "pc") detail += " / " + l10n::tr(line.product.unit);
    if (!line.discount.isNone()) {
        const std::string n = line.discount.percent > 0 ? formatNumber(line.discount.percent) + "%"
                                                        : isolatedMoney(line.discount.amount, currency);
        detail += " · " + l10n::tr("Discount: {n}", {{"n", n}});
    }
    detail_ = new QLabel(qs(detail));
    detail_->setForegroundRole(QPalette::PlaceholderText);
    detail_->setWordWrap(true);
    text->addWidget(detail_);
    if (!line.staffName.empty()) {
        // A seller who has left keeps their name on the line, in the colour of no one.
        const StaffMember* seller = dataSet.staff.find(line.staffId);
        const std::uint32_t rgb = seller != nullptr ? TeacherPalette::colorOf(seller->color)
                                                    : TeacherPalette::colors[TeacherPalette::kNoTeacherIndex];
        auto* pill = new StatusPill(qs(line.staffName), QColor::fromRgb(rgb));
        pill->setObjectName(QStringLiteral("seller"));
        text->addWidget(pill, 0, Qt::AlignLeading);
    }
    row->addLayout(text, 1);

    stepper_ = new QtyStepper(line.qty, std::move(onQty));
    row->addWidget(stepper_);

    QString amount = QStringLiteral("–");
    try {
        const std::int64_t gross = scaleMoney(line.unitPrice, line.qty);
        amount = qs(isolatedMoney(gross - amountOf(line.discount, gross), currency));
    } catch (const UserError&) {
        // The panel shows the refusal of the whole bill; the line shows no wrapped amount.
    }
    amount_ = new QLabel(amount);
    amount_->setMinimumWidth(84);
    amount_->setAlignment(Qt::AlignTrailing | Qt::AlignVCenter);
    amount_->setFont(textFont(TextStyle::BodyMedium, 700));
    row->addWidget(amount_);
}

QString BillLineTile::amountText() const {
    return amount_->text();
}

QString BillLineTile::detailText() const {
    return detail_->text();
}

void BillLineTile::mouseReleaseEvent(QMouseEvent* event) {
    QWidget::mouseReleaseEvent(event);
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()) && onOpen_) {
        onOpen_();
    }
}

void BillLineTile::keyPressEvent(QKeyEvent* event) {
    // A keyboard-only cashier opens the line editor as a tap does.
    const int key = event->key();
    if ((key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Space) && onOpen_) {
        event->accept();
        onOpen_();
        return;
    }
    QWidget::keyPressEvent(event);
}

void BillLineTile::focusInEvent(QFocusEvent* event) {
    QWidget::focusInEvent(event);
    update();
}

void BillLineTile::focusOutEvent(QFocusEvent* event) {
    QWidget::focusOutEvent(event);
    update();
}

void BillLineTile::paintEvent(QPaintEvent*) {
    if (!hovered_ && !hasFocus()) return;
    QPainter painter(this);
    if (hovered_) painter.fillRect(rect(), palette().color(QPalette::Midlight));
    if (hasFocus()) {
        // The focus ring of the kit's buttons: 2 wide in the primary colour.
        painter.setPen(QPen(palette().color(QPalette::Highlight), 2));
        painter.drawRect(QRectF(rect()).adjusted(1, 1, -1, -1));
    }
}

void BillLineTile::enterEvent(QEnterEvent* event) {
    hovered_ = true;
    update();
    QWidget::enterEvent(event);
}

void BillLineTile::leaveEvent(QEvent* event) {
    hovered_ = false;
    update();
    QWidget::leaveEvent(event);
}

}  // namespace tessaro
