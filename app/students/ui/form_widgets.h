#pragma once

#include <QString>
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "app/shell/ui/form_dialog.h"
#include "app/shell/ui/icons.h"
#include "app/shell/ui/tone.h"

class QLabel;
class QObject;
class QWidget;

namespace tessaro {

struct Currency;
struct Product;

// The small pieces the fee and student forms are built of.

// A bold heading over a group of chips.
QLabel* headingLabel(const QString& text);
// A wrapping plain-text line in a theme colour.
QLabel* noteLabel(const QString& text, const Tone& tone);
// Two views side by side with equal widths (`firstShare` : `secondShare` when given).
QWidget* sideBySide(QWidget* first, QWidget* second, int firstShare = 1, int secondShare = 1);
// One filter chip per fee item ("name · price"); a tap adds the item's id to `chosen` or takes it out, then
// calls `changed`.
QWidget* feeItemChips(const std::vector<const Product*>& items, const Currency& currency,
                      std::set<std::string>& chosen, std::function<void()> changed);
// A form's options with one filled button (named `objectName` for tests) whose press runs `onPress`.
FormOptions singleActionForm(int maxWidth, const QString& label, const char* objectName,
                             std::function<void(FormDialog&)> onPress,
                             std::optional<Icon> icon = std::nullopt);
// A rounded box tinted with `tone` holding `content`.
QWidget* tintedBox(QWidget* content, const Tone& tone);

}  // namespace tessaro
