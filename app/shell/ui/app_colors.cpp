/*
 * Supplies the status colours of the light and dark themes and the arithmetic to blend or fade
 * them. AppColors::lerp blends whole sets through lerpColor, and appColorsOf picks the set for a
 * widget.
 */
#include "app/shell/ui/app_colors.h"

#include <algorithm>

#include "app/shell/ui/theme.h"

namespace tessaro {

AppColors AppColors::light() {
    return {QColor(0x0F, 0x7A, 0x4D), QColor(0xB4, 0x38, 0x2A), QColor(0x8A, 0x5A, 0x00),
            QColor(0x06, 0x73, 0x9B)};
}

AppColors AppColors::dark() {
    return {QColor(0x4A, 0xDE, 0x9A), QColor(0xFF, 0x8A, 0x7A), QColor(0xF2, 0xB8, 0x4B),
            QColor(0x5C, 0xC8, 0xF0)};
}

QColor lerpColor(const QColor& a, const QColor& b, double t) {
    t = std::clamp(t, 0.0, 1.0);
    // The cast cuts off decimals, so adding 0.5 rounds to the nearest step: 10 to 13 at t = 0.5 is
    // 11.5 and gives 12. This relies on channels not being negative, which the clamp of t ensures.
    auto mix = [t](int x, int y) { return static_cast<int>(x + (y - x) * t + 0.5); };
    return QColor(mix(a.red(), b.red()), mix(a.green(), b.green()), mix(a.blue(), b.blue()),
                  mix(a.alpha(), b.alpha()));
}

QColor withOpacity(QColor color, double opacity) {
    // Scales the alpha already there: a colour at 0.5 with opacity 0.5 ends at 0.25.
    color.setAlphaF(color.alphaF() * static_cast<float>(std::clamp(opacity, 0.0, 1.0)));
    return color;
}

AppColors AppColors::lerp(const AppColors* other, double t) const {
    if (other == nullptr) return *this;
    return {lerpColor(success, other->success, t), lerpColor(danger, other->danger, t),
            lerpColor(warning, other->warning, t), lerpColor(info, other->info, t)};
}

AppColors appColorsOf(const QWidget* context) {
    const Theme* theme = appliedThemeOf(context);
    return theme != nullptr ? theme->colors : AppColors::light();
}

}  // namespace tessaro
