/*
 * Shows the open bill as a header, a scrolling list of lines and the totals, and turns taps into
 * changes of the shared AppState. Data runs in a circle: a button or dialog ends in an operation
 * such as setLineQty, setBillStudent or clearBill, the subscription hears of the change, and
 * refresh() writes the widgets anew from app_. The panel keeps no copy of the bill, so what it
 * shows comes from the state at the last refresh. Handlers that open a dialog hold a QPointer to
 * the panel and test it before touching a member again, since the panel may be destroyed while the
 * dialog runs.
 */
#include "app/counter/ui/bill_panel.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QResizeEvent>
#include <QScrollArea>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>

#include "app/counter/bill_totals.h"
#include "app/counter/ui/bill_line_tile.h"
#include "app/counter/ui/discount_form.h"
#include "app/counter/ui/held_bills_form.h"
#include "app/counter/ui/line_editor.h"
#include "app/counter/ui/payment_form.h"
#include "app/counter/ui/sale_complete_form.h"
#include "app/shell/money.h"
#include "app/shell/money_text.h"
#include "app/shell/ui/action_runner.h"
#include "app/shell/ui/app_colors.h"
#include "app/shell/ui/buttons.h"
#include "app/shell/ui/confirm_dialog.h"
#include "app/shell/ui/fonts.h"
#include "app/shell/ui/icons.h"
#include "app/shell/ui/layout_rows.h"
#include "app/shell/ui/ui_text.h"
#include "app/state/counter_operations.h"
#include "app/students/ui/student_picker_form.h"

namespace tessaro {
namespace {

// Trailing alignment follows the layout direction, so amounts end at the right edge in
// left-to-right languages and at the left edge in right-to-left ones. The text stays empty until
// refresh() fills it.
QLabel* amountLabel(bool strong = false) {
    auto* label = new QLabel;
    label->setAlignment(Qt::AlignTrailing | Qt::AlignVCenter);
    if (strong) label->setFont(textFont(TextStyle::BodyMedium, 800));
    return label;
}

// A totals row: its label taking the free width and its amount at the end.
QWidget* totalsRow(QLabel* label, QLabel* amount) {
    auto* row = new QWidget;
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(label, 1);
    layout->addWidget(amount);
    return row;
}

// "Pay" with its icon: laid out rather than drawn by the style, which puts a large text's icon away from it
// in right-to-left lines. The icon stands at the text's start edge, 4 apart as on every icon button; the pair
// is centred.
QPushButton* makePayButton() {
    QPushButton* button = makeFilledButton(QString());
    button->setObjectName(QStringLiteral("pay"));
    // The button's own text is empty because the word stands in a child label, so assistive tools
    // get the name from here.
    button->setAccessibleName(qs(l10n::tr("Pay")));
    button->setMinimumHeight(56);
    auto* row = new QHBoxLayout(button);
    row->setContentsMargins(24, 0, 24, 0);
    row->setSpacing(4);
    auto* icon = new QLabel(button);
    icon->setObjectName(QStringLiteral("payIcon"));
    icon->setPixmap(glyphIcon(Icon::Payments, Qt::white, 22).pixmap(22));
    auto* text = new QLabel(qs(l10n::tr("Pay")), button);
    text->setObjectName(QStringLiteral("payText"));
    text->setFont(textFontOfSize(18, 700));
    // Mouse events pass through the labels to the button beneath, so its whole face acts as one
    // target.
    for (QLabel* label : {icon, text}) label->setAttribute(Qt::WA_TransparentForMouseEvents);
    row->addStretch(1);
    row->addWidget(icon);
    row->addWidget(text);
    row->addStretch(1);
    return button;
}

// A plain line frame is drawn in the colour of its foreground role, so the role set here is what
// colours the rule.
QFrame* divider() {
    auto* line = new QFrame;
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Plain);
    line->setForegroundRole(QPalette::Mid);
    return line;
}

}  // namespace

namespace {

// The header's side margins and the spacing between its chip and its two icon buttons.
constexpr int kHeaderMarginsAndSpacing = 28;
// The held bills' count badge: round for one digit.
constexpr int kBadgeSize = 18;

// Keeps the badge to three characters: 99 shows as "99", 100 and above as "99+".
QString formatBadgeCount(std::size_t count) {
    return count > 99 ? QStringLiteral("99+") : QString::number(count);
}

}  // namespace

