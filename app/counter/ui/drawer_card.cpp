#include "app/counter/ui/drawer_card.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "app/counter/shifts.h"
#include "app/counter/ui/drawer_dialogs.h"
#include "app/shell/format.h"
#include "app/shell/money.h"
#include "app/shell/translate.h"
#include "app/shell/ui/buttons.h"
#include "app/shell/ui/fonts.h"
#include "app/shell/ui/icon_tile.h"
#include "app/shell/ui/labels.h"
#include "app/shell/ui/section_card.h"
#include "app/shell/ui/ui_text.h"

namespace tessaro {

namespace {

IconTile* drawerTile(const Tone& tone, QWidget* parent) {
    IconTile::Look look;
    look.glyph = tone;
    look.background = tone;
    look.backgroundOpacity = 0.12;
    return new IconTile(Icon::PointOfSale, look, parent);
}

}  // namespace

DrawerCard::DrawerCard(AppState& app, std::function<void()> onChanged, QWidget* parent)
    : QFrame(parent),
      app_(app),
      onChanged_(std::move(onChanged)),
      subscription_(app, {Change::shifts, Change::sales, Change::entries, Change::settings},
                    [this] { refresh(); }) {
    setObjectName(QStringLiteral("drawerCard"));
    makeCard(*this);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(16, 16, 16, 16);
    row->setSpacing(12);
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
    auto* buttons = new QHBoxLayout;
    buttons->setSpacing(8);
    buttons->addWidget(open_);
    buttons->addWidget(move_);
    buttons->addWidget(close_);
    row->addLayout(buttons);
    // Queued: the dialogs wait in their own loop, which must not run inside the button's click.
    connect(open_, &QPushButton::clicked, this, &DrawerCard::openShift, Qt::QueuedConnection);
    connect(move_, &QPushButton::clicked, this, &DrawerCard::payInOut, Qt::QueuedConnection);
    connect(close_, &QPushButton::clicked, this, &DrawerCard::closeShift, Qt::QueuedConnection);
    refresh();
}

void DrawerCard::refresh() {
    const Shift* open = findOpenShift(app_.data());
    openTile_->setVisible(open != nullptr);
    closedTile_->setVisible(open == nullptr);
    open_->setVisible(open == nullptr);
    move_->setVisible(open != nullptr);
    close_->setVisible(open != nullptr);
    if (open == nullptr) {
        title_->setText(qs(l10n::tr("Cash drawer closed")));
        subtitle_->setText(qs(l10n::tr("Open a shift to track the cash in your drawer.")));
        return;
    }
    const ShiftSummary summary = shiftSummary(app_.service(), *open);
    title_->setText(qs(l10n::tr("Drawer open since {n}", {{"n", formatTime(open->openedAt)}})));
    subtitle_->setText(qs(l10n::tr("Expected in drawer: {n} · {salesCount} sales",
                                   {{"n", formatMoney(summary.expected, app_.data().settings.currency)},
                                    {"salesCount", std::int64_t{summary.salesCount}}})));
}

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

QString DrawerCard::title() const {
    return title_->text();
}

QString DrawerCard::subtitle() const {
    return subtitle_->text();
}

}  // namespace tessaro
