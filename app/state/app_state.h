#pragma once

#include <cstdint>
#include <exception>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "app/data/data_service.h"
#include "app/data/data_set.h"
#include "app/data/doc_ref.h"
#include "app/data/file_io.h"
#include "app/data/file_store.h"
#include "app/data/local_time.h"
#include "app/data/user_error.h"
#include "app/shell/translate.h"
#include "app/state/change.h"

namespace tessaro {

class SalesSummaryCache;

// The text shown when the stored data could not be read at start-up.
inline constexpr std::string_view kLoadErrorText =
    l10n::noop("Your saved data could not be read. Restore a backup in Settings.");

// A change that reached memory but not the disk. The change stays, its documents are owed and written again
// before the next commit and when the program closes; the form that made it closes with this message.
class WriteOwed : public UserError {
  public:
    explicit WriteOwed(std::string cause);
    // What the store reported, for the log.
    const std::string& cause() const { return cause_; }

  private:
    std::string cause_;
};

// The app-wide state and change notifier: the data in memory, the operations service over it, the till's
// open bill, the load status and the file store behind them. Screens read the data through it and change it
// only through the app-state operations (app/state/<feature>_operations.h): each runs its checked service
// operation, then commit(), which notifies the listeners of what changed and writes the documents the
// service touched. The data set is one object for the program's life: a load or a restore replaces its
// content in place, so that a screen's reference to it stays valid (records are looked up again by id).
class AppState {
  public:
    // `dataParent` is the platform's application-data folder; the data folder "tessaro" lies inside it.
    AppState(std::filesystem::path dataParent, Clock clock = systemClock());
    ~AppState();
    AppState(const AppState&) = delete;
    AppState& operator=(const AppState&) = delete;

    LocalTime now() const { return clock_(); }
    const Clock& clock() const { return clock_; }
    // Screens read; only the app-state operations change the data, the service over it and the open bill
    // (app/state/store_access.h).
    const DataSet& data() const { return *data_; }
    const DataService& service() const { return *service_; }
    const Bill& openBill() const { return openBill_; }
    bool loaded() const { return loaded_; }
    const std::optional<std::string>& loadError() const { return loadError_; }
    // The documents the start-up load did not read whole (the warning banner names them).
    const std::vector<DamagedDoc>& damagedDocs() const {
        requireStore();
        return store_.damagedDocs();
    }

    // ---- Change notification. A listener may add or remove listeners while it is called.
    using Listener = std::function<void(const Changes&)>;
    using ListenerId = std::uint64_t;
    ListenerId addListener(Listener listener);
    void removeListener(ListenerId id);
    void notify(const Changes& changes);

    // ---- Start-up
    // Loads the stored data (on any failure: an empty data set and the load-error text, nothing written),
    // loads the interface language (the settings' or the first supported one of `deviceLocales`), sets
    // loaded and notifies every change. The two halves below, one after the other on this thread.
    void loadAppData(const std::vector<std::string>& deviceLocales, const l10n::CatalogueReader& catalogues);

    // The start-up load in two halves, so that the stored data can be read on another thread while the
    // window shows the loading page.
    // What the read found, handed from the thread that read it to finishLoad.
    struct StoredData {
        DataSet data;
        // Nothing read can be trusted: the data starts empty with the load-error text, and the store treats
        // every document in the folder as unread.
        bool failed = false;
    };
    using StoredDataRead = std::function<StoredData()>;
    // Hands the file store over to the read it returns, which touches the store and nothing else of the app
    // state, turns every failure of the read into `failed`, and may run on any thread, once. Until finishLoad
    // every operation that would reach the store refuses with std::logic_error, as does a second beginLoad.
    StoredDataRead beginLoad();
    // On the thread of the screens, after the read has returned: puts the data in place, loads the interface
    // language, sets loaded and notifies every change.
    void finishLoad(StoredData stored, const std::vector<std::string>& deviceLocales,
                    const l10n::CatalogueReader& catalogues);
    // Between beginLoad and finishLoad.
    bool loading() const { return reading_; }
    // The interface language code in force for the current settings.
    std::string languageCode(const std::vector<std::string>& deviceLocales) const;

