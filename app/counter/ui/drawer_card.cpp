/*
 * Shows the state of the cash drawer on one card and starts the shift dialogs from it. What is
 * visible comes from refresh(), which looks up the open shift in the app's data and sets the tile,
 * the buttons and the texts to match; the card keeps no copy of the shift. refresh() runs at the
 * end of construction, on the subscribed changes and after each dialog. Where the buttons go is a
 * separate decision, made by placeButtons() from the card's width and called from both refresh()
 * and resizeEvent().
 */
#include "app/counter/ui/drawer_card.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QResizeEvent>
#include <QVBoxLayout>

#include "app/counter/shifts.h"
#include "app/counter/ui/drawer_forms.h"
#include "app/shell/format.h"
#include "app/shell/money.h"
#include "app/shell/money_text.h"
#include "app/shell/translate.h"
#include "app/shell/ui/buttons.h"
#include "app/shell/ui/fonts.h"
#include "app/shell/ui/icon_tile.h"
#include "app/shell/ui/labels.h"
#include "app/shell/ui/section_card.h"
#include "app/shell/ui/ui_text.h"

namespace tessaro {

namespace {

// Glyph and background share the tone; at an opacity of 0.12 the background is a faint tint that
// the glyph still stands out from.
IconTile* drawerTile(const Tone& tone, QWidget* parent) {
    IconTile::Look look;
    look.glyph = tone;
    look.background = tone;
    look.backgroundOpacity = 0.12;
    return new IconTile(Icon::PointOfSale, look, parent);
}

}  // namespace

// The widget pointers have no value until the body assigns them, so refresh() may first run at the
// end, when all of them exist. subscription_ is the last member declared, so it is destroyed
// before the members its callback reads.
DrawerCard::DrawerCard(AppState& app, std::function<void()> onChanged, QWidget* parent)
    : QFrame(parent),
      app_(app),
      onChanged_(std::move(onChanged)),
      subscription_(app, {Change::shifts, Change::sales, Change::entries, Change::settings},
                    [this] { refresh(); }) {
    setObjectName(QStringLiteral("drawerCard"));
    makeCard(*this);
    // The outer box is the one whose direction flips. The inner row holds the tile and the texts
    // and stays horizontal, so only the buttons change place.
    row_ = new QBoxLayout(QBoxLayout::LeftToRight, this);
    row_->setContentsMargins(16, 16, 16, 16);
    row_->setSpacing(12);
    auto* row = new QHBoxLayout;
    row->setSpacing(12);
    row_->addLayout(row, 1);
    // The two looks of the tile: the success colour while a shift is open, a neutral outline otherwise.
    openTile_ = drawerTile(ToneRole::Success, this);
    closedTile_ = drawerTile(ToneRole::Muted, this);
    row->addWidget(openTile_, 0, Qt::AlignVCenter);
    row->addWidget(closedTile_, 0, Qt::AlignVCenter);
    auto* texts = new QVBoxLayout;
    texts->setSpacing(2);
    title_ = startLabel({}, textFont(TextStyle::TitleMedium, 700));
    title_->setObjectName(QStringLiteral("drawerTitle"));
    title_->setWordWrap(true);
    subtitle_ = startLabel({}, textFont(TextStyle::BodySmall));
    subtitle_->setObjectName(QStringLiteral("drawerSubtitle"));
    subtitle_->setWordWrap(true);
    subtitle_->setForegroundRole(QPalette::PlaceholderText);
    texts->addWidget(title_);
    texts->addWidget(subtitle_);
    row->addLayout(texts, 1);
    open_ = makeFilledButton(qs(l10n::tr("Open shift")), this);
    open_->setObjectName(QStringLiteral("openShift"));
    move_ = makeOutlinedButton(qs(l10n::tr("Pay in/out")), this);
    move_->setObjectName(QStringLiteral("payInOut"));
    close_ = makeFilledButton(qs(l10n::tr("Close shift")), this);
    close_->setObjectName(QStringLiteral("closeShift"));
    buttons_ = new QHBoxLayout;
    buttons_->setSpacing(8);
    // Below the texts the buttons keep to the end of the line; beside them this takes no room.
    buttons_->addStretch(1);
    buttons_->addWidget(open_);
    buttons_->addWidget(move_);
    buttons_->addWidget(close_);
    row_->addLayout(buttons_);
    // Queued: the dialogs wait in their own loop, which must not run inside the button's click.
    connect(open_, &QPushButton::clicked, this, &DrawerCard::openShift, Qt::QueuedConnection);
    connect(move_, &QPushButton::clicked, this, &DrawerCard::payInOut, Qt::QueuedConnection);
    connect(close_, &QPushButton::clicked, this, &DrawerCard::closeShift, Qt::QueuedConnection);
    // The labels were created empty; this gives them their first texts and hides what does not fit
    // the current state.
    refresh();
}

// Both tiles and all three buttons exist at all times; a change of state only switches which of
// them are visible.
void DrawerCard::refresh() {
    const Shift* open = findOpenShift(app_.data());
    openTile_->setVisible(open != nullptr);
    closedTile_->setVisible(open == nullptr);
    open_->setVisible(open == nullptr);
    move_->setVisible(open != nullptr);
    close_->setVisible(open != nullptr);
    // Must follow the visibility changes: the room needed depends on which buttons are shown, one
    // while closed and two while open.
    placeButtons(width());
    if (open == nullptr) {
        title_->setText(qs(l10n::tr("Cash drawer closed")));
        subtitle_->setText(qs(l10n::tr("Open a shift to track the cash in your drawer.")));
        return;
    }
    // Reached with a shift open, since the closed case has returned above. The pointer is used
    // within this call and not stored, as the shift belongs to the app's data.
    const ShiftSummary summary = shiftSummary(app_.service(), *open);
    title_->setText(qs(l10n::tr("Drawer open since {n}", {{"n", formatTime(open->openedAt)}})));
    subtitle_->setText(qs(l10n::tr("Expected in drawer: {n} · {salesCount} sales",
                                   {{"n", isolatedMoney(summary.expected, app_.data().settings.currency)},
                                    {"salesCount", std::int64_t{summary.salesCount}}})));
}

// The dialog's result is ignored, so a cancelled dialog refreshes too. onChanged_ may be empty,
// and it runs last, when the card already shows the new state and this method no longer touches
// its members.
void DrawerCard::openShift() {
    showOpenShift(this, app_);
    refresh();
    if (onChanged_) onChanged_();
}

void DrawerCard::payInOut() {
    showPayInOut(this, app_);
    refresh();
    if (onChanged_) onChanged_();
}

void DrawerCard::closeShift() {
    showCloseShift(this, app_);
    refresh();
    if (onChanged_) onChanged_();
}

// Read from the layout itself, so there is no second flag to keep in step with it.
bool DrawerCard::buttonsBelow() const {
    return row_->direction() == QBoxLayout::TopToBottom;
}

void DrawerCard::resizeEvent(QResizeEvent* event) {
    QFrame::resizeEvent(event);
    placeButtons(width());
}

void DrawerCard::placeButtons(int width) {
    // Beside the texts while the tile, a readable column of text and the buttons at their full width fit.
    constexpr int kTextsAtLeast = 200;
    const QMargins margins = row_->contentsMargins();
    // The two spacings are the gaps tile to texts and texts to buttons; the inner row must keep
    // the same spacing of 12 for this sum to hold. openTile_ stands for both tiles, which are
    // built alike. Margins, gaps and texts take 32 + 24 + 200 = 256, so with a tile of 40 and
    // buttons of 200 the limit is 496: at 495 the buttons go below, at 496 they stay beside.
    const int needed = margins.left() + margins.right() + openTile_->minimumWidth() + 2 * row_->spacing() +
                       kTextsAtLeast + buttons_->sizeHint().width();
    const auto direction = width < needed ? QBoxLayout::TopToBottom : QBoxLayout::LeftToRight;
    // A resize that stays on the same side of the limit leaves the layout alone.
    if (row_->direction() != direction) row_->setDirection(direction);
}

QString DrawerCard::title() const {
    return title_->text();
}

QString DrawerCard::subtitle() const {
    return subtitle_->text();
}

}  // namespace tessaro
