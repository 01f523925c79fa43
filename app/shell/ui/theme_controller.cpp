/*
 * Applies the preferred theme at construction, then again whenever the source's signal brings a
 * different preference.
 */
#include "app/shell/ui/theme_controller.h"

#include <QApplication>

#include "app/shell/ui/theme.h"

namespace tessaro {

ThemeController::ThemeController(QApplication& app, ColorSchemeSource& source, QObject* parent)
    : QObject(parent), app_(app), source_(&source) {
    connect(&source, &ColorSchemeSource::changed, this, &ThemeController::apply);
    dark_ = source.prefersDark();
    // Emits no themeChanged, as nobody can be connected yet; isDark() gives the starting value.
    applyTheme(app_, dark_ ? darkTheme() : lightTheme());
}

void ThemeController::apply() {
    // A destroyed source reads as null and counts as light.
    const bool dark = source_ != nullptr && source_->prefersDark();
    if (dark == dark_) return;
    dark_ = dark;
    applyTheme(app_, dark_ ? darkTheme() : lightTheme());
    emit themeChanged(dark_);
}

}  // namespace tessaro
