#include "app/students/ui/fees_screen.h"

#include <QBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QResizeEvent>
#include <QScrollArea>
#include <QScrollBar>
#include <QToolButton>

#include "app/data/text.h"
#include "app/shell/format.h"
#include "app/shell/languages.h"
#include "app/shell/money.h"
#include "app/shell/money_text.h"
#include "app/shell/record_labels.h"
#include "app/shell/translate.h"
#include "app/shell/ui/app_colors.h"
#include "app/shell/ui/buttons.h"
#include "app/shell/ui/class_chip_row.h"
#include "app/shell/ui/elided_label.h"
#include "app/shell/ui/outlined_field.h"
#include "app/shell/ui/section_card.h"
#include "app/shell/ui/section_header.h"
#include "app/shell/ui/stat_card.h"
#include "app/shell/ui/ui_text.h"
#include "app/students/fees_overview.h"
#include "app/students/statement.h"
#include "app/students/ui/charge_monthly_form.h"
#include "app/students/ui/collect_fee_form.h"
#include "app/students/ui/fee_receipt_document.h"
#include "app/students/ui/fee_reminder.h"
#include "app/students/ui/student_profile.h"

namespace tessaro {

namespace {

constexpr int kWide = 900;

QLabel* plainLabel(const QString& text = {}) {
    auto* label = new QLabel(text);
    label->setTextFormat(Qt::PlainText);
    return label;
}

}  // namespace

FeesRowCard::FeesRowCard(QWidget* parent) : QFrame(parent) {
    makeCard(*this);
    setCursor(Qt::PointingHandCursor);
}

void FeesRowCard::mouseReleaseEvent(QMouseEvent* event) {
    QFrame::mouseReleaseEvent(event);
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) emit clicked();
}

FeesScreen::FeesScreen(AppState& app, engine::ChannelMessenger& messenger, QWidget* parent)
    : QWidget(parent),
      app_(app),
      messenger_(messenger),
      subscription_(app,
                    {Change::students, Change::classes, Change::entries, Change::charges, Change::settings},
                    [this](const Changes&) { refresh(); }) {
    setObjectName(QStringLiteral("feesScreen"));
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    scroll_ = new QScrollArea(this);
    scroll_->setWidgetResizable(true);
    scroll_->setFrameShape(QFrame::NoFrame);
    scroll_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    outer->addWidget(scroll_);
    auto* page = new QWidget;
    auto* column = new QVBoxLayout(page);
    column->setContentsMargins(16, 16, 16, 16);
    column->setSpacing(12);

    auto* top = new QHBoxLayout;
    QLabel* title = plainLabel(qs(l10n::tr("Fees")));
    QFont big = title->font();
    big.setPixelSize(22);
    big.setWeight(QFont::Bold);
    title->setFont(big);
    top->addWidget(title, 1);
    QPushButton* monthly = makeOutlinedButton(qs(l10n::tr("Charge monthly fees")));
    monthly->setObjectName(QStringLiteral("chargeMonthly"));
    monthly->setIcon(glyphIcon(Icon::FactCheck, palette().color(QPalette::ButtonText), 18));
    connect(monthly, &QPushButton::clicked, this, [this] { showChargeMonthlyFees(this, app_); });
    top->addWidget(monthly);
    column->addLayout(top);

    cardsLayout_ = new QBoxLayout(QBoxLayout::LeftToRight);
    cardsLayout_->setSpacing(12);
    due_ = new StatCard(qs(l10n::tr("Fees due")), {}, {}, ToneRole::Warning, Icon::Wallet);
    collected_ =
        new StatCard(qs(l10n::tr("Collected this month")), {}, {}, ToneRole::Success, Icon::Payments);
    charged_ = new StatCard(qs(l10n::tr("Charged this month")), {}, {}, ToneRole::Primary, Icon::ReceiptLong);
    for (StatCard* card : {due_, collected_, charged_}) cardsLayout_->addWidget(card, 1);
    column->addLayout(cardsLayout_);

    column->addWidget(new SectionHeader(qs(l10n::tr("Who owes fees"))));
    classChips_ = new ClassChipRow(6, page);
    search_ = classChips_->addSearch(qs(l10n::tr("Search students")));
    search_->setObjectName(QStringLiteral("feesSearch"));
    connect(search_->lineEdit(), &QLineEdit::textChanged, this, [this] { refreshOwing(); });
    connect(classChips_, &ClassChipRow::chosen, this, &FeesScreen::chooseClass);
    column->addWidget(classChips_);
    owingBox_ = new QWidget;
    owingLayout_ = new QVBoxLayout(owingBox_);
    owingLayout_->setContentsMargins(0, 0, 0, 0);
    owingLayout_->setSpacing(6);
    column->addWidget(owingBox_);

    paymentsBox_ = new QWidget;
    paymentsLayout_ = new QVBoxLayout(paymentsBox_);
    paymentsLayout_->setContentsMargins(0, 0, 0, 0);
    paymentsLayout_->setSpacing(4);
    column->addWidget(paymentsBox_);
    column->addStretch(1);
    scroll_->setWidget(page);
    refresh();
}

