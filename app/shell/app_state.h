#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/data/data_service.h"
#include "app/data/data_set.h"
#include "app/data/file_store.h"
#include "app/data/local_time.h"
#include "app/shell/translate.h"

namespace tessaro {

// The text shown when the stored data could not be read at start-up.
inline constexpr std::string_view kLoadErrorText =
    l10n::noop("Your saved data could not be read. Restore a backup in Settings.");

// The app-wide state and change notifier: the file store, the data in memory, the operations service, the
// till's open bill and the load status. Screens read the data through it and change it only through its
// operations, each of which checks and changes the data, notifies at once, then writes the documents it
// touched one after another. A failed write reaches the caller after the change and the notification, and
// the change stays in memory: pressing the button again writes again instead of adding again.
class AppState {
  public:
    // `dataParent` is the platform's application-data folder; the data folder "tessaro" lies inside it.
    AppState(std::filesystem::path dataParent, Clock clock = systemClock());
    AppState(const AppState&) = delete;
    AppState& operator=(const AppState&) = delete;

    FileStore& store() { return store_; }
    LocalTime now() const { return clock_(); }
    const Clock& clock() const { return clock_; }
    DataSet& data() { return *data_; }
    const DataSet& data() const { return *data_; }
    // The service over the current data; made at its first use and anew whenever the data is replaced.
    DataService& service();
    Bill& openBill() { return openBill_; }
    bool loaded() const { return loaded_; }
    const std::optional<std::string>& loadError() const { return loadError_; }

    // ---- Change notification. A listener may add or remove listeners while it is called.
    using ListenerId = std::uint64_t;
    ListenerId addListener(std::function<void()> listener);
    void removeListener(ListenerId id);
    void notifyListeners();

    // ---- Start-up
    // Loads the stored data (on any failure: an empty data set and the load-error text, nothing written),
    // makes a new service, loads the interface language (the settings' or the first supported one of
    // `deviceLocales`), sets loaded and notifies.
    void loadAppData(const std::vector<std::string>& deviceLocales, const l10n::CatalogueReader& catalogues);
    // The interface language code in force for the current settings.
    std::string languageCode(const std::vector<std::string>& deviceLocales) const;

    // ---- Settings: the setup and the settings screen change data().settings directly, then call this, which
    // notifies and writes settings.json.
    void saveSettingsAndNotify();

    // ---- Writes. Every operation writes its documents through these. A write that fails is remembered and
    // tried again before the next write and when the program closes, so a change that reached memory but not
    // the disk is not lost merely because its own document is not written again before the program ends. Each
    // throws what the store throws.
    void writeSettings();
    void writeProducts();
    void writeStudents();
    void writeCounters();
    void writeStaff();
    void writeClasses();
    void writeCharges();
    void writeMovesMonth(const LocalTime& time);
    void writeEntriesYear(const LocalTime& time);
    // Tries every remembered write again; true when none is left. Never throws.
    bool retryPendingWrites() noexcept;
    bool hasPendingWrites() const { return !pending_.empty(); }

    // ---- School and items (bodies in app/school/app_state_school.cpp). Each checks and changes the data
    // through its DataService operation, notifies, then writes its documents in the order given. Classes:
    // classes.json.
    ClassGroup& saveClass(const ClassGroup& candidate);
    void deleteClass(const ClassGroup& group);
    // Staff: staff.json.
    StaffMember& saveTeacher(const StaffMember& candidate);
    DataService::TeacherRemoval removeTeacher(const StaffMember& member);
    // An item: the moves document of its opening-stock move when there is one, then products.json. A retry
    // after a failed write adds nothing again and writes both once more.
    Product& saveProduct(const Product& product);
    DataService::ProductRemoval deleteProduct(const Product& product);
    // A stock count: products.json, then the moves document of this month.
    void countStock(const Product& product, const std::string& reason, double counted);

    // ---- Students and fees
    // Each makes its change through the service, notifies, then writes the documents it touched in the order
    // given. A record id made by the caller once (a dialog keeps it while open) makes a retry after a failed
    // write find the record already made: nothing is added twice and the documents are written again.

    // Stores the student (a new one gets the next number); writes customers.json, then counters.json when the
    // student was numbered now or by an earlier attempt of the same save (the caller's copy has no number).
    Student& saveStudent(const Student& student);
    // Removes a student added by mistake (refusals as DataService::deleteStudent); writes customers.json.
    void deleteStudent(const std::string& studentId);
    // A fee payment into the student's account; writes customers.json, then the entries of the payment's
    // year.
    const AccountEntry& collectStudentPayment(Student& student, std::int64_t amount, PayMethod method,
                                              const std::string& note, const std::string& entryId);
    // A single charge without a month; writes charges.json, then customers.json.
    const FeeCharge& addFees(Student& student, const std::vector<FeeLine>& lines, const std::string& note,
                             const std::string& chargeId);
    // Takes a charge off again; writes charges.json, then customers.json (also when it was gone already, so a
    // retry still writes).
    void removeCharge(const std::string& chargeId);
    // Charges the month to the classes' active students with the tuition label translated now; writes
    // charges.json, then customers.json whenever the month has charges (so a run retried after a failed
    // write, which finds everyone charged, still writes them). The charges made by this call.
    std::vector<const FeeCharge*> chargeMonth(const std::string& month,
                                              const std::vector<std::string>& classIds,
                                              const std::vector<FeeLine>& extraLines, bool tuition);

  private:
    void replaceData(DataSet data);
    // Runs the remembered writes, then `save`; remembers `save` under `key` when it fails.
    void write(const std::string& key, std::function<void()> save);

    Clock clock_;
    FileStore store_;
    std::unique_ptr<DataSet> data_;
    std::unique_ptr<DataService> service_;
    Bill openBill_;
    bool loaded_ = false;
    std::optional<std::string> loadError_;
    std::vector<std::pair<ListenerId, std::shared_ptr<std::function<void()>>>> listeners_;
    // Writes that failed, by document, in the order the documents were first missed.
    std::vector<std::pair<std::string, std::function<void()>>> pending_;
    ListenerId nextListenerId_ = 1;
};

// Listens to an AppState for as long as it lives: a screen keeps one as a member and refreshes in the
// callback.
class AppStateSubscription {
  public:
    AppStateSubscription(AppState& app, std::function<void()> onChange)
        : app_(app), id_(app.addListener(std::move(onChange))) {}
    ~AppStateSubscription() { app_.removeListener(id_); }
    AppStateSubscription(const AppStateSubscription&) = delete;
    AppStateSubscription& operator=(const AppStateSubscription&) = delete;

  private:
    AppState& app_;
    AppState::ListenerId id_;
};

}  // namespace tessaro
