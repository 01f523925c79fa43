#pragma once

#include <QWidget>
#include <string_view>

#include "app/shell/translate.h"

class QLabel;

namespace tessaro {

// Shown instead of everything else when another copy of the program holds the data folder.
inline constexpr std::string_view kFolderInUseText = l10n::noop(
    "Tessaro is already open on this computer. Use the window that is open; this one cannot change your "
    "data.");

// The header bar and the refusal in the centre, in the current language; nothing else is reachable, and
// nothing of the data folder is read or written.
class FolderInUsePage : public QWidget {
    Q_OBJECT
  public:
    explicit FolderInUsePage(QWidget* parent = nullptr);
    QLabel* message() const { return message_; }

  private:
    QLabel* message_;
};

}  // namespace tessaro
