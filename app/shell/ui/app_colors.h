#pragma once

#include <QColor>

class QWidget;

namespace tessaro {

// The status colours that both themes carry beside the toolkit's palette.
struct AppColors {
    QColor success;  // good states: paid, present, in stock
    QColor danger;   // error messages, destructive buttons, owing
    QColor warning;  // attention: low stock, late, the load-error banner
    QColor info;     // neutral highlights

    static AppColors light();
    static AppColors dark();

    // Each colour interpolated linearly between this set and `other` at t (0 = this, 1 = other); without
    // `other`, this set unchanged.
    AppColors lerp(const AppColors* other, double t) const;

    bool operator==(const AppColors&) const = default;
};

// Linear interpolation of each channel, alpha included; t is limited to 0..1.
QColor lerpColor(const QColor& a, const QColor& b, double t);

// `color` at `opacity` (0..1) of its own alpha: an opaque colour at 12 % is withOpacity(c, 0.12).
QColor withOpacity(QColor color, double opacity);

// The status colours of the theme that `context` is shown in; the light set when no theme has been applied.
AppColors appColorsOf(const QWidget* context);

}  // namespace tessaro