// The subscription is set up in the initialiser list, while the widget pointers are still null, so
// nothing in the body may change the app's state before refresh() has all its widgets. It is
// declared as the last member and therefore destroyed first, which ends the callbacks before the
// other members go.
BillPanel::BillPanel(AppState& app, engine::ChannelMessenger& messenger, std::function<void()> onDone,
                     std::function<void()> afterSale, QWidget* parent)
    : QWidget(parent),
      app_(app),
      messenger_(messenger),
      onDone_(std::move(onDone)),
      afterSale_(std::move(afterSale)),
      subscription_(
          app,
          Changes{Change::openBill, Change::heldBills, Change::settings, Change::students, Change::staff},
          [this] { refresh(); }) {
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 8, 0, 12);
    column->setSpacing(0);

    auto* header = new QHBoxLayout;
    header->setContentsMargins(12, 0, 8, 8);
    header->setSpacing(4);
    // fitStudentName() subtracts this constant from the panel's width. Changing a margin or the
    // spacing above without it stops the build here rather than cutting names at the wrong place.
    static_assert(kHeaderMarginsAndSpacing == 12 + 8 + 2 * 4);
    student_ = makeOutlinedButton(QString());
    student_->setObjectName(QStringLiteral("studentChip"));
    // The chip's cell takes the free width while the chip keeps its own size at the start edge,
    // which pushes the two icon buttons to the end.
    header->addWidget(student_, 1, Qt::AlignLeading);
    held_ = makeIconButton(Icon::Pause, qs(l10n::tr("Held bills")));
    held_->setObjectName(QStringLiteral("heldBills"));
    // A child of the button but in no layout, so placeBadge() has to size and move it by hand.
    badge_ = new QLabel(held_);
    badge_->setObjectName(QStringLiteral("heldBadge"));
    badge_->setAlignment(Qt::AlignCenter);
    badge_->setAttribute(Qt::WA_TransparentForMouseEvents);
    badge_->setFont(textFontOfSize(11, 700));
    badge_->setStyleSheet(QStringLiteral("background: %1; color: white; border-radius: %2px; padding: 0 4px;")
                              .arg(appColorsOf(this).danger.name())
                              .arg(kBadgeSize / 2));
    header->addWidget(held_);
    more_ = makeIconButton(Icon::MoreVert, qs(l10n::tr("More")));
    more_->setObjectName(QStringLiteral("billMenu"));
    more_->setPopupMode(QToolButton::InstantPopup);
    more_->setStyleSheet(QStringLiteral("QToolButton::menu-indicator { image: none; width: 0; }"));
    auto* menu = new QMenu(more_);
    menu->setObjectName(QStringLiteral("billMenuList"));
    // Entries as tall as a finger, as the till's other targets.
    menu->setProperty("rows", QStringLiteral("touch"));
    discountAction_ = menu->addAction(qs(l10n::tr("Discount on bill")));
    holdAction_ = menu->addAction(qs(l10n::tr("Hold bill")));
    clearAction_ = menu->addAction(qs(l10n::tr("Clear bill")));
    more_->setMenu(menu);
    header->addWidget(more_);
    column->addLayout(header);
    column->addWidget(divider());

    auto* scroll = new QScrollArea;
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    linesBox_ = new QWidget;
    auto* linesColumn = new QVBoxLayout(linesBox_);
    linesColumn->setContentsMargins(0, 0, 0, 0);
    // The tiles get a layout of their own, so rebuildLines() can clear it whole without touching
    // the empty-bill text below.
    lineRows_ = new QVBoxLayout;
    lineRows_->setSpacing(0);
    linesColumn->addLayout(lineRows_);
    empty_ = new QLabel(qs(l10n::tr(
        "Tap fee items, books or uniform to add them. Choose a student to put it on their account.")));
    empty_->setWordWrap(true);
    empty_->setAlignment(Qt::AlignCenter);
    empty_->setContentsMargins(24, 24, 24, 24);
    empty_->setForegroundRole(QPalette::PlaceholderText);
    linesColumn->addWidget(empty_, 1);
    // With tiles shown and the text above hidden, this spacer takes the spare height and keeps the
    // tiles at the top. With an empty bill the text has the only stretch factor and is centred in
    // the whole area.
    linesColumn->addStretch(0);
    scroll->setWidget(linesBox_);
    column->addWidget(scroll, 1);
    column->addWidget(divider());

    auto* totals = new QVBoxLayout;
    totals->setContentsMargins(16, 10, 16, 0);
    totals->setSpacing(4);
    subtotal_ = amountLabel();
    discounts_ = amountLabel();
    tax_ = amountLabel();
    total_ = amountLabel(true);
    total_->setObjectName(QStringLiteral("billTotal"));
    taxLabel_ = new QLabel;
    auto* totalLabel = new QLabel(qs(l10n::tr("Total")));
    totalLabel->setFont(textFont(TextStyle::BodyMedium, 800));
    totals->addWidget(totalsRow(new QLabel(qs(l10n::tr("Subtotal"))), subtotal_));
    // The row is kept as well as its amount, so that refresh() can hide label and amount together.
    discountsRow_ = totalsRow(new QLabel(qs(l10n::tr("Discounts"))), discounts_);
    totals->addWidget(discountsRow_);
    taxRow_ = totalsRow(taxLabel_, tax_);
    totals->addWidget(taxRow_);
    totals->addWidget(totalsRow(totalLabel, total_));
    refused_ = new QLabel;
    refused_->setObjectName(QStringLiteral("billRefusal"));
    refused_->setWordWrap(true);
    totals->addWidget(refused_);
    pay_ = makePayButton();
    totals->addSpacing(8);
    totals->addWidget(pay_);
    column->addLayout(totals);

    connect(pay_, &QPushButton::clicked, this, &BillPanel::pay);
    connect(student_, &QPushButton::clicked, this, &BillPanel::chooseStudent);
    connect(held_, &QToolButton::clicked, this, [this] {
        const QPointer<BillPanel> guard(this);
        showHeldBills(this, app_);
        if (guard) backToTill();
    });
    connect(discountAction_, &QAction::triggered, this, [this] { onMenu(MenuEntry::discount); });
    connect(holdAction_, &QAction::triggered, this, [this] { onMenu(MenuEntry::hold); });
    connect(clearAction_, &QAction::triggered, this, [this] { onMenu(MenuEntry::clear); });
    // Fills the widgets from the present bill; it has to come last because it uses nearly all the
    // pointers set above.
    refresh();
}

