#include "app/shell/ui/fonts.h"

#include <QFontDatabase>
#include <QStringList>

// Resources of a static library are registered by hand; it must happen outside any namespace.
static void initFontResources() {
    Q_INIT_RESOURCE(fonts);
}

namespace tessaro {

bool registerBundledFonts() {
    static const bool registered = [] {
        initFontResources();
        bool ok = true;
        for (const char* file :
             {"PublicSans-Regular.ttf", "PublicSans-Medium.ttf", "PublicSans-SemiBold.ttf",
              "PublicSans-Bold.ttf", "PublicSans-ExtraBold.ttf", "MaterialIcons-Regular.ttf"}) {
            if (QFontDatabase::addApplicationFont(QStringLiteral(":/fonts/") + QLatin1String(file)) < 0)
                ok = false;
        }
        return ok;
    }();
    return registered;
}

QString uiFontFamily() {
    return QStringLiteral("Public Sans");
}

QString iconFontFamily() {
    return QStringLiteral("Material Icons");
}

namespace {

int pixelSizeOf(TextStyle style) {
    switch (style) {
        case TextStyle::LabelSmall:
            return 11;
        case TextStyle::LabelMedium:
            return 12;
        case TextStyle::BodySmall:
            return 12;
        case TextStyle::BodyMedium:
            return 14;
        case TextStyle::TitleMedium:
            return 16;
        case TextStyle::TitleLarge:
            return 22;
    }
    return 14;
}

int weightOf(TextStyle style) {
    switch (style) {
        case TextStyle::LabelSmall:
        case TextStyle::LabelMedium:
        case TextStyle::TitleMedium:
            return 500;
        default:
            return 400;
    }
}

}  // namespace

QFont textFontOfSize(int pixelSize, int weight) {
    QFont font;
    // Arabic and Urdu need one font with every letter of both ahead of the general fallback: DejaVu Sans has
    // the Arabic letters but not Urdu's ہ and ے, and letters from two fonts do not join.
    font.setFamilies({uiFontFamily(), QStringLiteral("Noto Sans"), QStringLiteral("Noto Sans Arabic"),
                      QStringLiteral("DejaVu Sans")});
    font.setPixelSize(pixelSize);
    font.setWeight(static_cast<QFont::Weight>(weight > 0 ? weight : 400));
    return font;
}

QFont textFont(TextStyle style, int weight) {
    return textFontOfSize(pixelSizeOf(style), weight > 0 ? weight : weightOf(style));
}

QFont iconFont(int pixelSize) {
    QFont font(iconFontFamily());
    font.setPixelSize(pixelSize);
    font.setStyleStrategy(QFont::NoFontMerging);
    return font;
}

}  // namespace tessaro
