#pragma once

#include <QString>

namespace tessaro {

struct Theme;

// The application's one style sheet, built from the theme's colours: cards, buttons, fields, chips, the
// snack, the form overlay and tooltips. Widgets opt in through the properties and object names it names
// (card, variant, field, chip).
QString buildStyleSheet(const Theme& theme);

}  // namespace tessaro
