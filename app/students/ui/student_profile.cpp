#include "app/students/ui/student_profile.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

#include "app/school/ui/report_card_preview.h"
#include "app/shell/format.h"
#include "app/shell/money.h"
#include "app/shell/money_text.h"
#include "app/shell/record_labels.h"
#include "app/shell/translate.h"
#include "app/shell/ui/action_runner.h"
#include "app/shell/ui/app_colors.h"
#include "app/shell/ui/buttons.h"
#include "app/shell/ui/confirm_dialog.h"
#include "app/shell/ui/elided_label.h"
#include "app/shell/ui/fonts.h"
#include "app/shell/ui/form_dialog.h"
#include "app/shell/ui/form_widgets.h"
#include "app/shell/ui/page_list_view.h"
#include "app/shell/ui/row_list_delegate.h"
#include "app/shell/ui/row_list_model.h"
#include "app/shell/ui/section_header.h"
#include "app/shell/ui/theme.h"
#include "app/shell/ui/ui_text.h"
#include "app/state/students_operations.h"
#include "app/students/profile.h"
#include "app/students/ui/add_fees_form.h"
#include "app/students/ui/collect_fee_form.h"
#include "app/students/ui/fee_receipt_document.h"
#include "app/students/ui/fee_statement_document.h"
#include "app/students/ui/student_editor_form.h"

