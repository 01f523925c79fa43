#pragma once

#include <QToolButton>
#include <functional>
#include <optional>
#include <string>

#include "app/shell/ui/update/version_fetch.h"

namespace tessaro {

namespace engine {
class ChannelMessenger;
}

// Where the badge learns of a newer version: the run's one check unless a test gives another.
using LatestVersionSource = std::function<void(VersionFetched done)>;

// The header's "Update" button: hidden and taking no room until the check names a newer version. Pressing
// it explains the update; "Download update" asks the browser, through the open-URL channel, for the
// installer.
class UpdateBadge : public QToolButton {
    Q_OBJECT
  public:
    UpdateBadge(engine::ChannelMessenger& messenger, QWidget* parent = nullptr,
                const LatestVersionSource& source = latestVersion);

    const std::optional<std::string>& version() const { return version_; }

  protected:
    void changeEvent(QEvent* event) override;

  private:
    void showVersion(const std::optional<std::string>& version);
    void retranslate();
    void explain();

    engine::ChannelMessenger& messenger_;
    std::optional<std::string> version_;
};

// The message of the update dialog for version `version`.
QString updateMessage(const std::string& version);

}  // namespace tessaro