// The switch has no default, so a compiler can warn about an entry added without its action. The
// null is reached only by a value outside the enum.
QAction* BillPanel::menuAction(MenuEntry entry) const {
    switch (entry) {
        case MenuEntry::discount:
            return discountAction_;
        case MenuEntry::hold:
            return holdAction_;
        case MenuEntry::clear:
            return clearAction_;
    }
    return nullptr;
}

// The layout also holds the rules between the tiles; the cast gives null for those and they are
// skipped. The tiles come in layout order, which is the order in which rebuildLines() added them.
QList<BillLineTile*> BillPanel::lineTiles() const {
    QList<BillLineTile*> tiles;
    for (int i = 0; i < lineRows_->count(); ++i) {
        if (auto* tile = qobject_cast<BillLineTile*>(lineRows_->itemAt(i)->widget())) tiles << tile;
    }
    return tiles;
}

// Visibility is asked relative to the panel, so a refusal is also reported while the panel itself
// is not on screen. The label keeps its old text when hidden, which is why the text alone would
// not do.
QString BillPanel::refusal() const {
    return refused_->isVisibleTo(this) ? refused_->text() : QString();
}

QString BillPanel::totalText() const {
    return total_->text();
}

// The panel is tested after each of the two dialogs, as it may be gone after either. A payment
// dialog closed without an outcome skips the sale-complete dialog and afterSale_, but onDone_
// still runs, so the till gets the focus back in both cases.
void BillPanel::pay() {
    const QPointer<BillPanel> guard(this);
    const auto outcome = showPaymentDialog(this, app_);
    if (outcome && guard) showSaleComplete(this, app_, messenger_, *outcome);
    if (!guard) return;
    if (outcome && afterSale_) afterSale_();
    if (onDone_) onDone_();
}