namespace tessaro {

namespace {

QLabel* plainLabel(const QString& text, int weight = 400) {
    auto* label = new QLabel(text);
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    // At the start of the line whatever the text's own direction: data keeps its letters' order only.
    label->setAlignment(Qt::AlignAbsolute | Qt::AlignVCenter |
                        (label->isRightToLeft() ? Qt::AlignRight : Qt::AlignLeft));
    QFont font = label->font();
    font.setWeight(static_cast<QFont::Weight>(weight));
    label->setFont(font);
    return label;
}

QWidget* figure(const QString& label, const QString& value, const QColor* color = nullptr) {
    auto* box = new QWidget;
    auto* column = new QVBoxLayout(box);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(2);
    QLabel* small = plainLabel(label);
    small->setForegroundRole(QPalette::PlaceholderText);
    column->addWidget(small);
    QLabel* big = plainLabel(value, 700);
    if (color != nullptr) {
        QPalette palette = big->palette();
        palette.setColor(QPalette::WindowText, *color);
        big->setPalette(palette);
    }
    column->addWidget(big);
    return box;
}

// A row of a list: a title over a muted subtitle, with widgets at the end.
QWidget* listRow(const QString& title, const QString& subtitle, const QList<QWidget*>& trailing) {
    auto* row = new QWidget;
    auto* line = new QHBoxLayout(row);
    line->setContentsMargins(0, 4, 0, 4);
    auto* texts = new QVBoxLayout;
    texts->setSpacing(1);
    texts->addWidget(new ElidedLabel(title, 1));
    auto* sub = new ElidedLabel(subtitle, 2);
    sub->setColor(ToneRole::Muted);
    texts->addWidget(sub);
    line->addLayout(texts, 1);
    for (QWidget* w : trailing) line->addWidget(w);
    return row;
}

}  // namespace

namespace {

const QString kReceiptKey = QStringLiteral("receipt");
const QString kRemoveKey = QStringLiteral("removeCharge");
const QString kEntryPrefix = QStringLiteral("entry:");
const QString kChargePrefix = QStringLiteral("charge:");

}  // namespace

StudentProfile::StudentProfile(AppState& app, engine::ChannelMessenger& messenger,
                               const std::string& studentId, QWidget* parent)
    : QWidget(parent),
      app_(app),
      messenger_(messenger),
      studentId_(studentId),
      now_(app.now()),
      column_(new QVBoxLayout(this)),
      subscription_(app, Changes::all(), [this] { rebuild(); }) {
    setObjectName(QStringLiteral("studentProfile"));
    column_->setContentsMargins(0, 0, 0, 0);
    column_->setSpacing(8);
    body_ = new QWidget;
    bodyColumn_ = new QVBoxLayout(body_);
    bodyColumn_->setContentsMargins(0, 0, 0, 0);
    bodyColumn_->setSpacing(8);
    column_->addWidget(body_);

    fees_ = new QWidget;
    auto* feesColumn = new QVBoxLayout(fees_);
    feesColumn->setContentsMargins(0, 0, 0, 0);
    feesColumn->setSpacing(8);
    QPushButton* statement = makeTextButton(qs(l10n::tr("Statement")));
    connect(statement, &QPushButton::clicked, this, [this] {
        if (const Student* s = app_.data().students.find(studentId_)) {
            runAction(this, [&] { showFeeStatement(this, app_, messenger_, *s); });
        }
    });
    feesColumn->addWidget(new SectionHeader(qs(l10n::tr("Fees")), statement));
    noFees_ = plainLabel(qs(l10n::tr("No fees yet.")));
    noFees_->setForegroundRole(QPalette::PlaceholderText);
    feesColumn->addWidget(noFees_);
    historyModel_ = new RowListModel(this);
    history_ = new PageListView;
    history_->setObjectName(QStringLiteral("feeHistory"));
    RowListDelegate::Look look;
    look.height = 60;
    look.cards = false;
    look.leadSize = 28;
    look.padding = 6;
    look.subtitleLines = 1;
    auto* delegate = new RowListDelegate(look, history_);
    history_->setItemDelegate(delegate);
    history_->setModel(historyModel_);
    // Queued: a question or a preview must not run inside the list's own mouse handling.
    connect(
        delegate, &RowListDelegate::buttonClicked, this,
        [this](int row, const QString& key) {
            const RowListItem* item = historyModel_->rowAt(row);
            if (item == nullptr) return;
            if (key == kReceiptKey) showReceipt(item->id.mid(kEntryPrefix.size()).toStdString());
            if (key == kRemoveKey) removeCharge(item->id.mid(kChargePrefix.size()).toStdString());
        },
        Qt::QueuedConnection);
    feesColumn->addWidget(history_);
    column_->addWidget(fees_);
    column_->addStretch(1);
    rebuild();
}

void StudentProfile::rebuild() {
    while (QLayoutItem* item = bodyColumn_->takeAt(0)) {
        // Later, because a button of the old body may be the one whose click led here.
        if (QWidget* w = item->widget()) {
            w->hide();
            w->setParent(nullptr);
            w->deleteLater();
        }
        delete item;
    }
    const DataSet& dataSet = app_.data();
    const Student* student = dataSet.students.find(studentId_);
    fees_->setVisible(student != nullptr);
    if (student == nullptr) return;
    const Currency& currency = dataSet.settings.currency;
    const AppColors colors = appColorsOf(this);
    const ProfileSummary summary = profileSummary(dataSet, *student, now_);
    // Two lines at most, cut inside a long class name too: the profile never grows wider than its card.
    auto* subtitle = new ElidedLabel(qs(studentSubtitle(dataSet, *student)), 2);
    QFont subtitleFont = subtitle->font();
    subtitleFont.setWeight(QFont::DemiBold);
    subtitle->setFont(subtitleFont);
    bodyColumn_->addWidget(subtitle);
    if (!summary.details.empty()) bodyColumn_->addWidget(plainLabel(qs(summary.details)));
    if (!summary.contact.empty()) bodyColumn_->addWidget(plainLabel(qs(summary.contact)));
    if (!student->allergies.empty()) {
        QLabel* medical =
            plainLabel(qs(l10n::translate("Medical: {list}", {{"list", student->allergies}})), 700);
        medical->setObjectName(QStringLiteral("medicalNote"));
        auto* sign = new QLabel(iconText(Icon::HealthAndSafety));
        sign->setObjectName(QStringLiteral("medicalSign"));
        sign->setFont(iconFont(20));
        for (QLabel* label : {medical, sign}) {
            QPalette palette = label->palette();
            palette.setColor(QPalette::WindowText, colors.danger);
            label->setPalette(palette);
        }
        auto* line = new QWidget;
        auto* lineLayout = new QHBoxLayout(line);
        lineLayout->setContentsMargins(0, 0, 0, 0);
        lineLayout->setSpacing(10);
        lineLayout->addWidget(sign, 0, Qt::AlignTop);
        lineLayout->addWidget(medical, 1);
        bodyColumn_->addWidget(tintedBox(line, Tone(ToneRole::Danger)));
    }
    if (!student->note.empty()) {
        QLabel* note = plainLabel(qs(student->note));
        note->setForegroundRole(QPalette::PlaceholderText);
        bodyColumn_->addWidget(note);
    }
    auto* figures = new QWidget;
    auto* figureLine = new QHBoxLayout(figures);
    figureLine->setContentsMargins(0, 6, 0, 6);
    figureLine->setSpacing(24);
    figureLine->addWidget(figure(qs(l10n::tr(summary.balanceLabel)),
                                 qs(isolatedMoney(summary.balanceShown, currency)),
                                 summary.balanceWarning ? &colors.warning : nullptr));
    figureLine->addWidget(figure(qs(l10n::tr("Attendance this month")), qs(summary.attendanceMonth)));
    figureLine->addWidget(figure(qs(l10n::tr("Attendance this year")), qs(summary.attendanceYear)));
    if (student->discount > 0) {
        figureLine->addWidget(
            figure(qs(l10n::tr("Fee discount")), QString::number(student->discount) + QStringLiteral("%")));
    }
    figureLine->addStretch(1);
    bodyColumn_->addWidget(figures);

    bodyColumn_->addWidget(new SectionHeader(qs(l10n::tr("Results"))));
    const auto exams = profileExamRows(dataSet, *student);
    if (exams.empty()) {
        QLabel* none = plainLabel(qs(l10n::tr("No exams yet.")));
        none->setForegroundRole(QPalette::PlaceholderText);
        bodyColumn_->addWidget(none);
    }
    for (const ProfileExamRow& row : exams) {
        QToolButton* card = makeIconButton(Icon::Print, qs(l10n::tr("Report card")));
        const std::string examId = row.exam->id;
        connect(card, &QToolButton::clicked, this, [this, examId] {
            const Exam* exam = app_.data().exams.find(examId);
            const Student* s = app_.data().students.find(studentId_);
            if (exam != nullptr && s != nullptr) showReportCard(this, app_, messenger_, *exam, *s);
        });
        bodyColumn_->addWidget(listRow(qs(row.exam->name), qs(row.subtitle), {card}));
    }
    refreshHistory(*student);
}

void StudentProfile::refreshHistory(const Student& student) {
    const DataSet& dataSet = app_.data();
    const Currency& currency = dataSet.settings.currency;
    const QString receipt = qs(l10n::tr("Receipt"));
    const QString remove = qs(l10n::tr("Remove"));
    std::vector<RowListItem> rows;
    for (const StatementLine& line : profileFeeLines(dataSet, student)) {
        RowListItem row;
        const bool payment = line.amount < 0;
        row.title = qs(line.details);
        row.subtitle = qs(formatDate(line.time) + std::string(" \u00B7 ") + l10n::tr("Balance") + " " +
                          isolatedMoney(line.balanceAfter, currency));
        row.amount = payment ? qs(isolateLtr("\u2212" + formatMoney(-line.amount, currency)))
                             : qs(isolatedMoney(line.amount, currency));
        if (payment) row.amountTone = ToneRole::Success;
        if (line.entry != nullptr) {
            row.id = kEntryPrefix + qs(line.entry->id);
            row.icon = Icon::Payments;
            row.iconTone = ToneRole::Success;
            row.buttons.push_back({kReceiptKey, Icon::ReceiptLong, receipt, false});
        } else if (line.charge != nullptr) {
            row.id = kChargePrefix + qs(line.charge->id);
            row.icon = Icon::Receipt;
            row.iconTone = ToneRole::Primary;
            row.buttons.push_back({kRemoveKey, Icon::Close, remove, false});
        }
        rows.push_back(std::move(row));
    }
    noFees_->setVisible(rows.empty());
    history_->setVisible(!rows.empty());
    historyModel_->setRows(std::move(rows));
}

void StudentProfile::showReceipt(const std::string& entryId) {
    const Student* student = app_.data().students.find(studentId_);
    if (student == nullptr) return;
    // The line as it stands now: its balance after may have moved since the row was drawn.
    for (const StatementLine& line : profileFeeLines(app_.data(), *student)) {
        if (line.entry == nullptr || line.entry->id != entryId) continue;
        const AccountEntry entry = *line.entry;
        const std::int64_t after = line.balanceAfter;
        runAction(this, [&] { showFeeReceipt(this, app_, messenger_, *student, entry, after); });
        return;
    }
}

void StudentProfile::removeCharge(const std::string& chargeId) {
    const DataSet& dataSet = app_.data();
    const auto charge = std::find_if(dataSet.charges.begin(), dataSet.charges.end(),
                                     [&](const FeeCharge& c) { return c.id == chargeId; });
    if (charge == dataSet.charges.end()) return;
    const QPointer<StudentProfile> guard(this);
    const bool yes =
        confirm(this, qs(l10n::tr("Remove this fee?")),
                qs(l10n::translate("{amount} comes off the balance.",
                                   {{"amount", isolatedMoney(charge->total(), dataSet.settings.currency)}})),
                qs(l10n::tr("Remove")), true);
    if (!yes || guard.isNull()) return;
    runAction(this, [&] { tessaro::removeCharge(app_, chargeId); });
    if (!guard.isNull()) rebuild();
}

void showStudentProfile(QWidget* context, AppState& app, engine::ChannelMessenger& messenger,
                        const std::string& studentId) {
    const Student* student = app.data().students.find(studentId);
    if (student == nullptr) return;
    enum Next { none, edit, fees, collect };
    FormOptions options;
    options.maxWidth = 680;
    options.actions = [](FormDialog& form) -> QList<QAbstractButton*> {
        const ColorScheme& scheme = currentTheme(&form).scheme;
        QPushButton* edit = makeTextButton(qs(l10n::tr("Edit")));
        edit->setObjectName(QStringLiteral("profileEdit"));
        edit->setIcon(glyphIcon(Icon::Edit, scheme.primary, 18));
        QObject::connect(edit, &QPushButton::clicked, &form, [&form] { form.closeWith(int(Next::edit)); });
        QPushButton* fees = makeOutlinedButton(qs(l10n::tr("Add fees")));
        fees->setObjectName(QStringLiteral("profileAddFees"));
        fees->setIcon(glyphIcon(Icon::ReceiptLong, scheme.primary, 18));
        QObject::connect(fees, &QPushButton::clicked, &form, [&form] { form.closeWith(int(Next::fees)); });
        QPushButton* collect = makeFilledButton(qs(l10n::tr("Collect fee")));
        collect->setObjectName(QStringLiteral("profileCollect"));
        collect->setIcon(glyphIcon(Icon::Payments, scheme.onPrimary, 18));
        QObject::connect(collect, &QPushButton::clicked, &form,
                         [&form] { form.closeWith(int(Next::collect)); });
        return {edit, fees, collect};
    };
    const auto chosen = showFormDialog(
        context, [&](FormDialog&) { return new StudentProfile(app, messenger, studentId); },
        qs(student->name), options);
    if (!chosen) return;
    const Student* again = app.data().students.find(studentId);
    if (again == nullptr) return;
    switch (chosen->toInt()) {
        case Next::edit:
            showStudentEditor(context, app, again);
            break;
        case Next::fees:
            showAddFees(context, app, studentId);
            break;
        case Next::collect:
            showCollectFee(context, app, messenger, studentId);
            break;
        default:
            break;
    }
}

}  // namespace tessaro
