#pragma once

#include <QScrollArea>
#include <QString>
#include <functional>
#include <vector>

#include "app/shell/ui/icons.h"
#include "app/state/app_state.h"

namespace tessaro {

class SectionHeader;
class SettingsTile;

// The Settings section: the settings the user may change as rows in six cards, each opening its dialog.
// Every text is read from the stored settings at each refresh, so a restore or a language change shows at
// once.
class SettingsScreen : public QScrollArea {
    Q_OBJECT
  public:
    explicit SettingsScreen(AppState& app, QWidget* parent = nullptr);

    // The row titled `title` (English), for tests.
    SettingsTile* tile(const QString& englishTitle) const;
    const std::vector<SectionHeader*>& headers() const { return headers_; }

  private:
    struct Row {
        const char* title;
        Icon icon;
        std::function<QString()> subtitle;
        std::function<void()> action;
        SettingsTile* tile = nullptr;
    };
    struct Group {
        const char* title;
        std::vector<Row> rows;
    };

    std::vector<Group> buildGroups();
    void refresh();

    // Row actions.
    void editText(const char* dialogTitle, const QString& current,
                  const std::function<void(Settings&, const std::string&)>& set, int lines = 1);
    void editTaxRate();
    void editLowStock();
    void changeCurrency();
    void changeLanguage();
    void addExamples();
    void store(const std::function<void(Settings&)>& change);

    AppState& app_;
    std::vector<Group> groups_;
    std::vector<SectionHeader*> headers_;
    AppStateSubscription subscription_;
};

}  // namespace tessaro