void BillPanel::editLine(std::size_t index) {
    const QPointer<BillPanel> guard(this);
    showLineEditor(this, app_, index);
    if (guard) backToTill();
}

void BillPanel::backToTill() {
    if (onDone_) onDone_();
}

// The picker's answer has three forms: nothing leaves the bill as it is, an empty id takes the
// student off, and any other id is looked up. The last argument tells the picker whether the bill
// has a student now.
void BillPanel::chooseStudent() {
    const QPointer<BillPanel> guard(this);
    const auto chosen = showStudentPicker(this, app_, app_.openBill().customer.has_value());
    if (!guard) return;
    if (chosen && chosen->empty()) {
        setBillStudent(app_, std::nullopt);
    } else if (chosen) {
        // An id that is not among the students leaves the bill's student unchanged.
        if (const Student* student = app_.data().students.find(*chosen)) setBillStudent(app_, *student);
    }
    backToTill();
}

// Runs one menu entry to its end, dialog included, and then returns to the till whether or not
// anything was changed.
void BillPanel::onMenu(MenuEntry entry) {
    const QPointer<BillPanel> guard(this);
    switch (entry) {
        case MenuEntry::hold:
            // A held.json that cannot be written is reported; the bill stays held in memory.
            runAction(this, [this] { holdBill(app_); });
            break;
        case MenuEntry::discount: {
            const auto chosen =
                showDiscountDialog(this, app_.data().settings.currency, app_.openBill().discount,
                                   qs(l10n::tr("Discount on bill")));
            // No value means the dialog was closed without a choice and the old discount stays;
            // "No discount" arrives as a value and replaces it.
            if (chosen && guard) setBillDiscount(app_, *chosen);
            break;
        }
        case MenuEntry::clear:
            // The guard is tested after confirm() has returned, because the panel may go while the
            // question is open.
            if (confirm(this, qs(l10n::tr("Clear this bill?")), qs(l10n::tr("All items will be removed.")),
                        qs(l10n::tr("Clear")), true) &&
                guard) {
                clearBill(app_);
            }
            break;
    }
    if (guard) backToTill();
}

// Both depend on widths: the room for the name on the panel's, the badge's place on the button's.
void BillPanel::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    fitStudentName();
    placeBadge();
}

void BillPanel::placeBadge() {
    // A round badge for one digit, a pill for more, on the button's top corner at its end edge.
    const int width = std::max(kBadgeSize, badge_->fontMetrics().horizontalAdvance(badge_->text()) + 8);
    // The 8 added to the text's width is the style sheet's padding of 4 on each side. A text 7
    // wide gives 15, so the minimum of 18 holds and the badge is round; a text 20 wide gives 28.
    badge_->setFixedSize(width, kBadgeSize);
    const int buttonWidth = std::max(held_->width(), held_->sizeHint().width());
    // The end edge is the left one in right-to-left layouts, hence 0 there.
    const int x = layoutDirection() == Qt::RightToLeft ? 0 : buttonWidth - width;
    badge_->move(x, 0);
    badge_->raise();
}

void BillPanel::fitStudentName() {
    const Bill& bill = app_.openBill();
    // Without a student the chip holds the "Add student" text, which refresh() sets and which is
    // not cut.
    if (!bill.customer) return;
    // What the chip needs around its text (padding, icon, border), and what the header needs besides it.
    const QFontMetrics metrics = student_->fontMetrics();
    // Taking the present text's width off the size hint leaves the part that does not depend on
    // the text, so it works with whatever the chip shows now, cut or not.
    const int chrome = student_->sizeHint().width() - metrics.horizontalAdvance(student_->text());
    const int beside = held_->sizeHint().width() + more_->sizeHint().width() + kHeaderMarginsAndSpacing;
    // A panel 360 wide with 108 beside the chip and 50 of chrome leaves 202 for the name. Below 40
    // the name stays at 40, and above 220 it grows no further.
    const int room = std::clamp(width() - beside - chrome, 40, 220);
    // Cut from the full name each time, not from the chip's text, so a wider panel brings the
    // letters back.
    student_->setText(metrics.elidedText(qs(bill.customer->name), Qt::ElideRight, room));
}

