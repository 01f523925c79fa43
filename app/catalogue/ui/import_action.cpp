/*
 * Imports an item list. The file is picked and the catalogue copied on the thread of the screens;
 * a worker then parses and matches the rows into a shared job while the progress card runs its own
 * event loop. Once the card has closed and the worker is joined, the job's table, result and
 * failure are read, the items stored and the summary shown. The screen may be destroyed while a
 * dialog is open, so it is held by a weak pointer and checked again afterwards.
 */
#include "app/catalogue/ui/import_action.h"

#include <QLabel>
#include <QPointer>
#include <QVBoxLayout>
#include <algorithm>
#include <atomic>
#include <exception>
#include <memory>
#include <optional>
#include <thread>

#include "app/catalogue/import_error.h"
#include "app/catalogue/import_file.h"
#include "app/catalogue/ui/import_file_picker.h"
#include "app/catalogue/ui/import_progress.h"
#include "app/shell/translate.h"
#include "app/shell/ui/action_runner.h"
#include "app/shell/ui/fonts.h"
#include "app/shell/ui/form_dialog.h"
#include "app/shell/ui/labels.h"
#include "app/shell/ui/snack_bar.h"
#include "app/shell/ui/ui_text.h"
#include "app/state/catalogue_operations.h"

namespace tessaro {

namespace {

constexpr std::size_t kShownMessages = 20;

// A static inside the function is built on first use, so it does not depend on the order in which
// globals are initialised.
std::function<void()>& threadHook() {
    static std::function<void()> hook;
    return hook;
}

// What the import's thread is given and gives back. Shared, so that it outlives whichever side ends last.
struct ImportJob {
    PickedFile file;
    OrderedMap<Product> products;  // the catalogue when the import began
    Currency currency;
    // Written by the worker while the progress card reads it, hence atomic. The other fields need
    // no lock, as the screens' thread leaves them alone until the join.
    std::atomic<std::size_t> rows{0};
    std::optional<ImportTable> table;
    std::optional<ImportResult> result;
    std::exception_ptr failure;
};

// Catches everything, because an exception leaving a std::thread ends the program. It is kept in
// the job and thrown again on the thread of the screens.
void runImportJob(ImportJob& job) {
    try {
        job.table =
            parseImportFile(job.file.bytes, job.file.name, [&job](std::size_t rows) { job.rows = rows; });
        // The table is complete by now, so the file's bytes are freed before matching needs memory
        // of its own.
        job.file.bytes = std::string();
        // The reader reports progress only now and then; this puts the exact number of rows on the
        // card while matching runs.
        job.rows = job.table->rows.size();
        job.result = mapImportRows(*job.table, job.products, job.currency);
    } catch (...) {
        job.failure = std::current_exception();
    }
}

}  // namespace

void setImportThreadHook(std::function<void()> hook) {
    threadHook() = std::move(hook);
}

QStringList recognisedColumns(const ImportTable& table) {
    const ImportColumnMap map = matchImportColumns(table);
    QStringList columns;
    for (std::size_t i = 0; i < table.keys.size(); ++i) {
        // A column counts as used when its key is among those the map chose. An empty optional in
        // the map equals no key, so it marks no column.
        const bool used =
            std::any_of(map.keys.begin(), map.keys.end(),
                        [&](const std::optional<std::string>& key) { return key == table.keys[i]; });
        if (!used) continue;
        // The file's own header, as the user wrote it; its key when the header cell was empty.
        const std::string& header =
            i < table.header.size() && !table.header[i].empty() ? table.header[i] : table.keys[i];
        columns << qs(header);
    }
    return columns;
}

QStringList importSummaryLines(const ImportResult& result, const QStringList& columns) {
    QStringList lines;
    lines << qs(l10n::tr("{added} added, {updated} updated.",
                         {{"added", static_cast<std::uint64_t>(result.added)},
                          {"updated", static_cast<std::uint64_t>(result.updated)}}));
    for (std::size_t i = 0; i < result.messages.size() && i < kShownMessages; ++i) {
        lines << QStringLiteral("• ") + qs(l10n::translate(result.messages[i].text, result.messages[i].args));
    }
    // With 25 messages the first 20 are listed and this line says 5 more; with exactly 20 it is
    // left out.
    if (result.messages.size() > kShownMessages) {
        lines << qs(l10n::tr("…and {n} more",
                             {{"n", static_cast<std::uint64_t>(result.messages.size() - kShownMessages)}}));
    }
    if (!columns.isEmpty()) {
        lines << qs(l10n::tr("Columns recognised: {columns}.",
                             {{"columns", columns.join(QStringLiteral(", ")).toStdString()}}));
    }
    return lines;
}

ImportSummary::ImportSummary(const ImportResult& result, const QStringList& columns, QWidget* parent)
    : QWidget(parent) {
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(8);
    const QStringList texts = importSummaryLines(result, columns);
    for (int i = 0; i < texts.size(); ++i) {
        const bool counts = i == 0;
        // Relies on importSummaryLines putting the counts first and, when there are columns, the
        // recognised columns last. A change to that order must be made here too.
        const bool note = !columns.isEmpty() && i == texts.size() - 1;
        QLabel* label = counts ? startLabel(texts[i], textFont(TextStyle::TitleMedium, 700), this)
                        : note ? noteLabel(texts[i], this)
                               : startLabel(texts[i], textFont(TextStyle::BodyMedium), this);
        label->setWordWrap(true);
        column->addWidget(label);
    }
}

QStringList ImportSummary::lines() const {
    QStringList texts;
    // Reads back the labels made in the constructor, which are direct children of this widget.
    for (const QLabel* label : findChildren<QLabel*>(QString(), Qt::FindDirectChildrenOnly))
        texts << label->text();
    return texts;
}

void importItemList(QWidget* screen, AppState& app) {
    const QPointer<QWidget> shown(screen);
    auto job = std::make_shared<ImportJob>();
    bool catalogueChanged = false;
    try {
        auto picked = pickImportFile(screen);
        if (!picked || shown.isNull()) return;
        job->file = std::move(*picked);
        job->products = app.data().products;
        job->currency = app.data().settings.currency;
        // The rows are matched against a copy of the catalogue; should it change meanwhile, they are matched
        // again below against the catalogue as it then is.
        const AppStateSubscription watch(app, Change::products,
                                         [&catalogueChanged] { catalogueChanged = true; });
        ImportProgress progress(screen, job->rows);
        // The job is shared and the hook copied before the worker starts. The card is closed by a
        // queued call, since widgets may be used only on the thread of the screens.
        std::thread worker([job, hook = threadHook(), done = &progress] {
            if (hook) hook();
            runImportJob(*job);
            // The progress card is waited for (joined below) before it goes.
            QMetaObject::invokeMethod(
                done, [done] { done->accept(); }, Qt::QueuedConnection);
        });
        progress.exec();
        // Joining before the job is read makes the worker's writes visible here, and it keeps the
        // card alive until the worker has finished with it.
        worker.join();
        if (job->failure) std::rethrow_exception(job->failure);
    } catch (const ImportError& error) {
        // The readers' messages are shown as they stand: they are not in the language catalogues.
        if (!shown.isNull()) showSnack(screen, QString::fromStdString(error.message()), true);
        return;
    } catch (...) {
        reportActionFailure(shown, std::current_exception());
        return;
    }
    if (shown.isNull()) return;
    const auto result = runAction(screen, [&] {
        // A product change seen while the card was open makes the worker's result stale, so the
        // parsed rows are matched again here. Otherwise the result is moved out, not copied.
        ImportResult mapped = catalogueChanged
                                  ? mapImportRows(*job->table, app.data().products, job->currency)
                                  : std::move(*job->result);
        storeImportedProducts(app, mapped);
        return mapped;
    });
    // Must come before the reset below, which frees the table along with the copied catalogue so
    // that neither is held while the summary is open.
    const QStringList columns = recognisedColumns(*job->table);
    job.reset();
    if (!result || shown.isNull()) return;
    FormOptions options;
    options.maxWidth = 460;
    showFormDialog(
        screen, [&](FormDialog&) { return new ImportSummary(*result, columns); },
        qs(l10n::tr("Import finished")), options);
}

}  // namespace tessaro
