/*
 * Shows the school's fee figures, the students who owe and the latest payments, and starts
 * collecting, reminding and monthly charging from there. The constructor builds the widgets once;
 * after that a subscription to the app's data calls refresh, which refills only the parts a change
 * touches. Rows carry record ids, and each action looks its record up again by id, as the data may
 * have changed since the row was made. The class filter, the search text and the window width
 * shape the owing list, so a change in one of them rebuilds its rows.
 */
#include "app/students/ui/fees_screen.h"
#include "app/shell/ui/scrolling_page.h"

#include <QBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QResizeEvent>
#include <QScrollArea>
#include <algorithm>

#include "app/data/text.h"
#include "app/shell/format.h"
#include "app/shell/languages.h"
#include "app/shell/money.h"
#include "app/shell/money_text.h"
#include "app/shell/record_labels.h"
#include "app/shell/translate.h"
#include "app/shell/ui/buttons.h"
#include "app/shell/ui/class_chip_row.h"
#include "app/shell/ui/outlined_field.h"
#include "app/shell/ui/page_list_view.h"
#include "app/shell/ui/row_list_delegate.h"
#include "app/shell/ui/row_list_model.h"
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

// These keys tie the buttons that refreshOwing puts on a row to the buttonClicked handler that
// tells them apart.
const QString kCollectKey = QStringLiteral("collect");
const QString kRemindKey = QStringLiteral("remind");

QLabel* plainLabel(const QString& text = {}) {
    auto* label = new QLabel(text);
    // QLabel otherwise guesses the format and would render text that looks like markup as rich
    // text.
    label->setTextFormat(Qt::PlainText);
    return label;
}

// Wide rows: one line of subtitle with the reminder beside "Collect"; narrow rows: the amount on the name's
// line, two lines of subtitle and only "Collect".
RowListDelegate::Look owingLook(bool wide) {
    RowListDelegate::Look look;
    look.height = wide ? 68 : 84;
    look.subtitleLines = wide ? 1 : 2;
    return look;
}

}  // namespace

