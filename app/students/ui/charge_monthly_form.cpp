/*
 * Collects a month, classes, tuition and extra items, previews what they would charge, and then
 * charges the month. Each change to the inputs plans the whole month again for the preview, and
 * that plan is thrown away. Pressing the action plans afresh in runMonthlyCharge, on a worker
 * thread over a copy of the data, while a nested event loop keeps the window responsive. Back on
 * the calling thread, chargePlannedMonth makes the charges, and their number ends up in the
 * closing message.
 */
#include "app/students/ui/charge_monthly_form.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QEventLoop>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>
#include <exception>
#include <memory>
#include <optional>
#include <thread>

#include "app/data/text.h"
#include "app/shell/format.h"
#include "app/shell/languages.h"
#include "app/shell/money.h"
#include "app/shell/money_text.h"
#include "app/shell/ui/busy_overlay.h"
#include "app/shell/ui/buttons.h"
#include "app/shell/ui/chip.h"
#include "app/shell/ui/control_indicators.h"
#include "app/shell/ui/flow_layout.h"
#include "app/shell/ui/form_save.h"
#include "app/shell/ui/form_widgets.h"
#include "app/shell/ui/labels.h"
#include "app/shell/ui/snack_bar.h"
#include "app/shell/ui/ui_text.h"
#include "app/state/students_operations.h"
#include "app/students/fee_plan.h"
#include "app/students/ui/fee_item_chips.h"

