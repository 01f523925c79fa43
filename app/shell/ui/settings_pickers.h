#pragma once

#include <optional>
#include <string>

#include "app/data/currency.h"

class QWidget;

namespace tessaro {

// The currency chooser: a chip per built-in currency (choosing one closes the form with it) and "Another
// currency" typed as code, symbol and decimals. A typed currency that parseMoney could not read back is
// refused with a message and the form stays open. Nothing when closed otherwise.
std::optional<Currency> pickCurrency(QWidget* context, const Currency& current);

// The language chooser: "Same as this device" (the empty text) and the interface languages by their own
// names, `current` marked. The value chosen, or nothing when closed otherwise.
std::optional<std::string> pickLanguage(QWidget* context, const std::string& current);

}  // namespace tessaro
