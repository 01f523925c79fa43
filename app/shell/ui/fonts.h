#pragma once

#include <QFont>
#include <QString>

namespace tessaro {

// Registers the bundled Public Sans weights and the icon font from the resources; later calls do nothing.
// Returns false when a font could not be registered (the system fonts serve then).
bool registerBundledFonts();

// The interface family; scripts that it lacks fall back to the system's fonts.
QString uiFontFamily();
QString iconFontFamily();

// The sizes of the interface's text roles, in pixels.
enum class TextStyle {
    LabelSmall,   // 11
    LabelMedium,  // 12
    BodySmall,    // 12
    BodyMedium,   // 14
    TitleMedium,  // 16
    TitleLarge,   // 22
};

// The interface font in a text role; `weight` 100..900 replaces the role's own weight.
QFont textFont(TextStyle style, int weight = 0);
QFont textFontOfSize(int pixelSize, int weight = 0);

// The icon font at `pixelSize`.
QFont iconFont(int pixelSize);

}  // namespace tessaro
