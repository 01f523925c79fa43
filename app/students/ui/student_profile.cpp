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
#include "app/shell/ui/form_dialog.h"
#include "app/shell/ui/section_header.h"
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
    rebuild();
}

void StudentProfile::rebuild() {
    while (QLayoutItem* item = column_->takeAt(0)) {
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
    if (student == nullptr) return;
    const Currency& currency = dataSet.settings.currency;
    const AppColors colors = appColorsOf(this);
    const ProfileSummary summary = profileSummary(dataSet, *student, now_);
    // Two lines at most, cut inside a long class name too: the profile never grows wider than its card.
    auto* subtitle = new ElidedLabel(qs(studentSubtitle(dataSet, *student)), 2);
    QFont subtitleFont = subtitle->font();
    subtitleFont.setWeight(QFont::DemiBold);
    subtitle->setFont(subtitleFont);
    column_->addWidget(subtitle);
    if (!summary.details.empty()) column_->addWidget(plainLabel(qs(summary.details)));
    if (!summary.contact.empty()) column_->addWidget(plainLabel(qs(summary.contact)));
    if (!student->allergies.empty()) {
        QLabel* medical =
            plainLabel(qs(l10n::translate("Medical: {list}", {{"list", student->allergies}})), 700);
        QPalette palette = medical->palette();
        palette.setColor(QPalette::WindowText, colors.danger);
        medical->setPalette(palette);
        column_->addWidget(medical);
    }
    if (!student->note.empty()) {
        QLabel* note = plainLabel(qs(student->note));
        note->setForegroundRole(QPalette::PlaceholderText);
        column_->addWidget(note);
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
    column_->addWidget(figures);

    column_->addWidget(new SectionHeader(qs(l10n::tr("Results"))));
    const auto exams = profileExamRows(dataSet, *student);
    if (exams.empty()) {
        QLabel* none = plainLabel(qs(l10n::tr("No exams yet.")));
        none->setForegroundRole(QPalette::PlaceholderText);
        column_->addWidget(none);
    }
    for (const ProfileExamRow& row : exams) {
        QToolButton* card = makeIconButton(Icon::Print, qs(l10n::tr("Report card")));
        const std::string examId = row.exam->id;
        connect(card, &QToolButton::clicked, this, [this, examId] {
            const Exam* exam = app_.data().exams.find(examId);
            const Student* s = app_.data().students.find(studentId_);
            if (exam != nullptr && s != nullptr) showReportCard(this, app_, messenger_, *exam, *s);
        });
        column_->addWidget(listRow(qs(row.exam->name), qs(row.subtitle), {card}));
    }

    QPushButton* statement = makeTextButton(qs(l10n::tr("Statement")));
    connect(statement, &QPushButton::clicked, this, [this] {
        if (const Student* s = app_.data().students.find(studentId_)) {
            runAction(this, [&] { showFeeStatement(this, app_, messenger_, *s); });
        }
    });
    column_->addWidget(new SectionHeader(qs(l10n::tr("Fees")), statement));
    const auto lines = profileFeeLines(dataSet, *student);
    if (lines.empty()) {
        QLabel* none = plainLabel(qs(l10n::tr("No fees yet.")));
        none->setForegroundRole(QPalette::PlaceholderText);
        column_->addWidget(none);
    }
    for (const StatementLine& line : lines) {
        const bool payment = line.amount < 0;
        const QString amountText = payment ? qs(isolateLtr("\u2212" + formatMoney(-line.amount, currency)))
                                           : qs(isolatedMoney(line.amount, currency));
        QLabel* amount = plainLabel(amountText, 700);
        amount->setWordWrap(false);
        if (payment) {
            QPalette palette = amount->palette();
            palette.setColor(QPalette::WindowText, colors.success);
            amount->setPalette(palette);
        }
        QList<QWidget*> trailing{amount};
        if (line.entry != nullptr) {
            QToolButton* receipt = makeIconButton(Icon::ReceiptLong, qs(l10n::tr("Receipt")));
            const AccountEntry entry = *line.entry;
            const std::int64_t after = line.balanceAfter;
            connect(receipt, &QToolButton::clicked, this, [this, entry, after] {
                if (const Student* s = app_.data().students.find(studentId_)) {
                    runAction(this, [&] { showFeeReceipt(this, app_, messenger_, *s, entry, after); });
                }
            });
            trailing.push_back(receipt);
        } else if (line.charge != nullptr) {
            QToolButton* remove = makeIconButton(Icon::Close, qs(l10n::tr("Remove")));
            remove->setObjectName(QStringLiteral("removeCharge"));
            const std::string chargeId = line.charge->id;
            connect(
                remove, &QToolButton::clicked, this, [this, chargeId] { removeCharge(chargeId); },
                Qt::QueuedConnection);
            trailing.push_back(remove);
        }
        const QString lineSubtitle =
            qs(formatDate(line.time) + std::string(" \u00B7 ") + l10n::tr("Balance") + " " +
               isolatedMoney(line.balanceAfter, currency));
        column_->addWidget(listRow(qs(line.details), lineSubtitle, trailing));
    }
    column_->addStretch(1);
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
        QPushButton* edit = makeTextButton(qs(l10n::tr("Edit")));
        QObject::connect(edit, &QPushButton::clicked, &form, [&form] { form.closeWith(int(Next::edit)); });
        QPushButton* fees = makeOutlinedButton(qs(l10n::tr("Add fees")));
        QObject::connect(fees, &QPushButton::clicked, &form, [&form] { form.closeWith(int(Next::fees)); });
        QPushButton* collect = makeFilledButton(qs(l10n::tr("Collect fee")));
        collect->setObjectName(QStringLiteral("profileCollect"));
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