void FeesScreen::refresh() {
    const DataSet& dataSet = app_.data();
    const Currency& currency = dataSet.settings.currency;
    const LocalTime now = app_.now();
    const FeesFigures f = feesFigures(dataSet, now);
    due_->setValue(qs(isolatedMoney(f.due, currency)));
    due_->setSubtitle(qs(l10n::translate("{n} students", {{"n", f.owing}})));
    collected_->setValue(qs(isolatedMoney(f.collectedThisMonth, currency)));
    collected_->setSubtitle(qs(monthLabel(monthKey(now))));
    charged_->setValue(qs(isolatedMoney(f.chargedThisMonth, currency)));
    charged_->setSubtitle(f.notChargedYet == 0
                              ? qs(l10n::tr("Everyone is charged"))
                              : qs(l10n::translate("{n} not charged yet", {{"n", f.notChargedYet}})));
    rebuildClassChips();
    refreshOwing();
    refreshPayments();
}

void FeesScreen::rebuildClassChips() {
    if (!classFilter_.empty() && !app_.data().classes.contains(classFilter_)) classFilter_.clear();
    std::vector<ClassChipRow::Choice> choices{{"", qs(l10n::tr("All classes"))}};
    for (const ClassGroup* group : app_.data().classesSorted())
        choices.push_back({group->id, qs(classLabel(*group))});
    classChips_->setChoices(choices, classFilter_);
}