FeesScreen::FeesScreen(AppState& app, engine::ChannelMessenger& messenger, QWidget* parent)
    : QWidget(parent),
      app_(app),
      messenger_(messenger),
      subscription_(app,
                    {Change::students, Change::classes, Change::entries, Change::charges, Change::settings},
                    [this](const Changes& changes) { refresh(changes); }) {
    setObjectName(QStringLiteral("feesScreen"));
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    const ScrollingPage scrolling = makeScrollingPage(12, this);
    scroll_ = scrolling.area;
    outer->addWidget(scroll_);
    auto* page = scrolling.page;
    auto* column = scrolling.column;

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
    // The cards start without figures; refreshFigures fills them in at the end of the constructor.
    due_ = new StatCard(qs(l10n::tr("Fees due")), {}, {}, ToneRole::Warning, Icon::Wallet);
    collected_ =
        new StatCard(qs(l10n::tr("Collected this month")), {}, {}, ToneRole::Success, Icon::Payments);
    charged_ = new StatCard(qs(l10n::tr("Charged this month")), {}, {}, ToneRole::Primary, Icon::ReceiptLong);
    for (StatCard* card : {due_, collected_, charged_}) cardsLayout_->addWidget(card, 1);
    column->addLayout(cardsLayout_);

    column->addWidget(new SectionHeader(qs(l10n::tr("Who owes fees"))));
    classChips_ = new ClassChipRow(6, page);
    // The chip row makes the field; it is kept here because refreshOwing reads its text at every
    // rebuild.
    search_ = classChips_->addSearch(qs(l10n::tr("Search students")));
    search_->setObjectName(QStringLiteral("feesSearch"));
    // Typing refilters the owing list alone; the figures and the payments do not depend on the
    // search.
    connect(search_->lineEdit(), &QLineEdit::textChanged, this, [this] { refreshOwing(); });
    connect(classChips_, &ClassChipRow::chosen, this, &FeesScreen::chooseClass);
    column->addWidget(classChips_);

    noneOwing_ = plainLabel(qs(l10n::tr("No fees due. Everyone has paid.")));
    noneOwing_->setObjectName(QStringLiteral("noFeesDue"));
    noneOwing_->setForegroundRole(QPalette::PlaceholderText);
    column->addWidget(noneOwing_);
    owingModel_ = new RowListModel(this);
    owingList_ = new PageListView;
    owingList_->setObjectName(QStringLiteral("owingList"));
    // Starts in the narrow look; followWindowWidth changes it once a resize finds the window wide.
    owingDelegate_ = new RowListDelegate(owingLook(false), owingList_);
    owingList_->setItemDelegate(owingDelegate_);
    owingList_->setModel(owingModel_);
    // Queued: the dialogs they open must not run inside the list's own mouse handling.
    connect(
        owingDelegate_, &RowListDelegate::rowClicked, this,
        [this](int row) {
            if (const RowListItem* item = owingModel_->rowAt(row))
                showStudentProfile(this, app_, messenger_, item->id.toStdString());
        },
        Qt::QueuedConnection);
    connect(
        owingDelegate_, &RowListDelegate::buttonClicked, this,
        [this](int row, const QString& key) {
            // The call is queued, so the rows may have been replaced since the click; hence the
            // null check. The id is copied out before a dialog opens, because a refresh under the
            // dialog replaces the rows and the item with them.
            const RowListItem* item = owingModel_->rowAt(row);
            if (item == nullptr) return;
            if (key == kCollectKey) collect(item->id.toStdString());
            if (key == kRemindKey) copyReminder(item->id.toStdString());
        },
        Qt::QueuedConnection);
    // Covers activation without a click on the row, such as the Enter key, and opens the same
    // profile.
    connect(
        owingList_, &QListView::activated, this,
        [this](const QModelIndex& index) {
            if (const RowListItem* item = owingModel_->rowAt(index.row()))
                showStudentProfile(this, app_, messenger_, item->id.toStdString());
        },
        Qt::QueuedConnection);
    column->addWidget(owingList_);

    paymentsBox_ = new QWidget;
    auto* paymentsColumn = new QVBoxLayout(paymentsBox_);
    paymentsColumn->setContentsMargins(0, 0, 0, 0);
    paymentsColumn->setSpacing(4);
    paymentsColumn->addWidget(new SectionHeader(qs(l10n::tr("Latest payments"))));
    auto* paymentsCard = new QFrame;
    makeCard(*paymentsCard);
    auto* cardColumn = new QVBoxLayout(paymentsCard);
    cardColumn->setContentsMargins(4, 4, 4, 4);
    paymentModel_ = new RowListModel(this);
    paymentList_ = new PageListView;
    paymentList_->setObjectName(QStringLiteral("paymentList"));
    RowListDelegate::Look compact;
    compact.height = 56;
    // The whole list sits inside one card already, so its rows draw none of their own.
    compact.cards = false;
    compact.leadSize = 28;
    compact.padding = 10;
    auto* paymentDelegate = new RowListDelegate(compact, paymentList_);
    paymentList_->setItemDelegate(paymentDelegate);
    paymentList_->setModel(paymentModel_);
    connect(
        paymentDelegate, &RowListDelegate::rowClicked, this,
        [this](int row) {
            if (const RowListItem* item = paymentModel_->rowAt(row)) openPayment(item->id.toStdString());
        },
        Qt::QueuedConnection);
    connect(
        paymentList_, &QListView::activated, this,
        [this](const QModelIndex& index) {
            if (const RowListItem* item = paymentModel_->rowAt(index.row()))
                openPayment(item->id.toStdString());
        },
        Qt::QueuedConnection);
    cardColumn->addWidget(paymentList_);
    paymentsColumn->addWidget(paymentsCard);
    column->addWidget(paymentsBox_);
    column->addStretch(1);
    // The first fill takes the same path as later changes, with every part counted as changed. It
    // has to come last, since it writes to the widgets made above.
    refresh(Changes::all());
}

// Ids in the order the rows are shown, with filter and search applied.
std::vector<std::string> FeesScreen::owingIds() const {
    std::vector<std::string> ids;
    for (const RowListItem& row : owingModel_->rows()) ids.push_back(row.id.toStdString());
    return ids;
}