    // ---- Backup
    // Every document of the data folder as one backup text (FileStore::exportBackup). Refused with
    // kBackupWhileUnsaved while a write is owed or a commit's renames are not done.
    std::string exportBackup();
    // The same in two halves, so that the export runs off the thread of the screens: beginExport refuses at
    // once (as exportBackup does) or hands the file store over to the work it returns, which may run on any
    // thread, once, and hands the backup's text to its sink in pieces (FileStore::exportBackup);
    // endStoreWork, on the thread of the screens, hands the store back. Meanwhile every way to the store
    // refuses, as during the start-up read.
    std::function<void(const ByteSink&)> beginExport();
    void endStoreWork();
    // Puts the backup in place of the data folder and its data in place of the data in memory (the same data
    // set object, so screens keep their reference), forgets the owed writes, empties the open bill, loads the
    // restored language (with the device locales and catalogues of the start-up load) and notifies every
    // change. A backup that is refused changes nothing; a reload that fails after the folder was replaced
    // leaves an empty data set and the load-error text, as a failed start-up does. Both reach the caller.
    void restoreBackup(std::string_view text);
    // The restore in two halves, as the export: beginRestore hands the store over to the work it returns,
    // which restores the text it is given (on any thread, once) and never throws; finishRestore, on the
    // thread of the screens, hands the store back and then does what restoreBackup does after the store's
    // part, throwing what restoreBackup would throw.
    struct RestoredData {
        DataSet data;
        std::exception_ptr failure;
    };
    using RestoreWork = std::function<RestoredData(std::string_view text)>;
    RestoreWork beginRestore();
    void finishRestore(RestoredData restored);
    // Runs `work` on a thread that the app state keeps and joins (the next store work, endStoreWork,
    // finishRestore and the app state's end wait for it), so that the store never goes while it is used.
    void runStoreWork(std::function<void()> work);

    // Loads the interface language the settings name (the device's when they name none) from the sources of
    // the start-up load, so that one reader serves the start, a restore and the user's choice.
    void loadInterfaceLanguage();

    // ---- Commits. Every app-state operation ends in one of these.
    // What an operation changes beside its documents: only the till's open bill lives in no document.
    enum class OpenBill : bool { unchanged, changed };
    // Notifies the changes of the documents the service touched (changesOf), with the open bill when it
    // changed, then writes the owed documents and the touched ones as one commit. When that write fails all
    // of them are owed and WriteOwed is thrown: the change stays in memory.
    void commit(OpenBill openBill = OpenBill::unchanged);
    // For a change that must be on disk before anyone sees it (the setup's answers): writes the touched
    // documents first (with the owed ones, as one commit) and notifies their changes only when they are
    // written. A failed write owes nothing new and reaches the caller as the store threw it; the caller
    // undoes its change.
    void commitWrittenFirst();
    // Tries every owed document again; true when none is left. Never throws.
    bool retryOwedWrites() noexcept;
    bool hasOwedWrites() const { return !owed_.empty(); }
    const DocRefs& owedWrites() const { return owed_; }
    // What the store said when the owed documents were last tried (empty when none is owed).
    const std::string& owedWriteCause() const { return owedCause_; }

  private:
    friend FileStore& storeOf(AppState& app);
    friend DataSet& mutableData(AppState& app);
    friend DataService& serviceOf(AppState& app);
    friend Bill& mutableOpenBill(AppState& app);
    friend SalesSummaryCache& salesSummariesOf(AppState& app);
    void replaceData(DataSet data);
    // Refuses while the start-up read has the store.
    void requireStore() const;
    void takeRestoredData();
    // The owed documents followed by `touched`, each once.
    DocRefs withOwed(const DocRefs& touched) const;

    Clock clock_;
    FileStore store_;
    std::unique_ptr<DataSet> data_;
    std::unique_ptr<DataService> service_;
    Bill openBill_;
    // The reports' period sums, kept for the whole run so that a Reports screen made again, or a period seen
    // before, costs no new pass over the sales. New sales are added to them as they come; data replaced by a
    // load or a restore empties them.
    std::unique_ptr<SalesSummaryCache> salesSummaries_;
    bool loaded_ = false;
    // The start-up read, an export or a restore has the store; only the thread of the screens reads or sets
    // this.
    bool reading_ = false;
    std::thread storeWorker_;
    std::optional<std::string> loadError_;
    std::vector<std::string> deviceLocales_;
    l10n::CatalogueReader catalogues_;
    std::vector<std::pair<ListenerId, std::shared_ptr<Listener>>> listeners_;
    // Documents whose write failed, in the order first missed; written from the data as it is then.
    DocRefs owed_;
    std::string owedCause_;
    ListenerId nextListenerId_ = 1;
};

// Listens to an AppState for as long as it lives: a screen keeps one as a member, names the collections it
// shows, and refreshes in the callback, which runs only when one of them changed.
class AppStateSubscription {
  public:
    AppStateSubscription(AppState& app, Changes shown, std::function<void(const Changes&)> onChange);
    AppStateSubscription(AppState& app, Changes shown, std::function<void()> onChange);
    ~AppStateSubscription() { app_.removeListener(id_); }
    AppStateSubscription(const AppStateSubscription&) = delete;
    AppStateSubscription& operator=(const AppStateSubscription&) = delete;

  private:
    AppState& app_;
    AppState::ListenerId id_;
};

}  // namespace tessaro