// Brings every changing widget in line with the state. The header, the menu and the lines come
// before the totals, so a bill whose total is refused still shows its lines and can be corrected.
void BillPanel::refresh() {
    const Bill& bill = app_.openBill();
    const bool hasLines = !bill.lines.empty();
    const Currency& currency = app_.data().settings.currency;
    if (bill.customer) {
        // The icon is set before the name is fitted, since it counts in the chip's size hint that
        // fitStudentName() measures.
        student_->setIcon(glyphIcon(Icon::Person, palette().color(QPalette::ButtonText), 20));
        student_->setToolTip(qs(bill.customer->name));
        fitStudentName();
    } else {
        student_->setIcon(glyphIcon(Icon::PersonAdd, palette().color(QPalette::ButtonText), 20));
        student_->setText(qs(l10n::tr("Add student")));
        student_->setToolTip(QString());
    }
    const auto heldCount = app_.data().heldBills.size();
    held_->setEnabled(heldCount > 0);
    badge_->setVisible(heldCount > 0);
    badge_->setText(formatBadgeCount(heldCount));
    // After the text, because the badge's width is measured from it.
    placeBadge();
    for (QAction* action : {discountAction_, holdAction_, clearAction_}) action->setEnabled(hasLines);
    rebuildLines();

    const Settings& settings = app_.data().settings;
    try {
        // The call that can refuse comes first, before any total is written, so its refusal leaves
        // no mix of new and old amounts.
        const BillTotals t = openBillTotals(app_);
        refused_->hide();
        subtotal_->setText(qs(isolatedMoney(t.subtotal, currency)));
        // The minus is joined on before the isolation, so that sign and amount stay one piece in
        // right-to-left text.
        discounts_->setText(qs(isolateLtr("-" + formatMoney(t.discounts, currency))));
        discountsRow_->setVisible(t.discounts != 0);
        taxLabel_->setText(
            qs(settings.taxMode == TaxMode::inclusive ? l10n::tr("Tax included") : l10n::tr("Tax")));
        tax_->setText(qs(isolatedMoney(t.tax, currency)));
        taxRow_->setVisible(t.tax != 0);
        total_->setText(qs(isolatedMoney(t.total, currency)));
        pay_->setEnabled(hasLines);
    } catch (const UserError& refusal) {
        // A total that cannot be held is shown as refused, never wrapped, and cannot be paid.
        refused_->setText(userErrorText(refusal));
        refused_->setStyleSheet(QStringLiteral("color: %1;").arg(appColorsOf(this).danger.name()));
        refused_->show();
        subtotal_->setText(QStringLiteral("–"));
        discountsRow_->hide();
        taxRow_->hide();
        total_->setText(QStringLiteral("–"));
        // Set here as well, because a bill with a refused total does have lines and the button may
        // still be enabled from the last refresh.
        pay_->setEnabled(false);
    }
}

void BillPanel::rebuildLines() {
    // Later, not now: a tile's own button may be what changed the bill.
    clearRowsLater(lineRows_);
    const Bill& bill = app_.openBill();
    empty_->setVisible(bill.lines.empty());
    // Each tile's callbacks keep the line's position, which holds only until lines are added or
    // removed; the rebuild on every refresh gives new tiles with new positions.
    for (std::size_t i = 0; i < bill.lines.size(); ++i) {
        // A rule stands before each line but the first, so three lines get two rules.
        if (i > 0) {
            auto* rule = new QWidget;
            auto* ruleRow = new QHBoxLayout(rule);
            ruleRow->setContentsMargins(16, 0, 16, 0);
            ruleRow->addWidget(divider());
            lineRows_->addWidget(rule);
        }
        auto* tile = new BillLineTile(
            app_.data(), bill.lines[i], [this, i](double qty) { setLineQty(app_, i, qty); },
            [this, i] {
                // Once the tap has been handled: saving in the editor rebuilds the tiles.
                QTimer::singleShot(0, this, [this, i] { editLine(i); });
            });
        lineRows_->addWidget(tile);
    }
}

}  // namespace tessaro
