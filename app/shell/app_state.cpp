#include "app/shell/app_state.h"

#include <algorithm>

#include "app/shell/languages.h"

namespace tessaro {

AppState::AppState(std::filesystem::path dataParent, Clock clock)
    : clock_(std::move(clock)),
      store_(DataFolder(std::move(dataParent)), clock_),
      data_(std::make_unique<DataSet>()),
      openBill_(clock_()) {}

DataService& AppState::service() {
    if (!service_) service_ = std::make_unique<DataService>(*data_, clock_);
    return *service_;
}

AppState::ListenerId AppState::addListener(std::function<void()> listener) {
    const ListenerId id = nextListenerId_++;
    listeners_.emplace_back(id, std::make_shared<std::function<void()>>(std::move(listener)));
    return id;
}

void AppState::removeListener(ListenerId id) {
    listeners_.erase(std::remove_if(listeners_.begin(), listeners_.end(),
                                    [id](const auto& entry) { return entry.first == id; }),
                     listeners_.end());
}

void AppState::notifyListeners() {
    // A copy, so that listeners may come and go while they are called; one removed meanwhile is not called.
    const auto snapshot = listeners_;
    for (const auto& [id, listener] : snapshot) {
        const bool stillThere = std::any_of(listeners_.begin(), listeners_.end(),
                                            [id = id](const auto& entry) { return entry.first == id; });
        if (stillThere) (*listener)();
    }
}

void AppState::replaceData(DataSet data) {
    // Writes still owed belong to the data being replaced; they would now write the new data's documents.
    pending_.clear();
    // The service holds a reference to the data it was made over, so both are replaced together.
    service_.reset();
    data_ = std::make_unique<DataSet>(std::move(data));
    service_ = std::make_unique<DataService>(*data_, clock_);
}

std::string AppState::languageCode(const std::vector<std::string>& deviceLocales) const {
    const std::string& stored = data_->settings.language;
    return stored.empty() ? deviceLanguageCode(deviceLocales) : stored;
}

void AppState::loadAppData(const std::vector<std::string>& deviceLocales,
                           const l10n::CatalogueReader& catalogues) {
    try {
        replaceData(store_.loadAll(clock_()));
    } catch (const std::exception&) {
        // Whatever went wrong, the program starts on an empty data set and says so; the store now treats
        // every document in the folder as unread, so nothing on disk is overwritten before it is set aside.
        loadError_ = std::string(kLoadErrorText);
        replaceData(DataSet());
    }
    l10n::loadLanguage(languageCode(deviceLocales), catalogues);
    loaded_ = true;
    notifyListeners();
}

void AppState::saveSettingsAndNotify() {
    notifyListeners();
    writeSettings();
}

void AppState::write(const std::string& key, std::function<void()> save) {
    retryPendingWrites();
    const auto remembered = std::find_if(pending_.begin(), pending_.end(),
                                         [&key](const auto& entry) { return entry.first == key; });
    try {
        save();
    } catch (...) {
        if (remembered == pending_.end()) pending_.emplace_back(key, std::move(save));
        throw;
    }
    if (remembered != pending_.end()) pending_.erase(remembered);
}

bool AppState::retryPendingWrites() noexcept {
    for (auto it = pending_.begin(); it != pending_.end();) {
        try {
            it->second();
            it = pending_.erase(it);
        } catch (...) {
            // Still failing: it stays owed; the operation that failed first has already reported it.
            ++it;
        }
    }
    return pending_.empty();
}

// Each write saves from the current data when it runs, so a retried write carries every change made since.
void AppState::writeSettings() {
    write("settings", [this] { store_.saveSettings(*data_); });
}
void AppState::writeProducts() {
    write("products", [this] { store_.saveProducts(*data_); });
}
void AppState::writeStudents() {
    write("customers", [this] { store_.saveStudents(*data_); });
}
void AppState::writeCounters() {
    write("counters", [this] { store_.saveCounters(*data_); });
}
void AppState::writeStaff() {
    write("staff", [this] { store_.saveStaff(*data_); });
}
void AppState::writeClasses() {
    write("classes", [this] { store_.saveClasses(*data_); });
}
void AppState::writeCharges() {
    write("charges", [this] { store_.saveCharges(*data_); });
}

void AppState::writeMovesMonth(const LocalTime& time) {
    write("moves-" + isoMonth(time), [this, time] { store_.saveMovesMonth(*data_, time); });
}

void AppState::writeEntriesYear(const LocalTime& time) {
    write("entries-" + yearKey(time), [this, time] { store_.saveEntriesYear(*data_, time); });
}

}  // namespace tessaro
