/*
 * Turns a tone into a colour when asked, so a role follows the applied theme while a fixed colour
 * ignores it.
 */
#include "app/shell/ui/tone.h"

#include "app/shell/ui/theme.h"

namespace tessaro {

QColor Tone::resolve(const QWidget* context) const {
    // An unset tone also leaves here, with an invalid QColor.
    if (!role_) return color_;
    const Theme& theme = currentTheme(context);
    switch (*role_) {
        case ToneRole::Success:
            return theme.colors.success;
        case ToneRole::Danger:
            return theme.colors.danger;
        case ToneRole::Warning:
            return theme.colors.warning;
        case ToneRole::Info:
            return theme.colors.info;
        case ToneRole::Primary:
            return theme.scheme.primary;
        case ToneRole::Muted:
            return theme.scheme.onSurfaceVariant;
    }
    // Reached only by a role value outside the enum.
    return color_;
}

}  // namespace tessaro
