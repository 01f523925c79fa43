#pragma once

#include <QString>
#include <QVariant>
#include <functional>
#include <optional>
#include <utility>
#include <vector>

class QWidget;

namespace tessaro {

struct TextSettingOptions {
    bool number = false;  // a keyboard for decimal numbers
    int lines = 1;
};

// Checks the trimmed text of an edit dialog: nothing when it may be stored, else the message why not (shown,
// and the dialog stays open for another try).
using TextSettingCheck = std::function<std::optional<QString>(const QString& text)>;

// The one-field edit dialog, 440 wide: a field labelled `title` holding `current`, and "Save". The trimmed
// text once saved with a passing check; nothing when closed otherwise. The caller stores it after the dialog
// has closed, so that a failed write's message shows over the screen rather than over a closing dialog.
std::optional<QString> editTextSetting(QWidget* context, const QString& title, const QString& current,
                                       const TextSettingCheck& check = {},
                                       const TextSettingOptions& options = {});

using SettingChoices = std::vector<std::pair<QVariant, QString>>;

// A choice as radio rows, one per entry in order, `current` selected; choosing one closes the dialog with it.
std::optional<QVariant> pickSettingChoice(QWidget* context, const QVariant& current,
                                          const SettingChoices& choices, const QString& title);

// A choice as a wrapping row of chips, `current` selected; a chip closes the dialog with its value.
std::optional<int> pickSettingChip(QWidget* context, int current,
                                   const std::vector<std::pair<int, QString>>& chips, const QString& title,
                                   int width);

}  // namespace tessaro
