#include "app/state/app_state.h"

#include <algorithm>
#include <stdexcept>

#include "app/counter/sales_summary.h"
#include "app/data/backup_files.h"
#include "app/shell/languages.h"
#include "app/state/store_access.h"

namespace tessaro {

WriteOwed::WriteOwed(std::string cause)
    : UserError("Your change is kept, but it could not be saved: {e}. Saving will be tried again.",
                {{"e", cause}}),
      cause_(std::move(cause)) {}

AppState::AppState(std::filesystem::path dataParent, Clock clock)
    : clock_(std::move(clock)),
      store_(DataFolder(std::move(dataParent)), clock_),
      data_(std::make_unique<DataSet>()),
      service_(std::make_unique<DataService>(*data_, clock_)),
      openBill_(clock_()),
      salesSummaries_(std::make_unique<SalesSummaryCache>()) {}

FileStore& storeOf(AppState& app) {
    app.requireStore();
    return app.store_;
}

SalesSummaryCache& salesSummariesOf(AppState& app) {
    return *app.salesSummaries_;
}

DataSet& mutableData(AppState& app) {
    return *app.data_;
}

DataService& serviceOf(AppState& app) {
    return *app.service_;
}

Bill& mutableOpenBill(AppState& app) {
    return app.openBill_;
}

void AppState::requireStore() const {
    // The read started by beginLoad may be running on another thread: the store is its own until finishLoad.
    if (reading_) throw std::logic_error("the stored data is still being read");
}

AppState::ListenerId AppState::addListener(Listener listener) {
    const ListenerId id = nextListenerId_++;
    listeners_.emplace_back(id, std::make_shared<Listener>(std::move(listener)));
    return id;
}

void AppState::removeListener(ListenerId id) {
    listeners_.erase(std::remove_if(listeners_.begin(), listeners_.end(),
                                    [id](const auto& entry) { return entry.first == id; }),
                     listeners_.end());
}

void AppState::notify(const Changes& changes) {
    // A copy, so that listeners may come and go while they are called; one removed meanwhile is not called.
    const auto snapshot = listeners_;
    for (const auto& [id, listener] : snapshot) {
        const bool stillThere = std::any_of(listeners_.begin(), listeners_.end(),
                                            [id = id](const auto& entry) { return entry.first == id; });
        if (stillThere) (*listener)(changes);
    }
}

void AppState::replaceData(DataSet data) {
    // Writes still owed belong to the data being replaced; they would now write the new data's documents.
    owed_.clear();
    owedCause_.clear();
    service_->takeTouched();
    // In place: screens and the service hold references to the data set itself.
    *data_ = std::move(data);
    // Sums of the sales that are gone; the new list could even begin and end with the same sales.
    salesSummaries_->clear();
}

std::string AppState::languageCode(const std::vector<std::string>& deviceLocales) const {
    const std::string& stored = data_->settings.language;
    return stored.empty() ? deviceLanguageCode(deviceLocales) : stored;
}

void AppState::loadAppData(const std::vector<std::string>& deviceLocales,
                           const l10n::CatalogueReader& catalogues) {
    const StoredDataRead read = beginLoad();
    finishLoad(read(), deviceLocales, catalogues);
}

AppState::StoredDataRead AppState::beginLoad() {
    requireStore();
    // The time is taken here: the clock belongs to this thread.
    const LocalTime now = clock_();
    // Writes still owed belong to the data the load replaces; none may reach the store while it reads.
    owed_.clear();
    owedCause_.clear();
    reading_ = true;
    return [&store = store_, now] {
        StoredData stored;
        try {
            stored.data = store.loadAll(now);
        } catch (...) {
            // Whatever went wrong, the program starts on an empty data set and says so; the store now treats
            // every document in the folder as unread, so nothing on disk is overwritten before it is set
            // aside.
            stored.failed = true;
        }
        return stored;
    };
}

void AppState::finishLoad(StoredData stored, const std::vector<std::string>& deviceLocales,
                          const l10n::CatalogueReader& catalogues) {
    reading_ = false;
    deviceLocales_ = deviceLocales;
    catalogues_ = catalogues;
    if (stored.failed) loadError_ = std::string(kLoadErrorText);
    replaceData(stored.failed ? DataSet() : std::move(stored.data));
    loadInterfaceLanguage();
    loaded_ = true;
    notify(Changes::all());
}

void AppState::loadInterfaceLanguage() {
    l10n::loadLanguage(languageCode(deviceLocales_), catalogues_);
}

AppState::~AppState() {
    if (storeWorker_.joinable()) storeWorker_.join();
}

void AppState::runStoreWork(std::function<void()> work) {
    if (storeWorker_.joinable()) storeWorker_.join();
    storeWorker_ = std::thread(std::move(work));
}

std::string AppState::exportBackup() {
    // Refused before the store is handed over, as beginExport refuses.
    requireStore();
    if (hasOwedWrites()) throw UserError(std::string(kBackupWhileUnsaved), {{"e", owedCause_}});
    reading_ = true;
    struct HandBack {
        AppState& app;
        ~HandBack() { app.endStoreWork(); }
    } handBack{*this};
    return store_.exportBackup();
}

std::function<void(const ByteSink&)> AppState::beginExport() {
    requireStore();
    // The screens show the owed changes; a backup without them would not be what the user backed up.
    if (hasOwedWrites()) throw UserError(std::string(kBackupWhileUnsaved), {{"e", owedCause_}});
    reading_ = true;
    return [&store = store_](const ByteSink& sink) { store.exportBackup(sink); };
}

void AppState::endStoreWork() {
    // The work has handed over its result and is ending.
    if (storeWorker_.joinable() && storeWorker_.get_id() != std::this_thread::get_id()) storeWorker_.join();
    reading_ = false;
}

void AppState::restoreBackup(std::string_view text) {
    finishRestore(beginRestore()(text));
}

AppState::RestoreWork AppState::beginRestore() {
    requireStore();
    reading_ = true;
    return [&store = store_](std::string_view text) {
        RestoredData restored;
        try {
            restored.data = store.restoreBackup(text);
        } catch (...) {
            restored.failure = std::current_exception();
        }
        return restored;
    };
}

void AppState::finishRestore(RestoredData restored) {
    endStoreWork();
    if (restored.failure) {
        try {
            std::rethrow_exception(restored.failure);
        } catch (const RestoredDataUnread&) {
            // The restored folder is in place but could not be read back: as after a failed start-up load.
            // The old data must not stay in memory, where the next save would write it over the restored
            // folder.
            loadError_ = std::string(kLoadErrorText);
            replaceData(DataSet());
            takeRestoredData();
            throw;
        }
    }
    loadError_.reset();
    replaceData(std::move(restored.data));
    takeRestoredData();
}

void AppState::takeRestoredData() {
    // A bill built at the till names items of the data that is gone.
    openBill_ = Bill(clock_());
    loadInterfaceLanguage();
    notify(Changes::all());
}

DocRefs AppState::withOwed(const DocRefs& touched) const {
    // Owed documents go first, as they were first missed; a document both owed and touched is written once.
    DocRefs all = owed_;
    mergeDocRefs(all, touched);
    return all;
}

void AppState::commit(OpenBill openBill) {
    requireStore();
    const DocRefs touched = service_->takeTouched();
    Changes changes = changesOf(touched);
    if (openBill == OpenBill::changed) changes |= Change::openBill;
    // An operation that changed nothing (a removal of what was already gone) has nothing to show.
    if (!changes.empty()) notify(changes);
    // The memory already holds every owed change: a document written now without the owed ones would put
    // half of an earlier operation on disk (a paid balance without its payment). So whatever is owed goes
    // into this commit, and on failure everything is owed together.
    const DocRefs all = withOwed(touched);
    try {
        store_.save(*data_, all);
    } catch (...) {
        owed_ = all;
        owedCause_ = failureText(std::current_exception());
        throw WriteOwed(owedCause_);
    }
    owed_.clear();
    owedCause_.clear();
}

void AppState::commitWrittenFirst() {
    requireStore();
    const DocRefs touched = service_->takeTouched();
    const Changes changes = changesOf(touched);
    // As in commit: the owed documents and these are written as one, or none of them is. A failure owes
    // nothing new; the caller undoes its change.
    const DocRefs all = withOwed(touched);
    try {
        store_.save(*data_, all);
    } catch (...) {
        if (!owed_.empty()) owedCause_ = failureText(std::current_exception());
        throw;
    }
    owed_.clear();
    owedCause_.clear();
    if (!changes.empty()) notify(changes);
}

bool AppState::retryOwedWrites() noexcept {
    if (owed_.empty()) return true;
    // An export or a restore has the store: the owed documents wait for it.
    if (reading_) return false;
    try {
        // Each document is written from the data as it is now, so a retry carries every change made since.
        store_.save(*data_, owed_);
        owed_.clear();
        owedCause_.clear();
    } catch (...) {
        // Still failing: still owed; the commit that failed first has already reported it.
        try {
            owedCause_ = failureText(std::current_exception());
        } catch (...) {
        }
    }
    return owed_.empty();
}

AppStateSubscription::AppStateSubscription(AppState& app, Changes shown,
                                           std::function<void(const Changes&)> onChange)
    : app_(app), id_(app.addListener([shown, onChange = std::move(onChange)](const Changes& changes) {
          if (changes.overlaps(shown)) onChange(changes);
      })) {}

AppStateSubscription::AppStateSubscription(AppState& app, Changes shown, std::function<void()> onChange)
    : AppStateSubscription(app, shown, [onChange = std::move(onChange)](const Changes&) { onChange(); }) {}

}  // namespace tessaro