namespace tessaro {

ChargeMonthlyForm::ChargeMonthlyForm(const AppState& app, QWidget* parent)
    : QWidget(parent), app_(app), month_(monthKey(app.now())) {
    const DataSet& dataSet = app.data();
    const Currency& currency = dataSet.settings.currency;
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(12);

    column->addWidget(headingLabel(qs(l10n::tr("Month"))));
    auto* months = new QWidget;
    auto* monthFlow = new FlowLayout(months);
    // A QButtonGroup is exclusive by default, so choosing a month releases the one before it and
    // month_ can simply be overwritten.
    auto* monthGroup = new QButtonGroup(months);
    for (const std::string& month : monthChoices(app.now())) {
        auto* chip = new Chip(qs(monthLabel(month)), month == month_, months);
        chip->setObjectName(QStringLiteral("month:") + qs(month));
        connect(chip, &QPushButton::clicked, this, [this, month] {
            month_ = month;
            refreshPreview();
        });
        monthGroup->addButton(chip);
        monthFlow->addWidget(chip);
    }
    column->addWidget(months);

    column->addWidget(headingLabel(qs(l10n::tr("Classes"))));
    auto* classes = new QWidget;
    auto* classFlow = new FlowLayout(classes);
    for (const ClassGroup* group : dataSet.classesSorted()) {
        // Each class starts chosen, matching its chip, which starts on. From here on only the
        // chip's toggles change the list, so the two must begin in agreement.
        classIds_.push_back(group->id);
        auto* chip = new Chip(qs(isolateUserText(classLabel(*group)) + std::string(kMiddleDot) +
                                 isolatedMoney(group->monthlyFee, currency)),
                              true, classes);
        // The id is captured as a copy, because group points into the data set, which may change
        // while the form is open.
        connect(chip, &QPushButton::toggled, this, [this, id = group->id](bool on) {
            // Removing before adding keeps an id from being listed twice. A class chosen again
            // goes last: with A, B, C, turning A off and on gives B, C, A.
            classIds_.erase(std::remove(classIds_.begin(), classIds_.end(), id), classIds_.end());
            if (on) classIds_.push_back(id);
            refreshPreview();
        });
        classFlow->addWidget(chip);
    }
    column->addWidget(classes);

    tuition_ = makeSwitch(new QCheckBox(qs(l10n::tr("Tuition fee"))));
    tuition_->setObjectName(QStringLiteral("tuition"));
    // Set before the signal is connected: a toggle now would reach refreshPreview while preview_
    // is still null.
    tuition_->setChecked(true);
    connect(tuition_, &QCheckBox::toggled, this, [this] { refreshPreview(); });
    column->addWidget(tuition_);
    column->addWidget(noteLabel(qs(l10n::tr("Each class's monthly fee, less any student discount")),
                                Tone(ToneRole::Muted)));

    const auto items = feeItems(dataSet);
    if (!items.empty()) {
        column->addWidget(headingLabel(qs(l10n::tr("Also charge"))));
        column->addWidget(feeItemChips(items, currency, items_, [this] { refreshPreview(); }));
    }

    preview_ = noteLabel(QString(), Tone(ToneRole::Primary));
    preview_->setObjectName(QStringLiteral("monthPreview"));
    preview_->setFont(font());
    column->addWidget(tintedBox(preview_, Tone(ToneRole::Primary)));
    column->addWidget(noteLabel(qs(l10n::tr("Students already charged for this month are skipped, so it is "
                                            "safe to run again after new admissions.")),
                                Tone(ToneRole::Muted)));
    // Must come last, since the preview needs both tuition_ and preview_.
    refreshPreview();
}

bool ChargeMonthlyForm::tuition() const {
    return tuition_->isChecked();
}

std::vector<FeeLine> ChargeMonthlyForm::extraLines() const {
    // Worked out from the current data at every call, so the preview and the run each use the fee
    // items as they stand at that moment.
    return chosenFeeLines(app_.data(), items_);
}

QString ChargeMonthlyForm::previewText() const {
    return preview_->text();
}

void ChargeMonthlyForm::refreshPreview() {
    const MonthPlan plan =
        planMonth(app_.data(), month_, classIds_, extraLines(), tuition(), l10n::tr("Tuition fee"));
    preview_->setText(qs(monthPlanSentence(plan, month_, app_.data().settings.currency)));
}

namespace {

std::function<void()>& monthRunHook() {
    // One hook shared by the setter and the runs; it is empty until set, and a run then skips it.
    static std::function<void()> hook;
    return hook;
}

// What the run's thread is given and gives back. Shared, so that it outlives whichever side ends last.
struct MonthRunJob {
    // The worker plans over this copy and not over the app's data, which may change on the calling
    // thread while the event loop runs.
    DataSet copy;
    std::string month;
    std::vector<std::string> classIds;
    std::vector<FeeLine> extraLines;
    bool tuition = true;
    std::string tuitionLabel;
    // Once the worker has ended, either plan or failure is set. The caller reads them only after
    // join, so no lock is needed.
    std::optional<MonthPlan> plan;
    std::exception_ptr failure;
};

}  // namespace

void setMonthRunThreadHook(std::function<void()> hook) {
    // Each run copies the hook as it starts its thread, so setting another affects later runs
    // only. There is no lock: set it on the thread that starts the runs.
    monthRunHook() = std::move(hook);
}

std::size_t runMonthlyCharge(QWidget* context, AppState& app, const std::string& month,
                             const std::vector<std::string>& classIds, const std::vector<FeeLine>& extraLines,
                             bool tuition) {
    auto job = std::make_shared<MonthRunJob>();
    job->copy = monthPlanCopy(app.data(), month);
    job->month = month;
    job->classIds = classIds;
    job->extraLines = extraLines;
    job->tuition = tuition;
    // Translated here: the catalogues belong to this thread.
    job->tuitionLabel = l10n::tr("Tuition fee");
    bool changed = false;
    // Watching begins before the event loop runs, so a change handled during planning is noticed
    // and the plan over the older copy is dropped.
    const AppStateSubscription watch(app, Changes{Change::students, Change::classes, Change::charges},
                                     [&changed] { changed = true; });
    // The pointer turns null if the overlay is destroyed while the loop runs; Finish checks for
    // that.
    const QPointer<BusyOverlay> busy(new BusyOverlay(context, qs(l10n::tr("Charging fees…"))));
    busy->open();
    {
        QEventLoop planned;
        // The hook runs outside the try, so it must not throw: an exception leaving a thread's
        // function ends the program.
        std::thread worker([job, hook = monthRunHook(), &planned] {
            if (hook) hook();
            try {
                job->plan = planMonth(job->copy, job->month, job->classIds, job->extraLines, job->tuition,
                                      job->tuitionLabel);
            } catch (...) {
                // An exception can't cross threads by itself, so it is kept here and thrown again
                // on the calling thread.
                job->failure = std::current_exception();
            }
            // Posted to the loop's own object: should the loop have gone, the event goes with it.
            QMetaObject::invokeMethod(
                &planned, [&planned] { planned.quit(); }, Qt::QueuedConnection);
        });
        // A worker that finishes before this line loses nothing: its quit is a queued event, which
        // waits until the loop runs.
        planned.exec();
        // The worker refers to planned, so it must end before the loop object goes out of scope.
        // Even if the loop was left early, join makes sure that the plan or the failure is there.
        worker.join();
    }
    // Takes the overlay away on every way out, including the rethrow below and a refusal by
    // chargePlannedMonth.
    const struct Finish {
        const QPointer<BusyOverlay>& layer;
        ~Finish() {
            if (layer) layer->finish();
        }
    } finish{busy};
    // Comes before the plan is read, because after a failure job->plan is empty.
    if (job->failure) std::rethrow_exception(job->failure);
    // The plan names the copy's students; a change meanwhile could make it wrong, so it is made again over
    // the data as it now is (on this thread, with the data in hand, that is quick).
    const MonthPlan plan =
        changed ? planMonth(app.data(), month, classIds, extraLines, tuition, job->tuitionLabel)
                : std::move(*job->plan);
    // A plan taken from the worker still points at students inside job->copy, so job has to live
    // until this call returns.
    return chargePlannedMonth(app, month, plan).size();
}

void showChargeMonthlyFees(QWidget* context, AppState& app) {
    if (app.data().classes.empty()) {
        showSnack(context, qs(l10n::tr("Add your classes under School first, then add students.")), true);
        return;
    }
    // The context may be destroyed while the dialog is open, so it is checked again before the
    // final message.
    const QPointer<QWidget> guard(context);
    std::size_t made = 0;

    const FormOptions options =
        singleActionForm(560, qs(l10n::tr("Charge fees")), "chargeFees", [&](FormDialog& form) {
            auto* body = static_cast<ChargeMonthlyForm*>(form.body());
            // Checked before the save starts, so the form stays open for another choice.
            if (body->classIds().empty()) {
                showSnack(&form, qs(l10n::tr("Choose a class.")), true);
                return;
            }
            const bool saved = runFormSave(form, context, [&] {
                // Busy at once: on a large school the run and its durable write take a noticeable moment. The
                // cursor comes back before any message about a failure is shown.
                QApplication::setOverrideCursor(Qt::WaitCursor);
                // It needs a name: an unnamed temporary would restore the cursor at once. Qt
                // stacks override cursors, so the one set needs exactly one restore, also when the
                // run throws.
                const struct Restore {
                    ~Restore() { QApplication::restoreOverrideCursor(); }
                } restore;
                made = runMonthlyCharge(&form, app, body->month(), body->classIds(), body->extraLines(),
                                        body->tuition());
            });
            // A run that charged nobody also counts as saved: the form closes and the message
            // gives 0 students.
            if (saved) form.closeWith(static_cast<qulonglong>(made));
        });
    const auto result = showFormDialog(
        context, [&](FormDialog&) { return new ChargeMonthlyForm(app); }, qs(l10n::tr("Charge monthly fees")),
        options);
    if (result && guard != nullptr && guard->isVisible()) {
        showSnack(context,
                  qs(l10n::tr("Fees charged to {n} students.", {{"n", static_cast<std::int64_t>(made)}})));
    }
}

}  // namespace tessaro
