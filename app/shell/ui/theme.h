#pragma once

#include <QColor>
#include <QPalette>

#include "app/shell/ui/app_colors.h"

class QApplication;
class QWidget;

namespace tessaro {

enum class Brightness { Light, Dark };

// The colour scheme of a theme: generated from the brand seed, with the brand's fixed colours on top.
struct ColorScheme {
    Brightness brightness = Brightness::Light;
    QColor primary;
    QColor onPrimary;
    QColor primaryContainer;
    QColor onPrimaryContainer;
    QColor secondaryContainer;
    QColor onSecondaryContainer;
    QColor surface;
    QColor surfaceContainer;  // raised surfaces: menus, the snack, the bottom action bar
    QColor onSurface;
    QColor onSurfaceVariant;
    QColor outline;
    QColor outlineVariant;
    QColor error;
    QColor onError;
    QColor inverseSurface;
    QColor onInverseSurface;
};

struct Theme {
    ColorScheme scheme;
    QColor pageBackground;
    AppColors colors;

    bool isDark() const { return scheme.brightness == Brightness::Dark; }
    // The palette that the Fusion style draws with.
    QPalette palette() const;
};

Theme buildTheme(const ColorScheme& scheme, const QColor& pageBackground, const AppColors& colors);
const Theme& lightTheme();
const Theme& darkTheme();

// Makes `theme` the application's: Fusion style, palette, the status colours, and the one style sheet on
// every window of the program (not on the platform's own dialogs), now and as they open.
void applyTheme(QApplication& app, const Theme& theme);

// Readies a platform dialog (files, printing) to open over `context`'s window. It is made without a parent
// widget, so that it takes nothing of the program's sheet; this keeps it modal and placed over the window.
void placePlatformDialog(QWidget& dialog, QWidget* context);

// The theme that `context` shows: the application's; nothing before any theme was applied. Widgets that
// paint with theme colours read it at paint time, so a switch shows at the next repaint.
const Theme* appliedThemeOf(const QWidget* context);

// The applied theme, or the light one before any was applied.
const Theme& currentTheme(const QWidget* context);

}  // namespace tessaro