void FeesScreen::refreshOwing() {
    const int scroll = scroll_->verticalScrollBar()->value();
    while (QLayoutItem* item = owingLayout_->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    owingIds_.clear();
    const DataSet& dataSet = app_.data();
    const Currency& currency = dataSet.settings.currency;
    const auto rows = owingRows(dataSet, classFilter_, search_->text().toStdString());
    if (rows.empty()) {
        QLabel* none = plainLabel(qs(l10n::tr("No fees due. Everyone has paid.")));
        none->setObjectName(QStringLiteral("noFeesDue"));
        none->setForegroundRole(QPalette::PlaceholderText);
        owingLayout_->addWidget(none);
    }
    const bool wide = width() >= kWide;
    for (const Student* s : rows) {
        owingIds_.push_back(s->id);
        auto* card = new FeesRowCard;
        card->setObjectName(QStringLiteral("owingRow"));
        auto* line = new QHBoxLayout(card);
        line->setContentsMargins(14, 10, 14, 10);
        auto* texts = new QVBoxLayout;
        texts->setSpacing(2);
        std::string subtitle = studentSubtitle(dataSet, *s);
        if (!s->guardian.empty()) subtitle += std::string(kMiddleDot) + s->guardian;
        auto* name = new ElidedLabel(qs(s->name), 1);
        QFont semi = name->font();
        semi.setWeight(QFont::DemiBold);
        name->setFont(semi);
        texts->addWidget(name);
        auto* sub = new ElidedLabel(qs(subtitle), wide ? 1 : 2);
        sub->setColor(ToneRole::Muted);
        texts->addWidget(sub);
        line->addLayout(texts, 1);
        QLabel* amount = plainLabel(qs(isolatedMoney(s->balance, currency)));
        amount->setFont(semi);
        QPalette palette = amount->palette();
        palette.setColor(QPalette::WindowText, appColorsOf(this).warning);
        amount->setPalette(palette);
        line->addWidget(amount);
        const std::string id = s->id;
        if (wide) {
            QToolButton* remind = makeIconButton(Icon::InfoOutline, qs(l10n::tr("Copy fee reminder")));
            connect(remind, &QToolButton::clicked, this, [this, id] {
                if (const Student* st = app_.data().students.find(id)) copyFeeReminder(this, app_, *st);
            });
            line->addWidget(remind);
        }
        QPushButton* collectButton = makeOutlinedButton(qs(l10n::tr("Collect")));
        collectButton->setObjectName(QStringLiteral("collect"));
        connect(
            collectButton, &QPushButton::clicked, this, [this, id] { collect(id); }, Qt::QueuedConnection);
        line->addWidget(collectButton);
        connect(
            card, &FeesRowCard::clicked, this, [this, id] { showStudentProfile(this, app_, messenger_, id); },
            Qt::QueuedConnection);
        owingLayout_->addWidget(card);
    }
    scroll_->verticalScrollBar()->setValue(scroll);
}

void FeesScreen::refreshPayments() {
    while (QLayoutItem* item = paymentsLayout_->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    const DataSet& dataSet = app_.data();
    const auto payments = latestPayments(dataSet);
    paymentsBox_->setVisible(!payments.empty());
    if (payments.empty()) return;
    paymentsLayout_->addWidget(new SectionHeader(qs(l10n::tr("Latest payments"))));
    for (const AccountEntry* e : payments) {
        auto* card = new FeesRowCard;
        card->setObjectName(QStringLiteral("paymentRow"));
        auto* line = new QHBoxLayout(card);
        line->setContentsMargins(14, 8, 14, 8);
        auto* texts = new QVBoxLayout;
        texts->setSpacing(2);
        texts->addWidget(new ElidedLabel(qs(e->partyName), 1));
        auto* sub = new ElidedLabel(
            qs(isolateLtr(feeReceiptNumber(dataSet, *e)) + std::string(kMiddleDot) + formatDate(e->time) +
               ", " + formatTime(e->time) + std::string(kMiddleDot) + l10n::tr(payMethodLabel(e->method))),
            1);
        sub->setColor(ToneRole::Muted);
        texts->addWidget(sub);
        line->addLayout(texts, 1);
        QLabel* amount = plainLabel(qs(isolatedMoney(e->amount, dataSet.settings.currency)));
        QFont bold = amount->font();
        bold.setWeight(QFont::Bold);
        amount->setFont(bold);
        line->addWidget(amount);
        const std::string id = e->id;
        connect(
            card, &FeesRowCard::clicked, this, [this, id] { openPayment(id); }, Qt::QueuedConnection);
        paymentsLayout_->addWidget(card);
    }
}

void FeesScreen::chooseClass(const std::string& classId) {
    classFilter_ = classId;
    rebuildClassChips();
    refreshOwing();
}

void FeesScreen::collect(const std::string& studentId) {
    if (app_.data().students.contains(studentId)) showCollectFee(this, app_, messenger_, studentId);
}

void FeesScreen::openPayment(const std::string& entryId) {
    const DataSet& dataSet = app_.data();
    const auto entry =
        std::find_if(dataSet.entries.begin(), dataSet.entries.end(),
                     [&](const AccountEntry& e) { return e.id == entryId && e.party == kPartyCustomer; });
    if (entry == dataSet.entries.end()) return;
    const Student* student = dataSet.students.find(entry->partyId);
    if (student == nullptr) return;
    showFeeReceipt(this, app_, messenger_, *student, *entry, balanceAfterPayment(dataSet, *student, *entry));
}

void FeesScreen::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    const bool wide = width() >= kWide;
    const auto direction = wide ? QBoxLayout::LeftToRight : QBoxLayout::TopToBottom;
    if (cardsLayout_->direction() != direction) cardsLayout_->setDirection(direction);
    if ((event->oldSize().width() >= kWide) != wide) refreshOwing();
}

}  // namespace tessaro