std::vector<std::string> FeesScreen::paymentIds() const {
    std::vector<std::string> ids;
    for (const RowListItem& row : paymentModel_->rows()) ids.push_back(row.id.toStdString());
    return ids;
}

bool FeesScreen::wideWindow() const {
    // Measures the top-level window, not this widget, so anything placed beside the screen does
    // not shift the breakpoint.
    return window()->width() >= kWide;
}

// The figures are worked out at every change. The chips come before the owing list because
// rebuildClassChips may drop the class filter that refreshOwing then reads. Entries alone do not
// rebuild the owing list: the balance it shows is stored on the student.
void FeesScreen::refresh(const Changes& changes) {
    refreshFigures();
    if (changes.overlaps({Change::classes, Change::settings})) rebuildClassChips();
    if (changes.overlaps({Change::students, Change::classes, Change::settings})) refreshOwing();
    if (changes.overlaps({Change::entries, Change::students, Change::settings})) refreshPayments();
}

void FeesScreen::refreshFigures() {
    const DataSet& dataSet = app_.data();
    const Currency& currency = dataSet.settings.currency;
    // Read once, so the sums and the month named below them agree even when the month turns during
    // the refresh.
    const LocalTime now = app_.now();
    const FeesFigures f = feesFigures(dataSet, now);
    due_->setValue(qs(isolatedMoney(f.due, currency)));
    due_->setSubtitle(qs(l10n::translate("{n} students", {{"n", f.owing}})));
    collected_->setValue(qs(isolatedMoney(f.collectedThisMonth, currency)));
    collected_->setSubtitle(qs(monthLabel(monthKey(now))));
    charged_->setValue(qs(isolatedMoney(f.chargedThisMonth, currency)));
    // Zero gets a sentence of its own instead of "0 not charged yet".
    charged_->setSubtitle(f.notChargedYet == 0
                              ? qs(l10n::tr("Everyone is charged"))
                              : qs(l10n::translate("{n} not charged yet", {{"n", f.notChargedYet}})));
}

void FeesScreen::rebuildClassChips() {
    // A filter on a class that has been removed falls back to all classes; otherwise the list
    // would stay narrowed to a class that no chip shows.
    if (!classFilter_.empty() && !app_.data().classes.contains(classFilter_)) classFilter_.clear();
    // The empty id stands for all classes, the same value classFilter_ has when nothing is
    // filtered.
    std::vector<ClassChipRow::Choice> choices{{"", qs(l10n::tr("All classes"))}};
    for (const ClassGroup* group : app_.data().classesSorted())
        choices.push_back({group->id, qs(classLabel(*group))});
    classChips_->setChoices(choices, classFilter_);
}

void FeesScreen::refreshOwing() {
    const DataSet& dataSet = app_.data();
    const Currency& currency = dataSet.settings.currency;
    const auto students = owingRows(dataSet, classFilter_, search_->text().toStdString());
    const QString remind = qs(l10n::tr("Copy fee reminder"));
    const QString collectText = qs(l10n::tr("Collect"));
    std::vector<RowListItem> rows;
    rows.reserve(students.size());
    for (const Student* s : students) {
        RowListItem row;
        row.id = qs(s->id);
        row.title = qs(s->name);
        std::string subtitle = studentSubtitle(dataSet, *s);
        // The guardian's name is isolated so that its writing direction cannot reorder the text
        // around the dot.
        if (!s->guardian.empty()) subtitle += std::string(kMiddleDot) + isolateUserText(s->guardian);
        row.subtitle = qs(subtitle);
        row.initial = qs(nameInitial(s->name));
        row.amount = qs(isolatedMoney(s->balance, currency));
        row.amountTone = ToneRole::Warning;
        // The layout is stored in the rows as well as in the delegate's look: narrow rows put the
        // amount beside the name and leave out the reminder button. That is why a switch of width
        // has to rebuild them.
        row.amountBesideTitle = !wide_;
        if (wide_) row.buttons.push_back({kRemindKey, Icon::Message, remind, false});
        row.buttons.push_back({kCollectKey, Icon::Payments, collectText, true});
        rows.push_back(std::move(row));
    }
    // Whether the list is empty must be asked before the rows are moved into the model. The
    // sentence and the list take turns, so exactly one of them is set visible.
    noneOwing_->setVisible(rows.empty());
    owingList_->setVisible(!rows.empty());
    owingModel_->setRows(std::move(rows));
}

