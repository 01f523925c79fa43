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
    // The service holds a reference to the data it was made over, so both are replaced together.
    service_.reset();
    data_ = std::make_unique<DataSet>(std::move(data));
    service_ = std::make_unique<DataService>(*data_, clock_);
}

std::string AppState::languageCode(const std::vector<std::string>& deviceLocales) const {
    const std::string& stored = data_->settings.language;
    return stored.empty() ? deviceLanguageCode(deviceLocales) : stored;
}

void AppState::loadAppData(const std::vector<std::string>& deviceLocales, const l10n::CatalogueReader& catalogues) {
    try {
        replaceData(store_.loadAll(clock_()));
    } catch (const std::exception&) {
        // Whatever went wrong, the program starts on an empty data set and says so; the store now treats every
        // document in the folder as unread, so nothing on disk is overwritten before it is set aside.
        loadError_ = std::string(kLoadErrorText);
        replaceData(DataSet());
    }
    l10n::loadLanguage(languageCode(deviceLocales), catalogues);
    loaded_ = true;
    notifyListeners();
}

void AppState::saveSettingsAndNotify() {
    notifyListeners();
    store_.saveSettings(*data_);
}

}  // namespace tessaro