void FeesScreen::refreshPayments() {
    const DataSet& dataSet = app_.data();
    const auto payments = latestPayments(dataSet);
    std::vector<RowListItem> rows;
    for (const AccountEntry* e : payments) {
        RowListItem row;
        row.id = qs(e->id);
        row.title = qs(isolateUserText(e->partyName));
        // The receipt number is isolated left to right, so its parts keep their order in a
        // right-to-left interface.
        row.subtitle =
            qs(isolateLtr(feeReceiptNumber(dataSet, *e)) + std::string(kMiddleDot) + formatDateTime(e->time) +
               std::string(kMiddleDot) + l10n::tr(payMethodLabel(e->method)));
        row.icon = Icon::Payments;
        row.iconTone = ToneRole::Success;
        row.amount = qs(isolatedMoney(e->amount, dataSet.settings.currency));
        rows.push_back(std::move(row));
    }
    // Without payments the whole section goes, heading included. As above, this is asked before
    // the rows are moved.
    paymentsBox_->setVisible(!rows.empty());
    paymentModel_->setRows(std::move(rows));
}

void FeesScreen::chooseClass(const std::string& classId) {
    // Set first, because both calls below read it: one to mark the chosen chip, the other to
    // filter.
    classFilter_ = classId;
    rebuildClassChips();
    refreshOwing();
}

void FeesScreen::collect(const std::string& studentId) {
    // The student may have been deleted between the drawing of the row and the queued click; then
    // nothing opens.
    if (app_.data().students.contains(studentId)) showCollectFee(this, app_, messenger_, studentId);
}

void FeesScreen::copyReminder(const std::string& studentId) {
    if (const Student* student = app_.data().students.find(studentId)) copyFeeReminder(this, app_, *student);
}

void FeesScreen::openPayment(const std::string& entryId) {
    const DataSet& dataSet = app_.data();
    // Matches the party as well as the id, so an entry of another kind of party never opens as a
    // fee receipt.
    const auto entry =
        std::find_if(dataSet.entries.begin(), dataSet.entries.end(),
                     [&](const AccountEntry& e) { return e.id == entryId && e.party == kPartyCustomer; });
    if (entry == dataSet.entries.end()) return;
    const Student* student = dataSet.students.find(entry->partyId);
    if (student == nullptr) return;
    // Passes the balance as it stood after this payment, not the present one, so fees charged
    // since do not change a receipt shown again.
    showFeeReceipt(this, app_, messenger_, *student, *entry, balanceAfterPayment(dataSet, *student, *entry));
}

void FeesScreen::followWindowWidth() {
    const bool wide = wideWindow();
    const auto direction = wide ? QBoxLayout::LeftToRight : QBoxLayout::TopToBottom;
    // Compared on its own, ahead of the early return: the cards start side by side, so a narrow
    // window has to stack them even when wide_ is already false.
    if (cardsLayout_->direction() != direction) cardsLayout_->setDirection(direction);
    if (wide == wide_) return;
    wide_ = wide;
    // The order matters: the look sets the row height, 68 wide or 84 narrow, and fitHeight then
    // sizes the list to it. Ten rows, for example, need 680 instead of 840 before any spacing. The
    // rows are rebuilt after that for their buttons and amounts.
    owingDelegate_->setLook(owingLook(wide_));
    owingList_->fitHeight();
    refreshOwing();
    owingList_->viewport()->update();
}

// The window's width is checked whenever this widget is resized; followWindowWidth returns early
// while the breakpoint is not crossed, which keeps dragging the window edge cheap.
void FeesScreen::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    followWindowWidth();
}

}  // namespace tessaro
