#include "app/shell/ui/theme.h"

#include <QApplication>
#include <QCheckBox>
#include <QEvent>
#include <QLabel>
#include <QPainter>
#include <QPointer>
#include <QProxyStyle>
#include <QRadioButton>
#include <QStyleFactory>
#include <QStyleOption>
#include <QVariant>
#include <QWidget>
#include <QWindow>
#include <algorithm>

#include "app/shell/ui/control_indicators.h"
#include "app/shell/ui/fonts.h"
#include "app/shell/ui/style_sheet.h"
#include "app/shell/ui/ui_text.h"

namespace tessaro {

namespace {

// The dynamic property that names the theme a widget (or the application) shows.
constexpr const char* kThemeProperty = "tessaroTheme";
constexpr const char* kFusionProperty = "tessaroFusion";

ColorScheme lightScheme() {
    ColorScheme s;
    s.brightness = Brightness::Light;
    s.primary = QColor(0x06, 0x81, 0xAE);
    s.onPrimary = Qt::white;
    s.primaryContainer = QColor(0xC3, 0xE8, 0xFF);
    s.onPrimaryContainer = QColor(0x00, 0x1E, 0x2C);
    s.secondaryContainer = QColor(0xCF, 0xE6, 0xF1);
    s.onSecondaryContainer = QColor(0x0A, 0x1E, 0x26);
    s.surface = Qt::white;
    s.surfaceContainer = QColor(0xEA, 0xEF, 0xF2);
    s.onSurface = QColor(0x0D, 0x1D, 0x23);
    s.onSurfaceVariant = QColor(0x40, 0x48, 0x4D);
    s.outline = QColor(0x70, 0x78, 0x7D);
    s.outlineVariant = QColor(0xC0, 0xC7, 0xCD);
    s.error = QColor(0xB4, 0x38, 0x2A);
    s.onError = Qt::white;
    s.inverseSurface = QColor(0x2C, 0x31, 0x34);
    s.onInverseSurface = QColor(0xEE, 0xF1, 0xF4);
    return s;
}

ColorScheme darkScheme() {
    ColorScheme s;
    s.brightness = Brightness::Dark;
    s.primary = QColor(0x09, 0x9F, 0xD5);
    s.onPrimary = QColor(0x00, 0x34, 0x4A);
    s.primaryContainer = QColor(0x00, 0x4C, 0x69);
    s.onPrimaryContainer = QColor(0xC3, 0xE8, 0xFF);
    s.secondaryContainer = QColor(0x33, 0x4A, 0x55);
    s.onSecondaryContainer = QColor(0xCF, 0xE6, 0xF1);
    s.surface = QColor(0x12, 0x1B, 0x20);
    s.surfaceContainer = QColor(0x1B, 0x25, 0x2A);
    s.onSurface = QColor(0xDE, 0xE3, 0xE6);
    s.onSurfaceVariant = QColor(0xC0, 0xC7, 0xCD);
    s.outline = QColor(0x8A, 0x92, 0x97);
    s.outlineVariant = QColor(0x40, 0x48, 0x4D);
    s.error = QColor(0xE5, 0x80, 0x6F);
    s.onError = QColor(0x60, 0x14, 0x10);
    s.inverseSurface = QColor(0xDE, 0xE3, 0xE6);
    s.onInverseSurface = QColor(0x2C, 0x31, 0x34);
    return s;
}

}  // namespace

QPalette Theme::palette() const {
    const ColorScheme& s = scheme;
    QPalette p;
    for (auto group : {QPalette::Active, QPalette::Inactive}) {
        p.setColor(group, QPalette::Window, pageBackground);
        p.setColor(group, QPalette::WindowText, s.onSurface);
        p.setColor(group, QPalette::Base, s.surface);
        p.setColor(group, QPalette::AlternateBase, s.surfaceContainer);
        p.setColor(group, QPalette::Text, s.onSurface);
        p.setColor(group, QPalette::PlaceholderText, s.onSurfaceVariant);
        p.setColor(group, QPalette::Button, s.surface);
        p.setColor(group, QPalette::ButtonText, s.onSurface);
        p.setColor(group, QPalette::BrightText, s.error);
        p.setColor(group, QPalette::Highlight, s.primary);
        p.setColor(group, QPalette::HighlightedText, s.onPrimary);
        p.setColor(group, QPalette::Link, s.primary);
        p.setColor(group, QPalette::ToolTipBase, s.inverseSurface);
        p.setColor(group, QPalette::ToolTipText, s.onInverseSurface);
        p.setColor(group, QPalette::Light, s.surface);
        p.setColor(group, QPalette::Midlight, s.outlineVariant);
        p.setColor(group, QPalette::Mid, s.outline);
        p.setColor(group, QPalette::Dark, s.outline);
        p.setColor(group, QPalette::Shadow, QColor(0, 0, 0, 80));
    }
    const QColor disabledText = withOpacity(s.onSurface, 0.38);
    p.setColor(QPalette::Disabled, QPalette::Window, pageBackground);
    p.setColor(QPalette::Disabled, QPalette::Base, s.surface);
    p.setColor(QPalette::Disabled, QPalette::Button, s.surface);
    p.setColor(QPalette::Disabled, QPalette::WindowText, disabledText);
    p.setColor(QPalette::Disabled, QPalette::Text, disabledText);
    p.setColor(QPalette::Disabled, QPalette::ButtonText, disabledText);
    p.setColor(QPalette::Disabled, QPalette::PlaceholderText, disabledText);
    p.setColor(QPalette::Disabled, QPalette::Highlight, s.outlineVariant);
    return p;
}

Theme buildTheme(const ColorScheme& scheme, const QColor& pageBackground, const AppColors& colors) {
    return Theme{scheme, pageBackground, colors};
}

const Theme& lightTheme() {
    static const Theme theme = buildTheme(lightScheme(), QColor(0xF4, 0xF9, 0xFB), AppColors::light());
    return theme;
}

const Theme& darkTheme() {
    static const Theme theme = buildTheme(darkScheme(), QColor(0x0B, 0x14, 0x18), AppColors::dark());
    return theme;
}

namespace {

// The buttons whose focus ring goes round their indicator rather than round the whole button.
bool hasRingedIndicator(const QWidget* widget) {
    return qobject_cast<const QCheckBox*>(widget) != nullptr ||
           qobject_cast<const QRadioButton*>(widget) != nullptr;
}

// Fusion, with a push button's text beside its icon in right-to-left lines. Fusion's label lands at the left
// of the room beside the icon, the far side in a right-to-left button: a wide button showed its text away
// from its icon, a tight one (the file dialog's "Save") cut the text's first letters.
class ProgramStyle : public QProxyStyle {
  public:
    ProgramStyle() : QProxyStyle(QStyleFactory::create(QStringLiteral("Fusion"))) {}

    // Fusion's thumb is a shade of the window colour, below 3:1 against its track in both themes; it is
    // drawn over in the outline's colour, the rest of the bar as Fusion draws it.
    void drawComplexControl(ComplexControl control, const QStyleOptionComplex* option, QPainter* painter,
                            const QWidget* widget) const override {
        QProxyStyle::drawComplexControl(control, option, painter, widget);
        const auto* bar = qstyleoption_cast<const QStyleOptionSlider*>(option);
        if (control != CC_ScrollBar || bar == nullptr || bar->maximum <= bar->minimum) return;
        const QRect thumb = proxy()->subControlRect(control, option, SC_ScrollBarSlider, widget);
        if (thumb.isEmpty()) return;
        const ColorScheme& scheme = currentTheme(widget).scheme;
        const bool active = (bar->activeSubControls & SC_ScrollBarSlider) && (bar->state & State_Sunken);
        painter->save();
        painter->setRenderHint(QPainter::Antialiasing);
        painter->setPen(Qt::NoPen);
        painter->setBrush(active ? scheme.onSurface : scheme.onSurfaceVariant);
        const QRectF shape = QRectF(thumb).adjusted(2, 2, -2, -2);
        const double radius = std::min(shape.width(), shape.height()) / 2;
        painter->drawRoundedRect(shape, radius, radius);
        painter->restore();
    }

    int pixelMetric(PixelMetric metric, const QStyleOption* option, const QWidget* widget) const override {
        if (isSwitch(widget)) {
            if (metric == PM_IndicatorWidth) return kSwitchWidth;
            if (metric == PM_IndicatorHeight) return kSwitchHeight;
            if (metric == PM_CheckBoxLabelSpacing) return 10;
        }
        return QProxyStyle::pixelMetric(metric, option, widget);
    }

    // A plain-text label forces the direction of its text's first letter on its line, and places the line by
    // it: an Arabic line opening with a Latin name or a number ran left to right from the left edge. Every
    // label's line runs in the interface's direction (the label's layout direction) and stands where its
    // alignment says in that direction.
    void drawItemText(QPainter* painter, const QRect& rect, int flags, const QPalette& palette, bool enabled,
                      const QString& text, QPalette::ColorRole textRole) const override {
        constexpr int kForced = Qt::TextForceLeftToRight | Qt::TextForceRightToLeft;
        const auto* label = painter != nullptr && painter->device() != nullptr &&
                                    painter->device()->devType() == QInternal::Widget
                                ? qobject_cast<const QLabel*>(static_cast<QWidget*>(painter->device()))
                                : nullptr;
        if ((flags & kForced) != 0 && label != nullptr) {
            const Qt::LayoutDirection direction = lineDirection(label);
            const Qt::Alignment alignment = QStyle::visualAlignment(direction, label->alignment());
            flags = (flags & ~(kForced | Qt::AlignHorizontal_Mask)) |
                    static_cast<int>(alignment & (Qt::AlignHorizontal_Mask | Qt::AlignAbsolute)) |
                    (direction == Qt::RightToLeft ? Qt::TextForceRightToLeft : Qt::TextForceLeftToRight);
        }
        QProxyStyle::drawItemText(painter, rect, flags, palette, enabled, text, textRole);
    }

    void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                       const QWidget* widget) const override {
        // Fusion's focus frame is a square around a button's label. A push or tool button's ring is its own
        // border in the sheet, following its corners; a check box, switch or radio button is ringed round
        // its indicator.
        if (element == PE_FrameFocusRect && qobject_cast<const QAbstractButton*>(widget) != nullptr) {
            if (hasRingedIndicator(widget)) drawIndicatorFocusRing(option, painter, widget);
            return;
        }
        if (!drawThemedIndicator(element, option, painter, widget))
            QProxyStyle::drawPrimitive(element, option, painter, widget);
    }

    // As the common style composes a check box, with the parts placed by this style: the common style
    // places them by its own rects, past what this style moves.
    void drawIndicatorButton(bool radio, const QStyleOption* option, QPainter* painter,
                             const QWidget* widget) const {
        const auto* button = qstyleoption_cast<const QStyleOptionButton*>(option);
        if (button == nullptr) return;
        QStyleOptionButton part = *button;
        part.rect =
            proxy()->subElementRect(radio ? SE_RadioButtonIndicator : SE_CheckBoxIndicator, button, widget);
        proxy()->drawPrimitive(radio ? PE_IndicatorRadioButton : PE_IndicatorCheckBox, &part, painter,
                               widget);
        part.rect =
            proxy()->subElementRect(radio ? SE_RadioButtonContents : SE_CheckBoxContents, button, widget);
        proxy()->drawControl(radio ? CE_RadioButtonLabel : CE_CheckBoxLabel, &part, painter, widget);
        if (button->state & State_HasFocus) drawIndicatorFocusRing(option, painter, widget);
    }

    // The indicator stands `kIndicatorRingRoom` in from the start edge, the label as much further from it,
    // and the widget is tall enough for the ring: the focus ring is whole in either direction and clear of
    // the label.
    QRect subElementRect(SubElement element, const QStyleOption* option,
                         const QWidget* widget) const override {
        QRect rect = QProxyStyle::subElementRect(element, option, widget);
        if (!hasRingedIndicator(widget)) return rect;
        const bool rtl = option->direction == Qt::RightToLeft;
        switch (element) {
            case SE_CheckBoxIndicator:
            case SE_RadioButtonIndicator:
                rect.translate(rtl ? -kIndicatorRingRoom : kIndicatorRingRoom, 0);
                break;
            case SE_CheckBoxContents:
            case SE_RadioButtonContents:
            case SE_CheckBoxFocusRect:
            case SE_RadioButtonFocusRect:
                // The ring's room on both sides of the indicator, so that it keeps off the label too.
                if (rtl) {
                    rect.setRight(rect.right() - 2 * kIndicatorRingRoom);
                } else {
                    rect.setLeft(rect.left() + 2 * kIndicatorRingRoom);
                }
                break;
            default:
                break;
        }
        return rect;
    }

    QSize sizeFromContents(ContentsType type, const QStyleOption* option, const QSize& contents,
                           const QWidget* widget) const override {
        QSize size = QProxyStyle::sizeFromContents(type, option, contents, widget);
        if ((type == CT_CheckBox || type == CT_RadioButton) && hasRingedIndicator(widget)) {
            const int indicator = proxy()->pixelMetric(
                type == CT_CheckBox ? PM_IndicatorHeight : PM_ExclusiveIndicatorHeight, option, widget);
            size.rwidth() += 2 * kIndicatorRingRoom;
            size.setHeight(std::max(size.height(), indicator + 2 * kIndicatorRingRoom));
        }
        return size;
    }

    void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                     const QWidget* widget) const override {
        if ((element == CE_CheckBox || element == CE_RadioButton) && hasRingedIndicator(widget)) {
            drawIndicatorButton(element == CE_RadioButton, option, painter, widget);
            return;
        }
        const auto* button = qstyleoption_cast<const QStyleOptionButton*>(option);
        if (element != CE_PushButtonLabel || button == nullptr || button->direction != Qt::RightToLeft ||
            button->icon.isNull() || button->text.isEmpty() ||
            (button->features & QStyleOptionButton::HasMenu)) {
            QProxyStyle::drawControl(element, option, painter, widget);
            return;
        }
        // Icon and text centred together as Fusion does, the icon at the start (right) edge and the text
        // against it, aligned absolutely so that the right-to-left painter does not turn it around.
        constexpr int kIconSpacing = 4;
        int flags = Qt::AlignVCenter | Qt::TextShowMnemonic;
        if (!proxy()->styleHint(SH_UnderlineShortcut, button, widget)) flags |= Qt::TextHideMnemonic;
        const QIcon::Mode mode = !(button->state & State_Enabled)   ? QIcon::Disabled
                                 : (button->state & State_HasFocus) ? QIcon::Active
                                                                    : QIcon::Normal;
        const QPixmap pixmap = button->icon.pixmap(button->iconSize, painter->device()->devicePixelRatio(),
                                                   mode, (button->state & State_On) ? QIcon::On : QIcon::Off);
        const QSize icon = pixmap.deviceIndependentSize().toSize();
        const QRect& rect = button->rect;
        const int textWidth = button->fontMetrics.boundingRect(rect, flags, button->text).width();
        const int start = rect.right() - (rect.width() - (icon.width() + kIconSpacing + textWidth)) / 2;
        QRect iconRect(start - icon.width() + 1, rect.y() + (rect.height() - icon.height()) / 2, icon.width(),
                       icon.height());
        QRect textRect = rect;
        textRect.setRight(iconRect.left() - kIconSpacing);
        if (button->state & (State_On | State_Sunken)) {
            const QPoint shift(proxy()->pixelMetric(PM_ButtonShiftHorizontal, option, widget),
                               proxy()->pixelMetric(PM_ButtonShiftVertical, option, widget));
            iconRect.translate(shift);
            textRect.translate(shift);
        }
        painter->drawPixmap(iconRect, pixmap);
        proxy()->drawItemText(painter, textRect, flags | Qt::AlignRight | Qt::AlignAbsolute, button->palette,
                              button->state & State_Enabled, button->text, QPalette::ButtonText);
    }
};

// Marks a window that carries the program's sheet, and keeps what sheet of its own it had beside.
constexpr const char* kProgramSheetProperty = "tessaroProgramSheet";
constexpr const char* kOwnSheetProperty = "tessaroOwnSheet";

// The platform's own dialogs keep the platform's look: the program's sheet (its button padding, its field
// heights) cuts their texts.
bool isPlatformDialog(const QObject* object) {
    for (const char* name : {"QFileDialog", "QAbstractPrintDialog", "QPageSetupDialog", "QPrintPreviewDialog",
                             "QColorDialog", "QFontDialog"}) {
        if (object->inherits(name)) return true;
    }
    return false;
}

bool insidePlatformDialog(const QObject* object) {
    for (; object != nullptr; object = object->parent()) {
        if (isPlatformDialog(object)) return true;
    }
    return false;
}

// A window without a parent widget is one of the program's own unless it is a platform dialog or a popup
// that serves one (a completer's list has no parent; it works for the field it is the focus proxy of).
// Windows with a parent take the sheet from it, and Qt's tooltips from the widget they describe.
bool takesProgramSheet(const QWidget* widget) {
    if (!widget->isWindow() || widget->parentWidget() != nullptr) return false;
    if (widget->windowType() == Qt::ToolTip || widget->windowType() == Qt::Desktop) return false;
    if (isPlatformDialog(widget)) return false;
    return widget->focusProxy() == nullptr || !insidePlatformDialog(widget->focusProxy());
}

// Gives the program's windows the sheet, rather than the application: a sheet on the application reaches the
// platform's dialogs too. Each window without a parent gets it when it or anything in it is first polished
// (widgets are polished before they are measured); everything opened over it (dialogs, menus, popups, the
// veil) inherits it through its parent, and a widget built on its own gives its copy up when it joins a
// window.
class ProgramSheet : public QObject {
  public:
    explicit ProgramSheet(QApplication& app) : QObject(&app) { app.installEventFilter(this); }

    void setSheet(const QString& sheet) {
        sheet_ = sheet;
        for (QWidget* window : QApplication::topLevelWidgets()) {
            if (window->property(kProgramSheetProperty).toBool() || takesProgramSheet(window)) give(window);
        }
    }

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Polish && watched->isWidgetType()) {
            // Until a theme is applied (or after it was taken back) windows keep what they have.
            if (!qApp->property(kThemeProperty).isValid()) return false;
            // The widget's window, not only the widget: a screen built before it joins a window polishes its
            // parts as they are measured, and they must be measured as they will look.
            QWidget* window = static_cast<QWidget*>(watched)->window();
            if (!window->property(kProgramSheetProperty).toBool() && takesProgramSheet(window)) give(window);
        } else if (event->type() == QEvent::ParentChange && watched->isWidgetType()) {
            auto* widget = static_cast<QWidget*>(watched);
            // Placed inside another window, it inherits the sheet from there.
            if (widget->parentWidget() != nullptr && widget->property(kProgramSheetProperty).toBool()) {
                widget->setProperty(kProgramSheetProperty, QVariant());
                widget->setStyleSheet(widget->property(kOwnSheetProperty).toString());
            }
        }
        return false;
    }

  private:
    void give(QWidget* window) {
        if (!window->property(kProgramSheetProperty).toBool()) {
            window->setProperty(kOwnSheetProperty, window->styleSheet());
            window->setProperty(kProgramSheetProperty, true);
        }
        // The window's own rules come last, so that they win as they would over an application's sheet.
        const QString sheet = sheet_ + window->property(kOwnSheetProperty).toString();
        if (window->styleSheet() != sheet) window->setStyleSheet(sheet);
    }

    QString sheet_;
};

ProgramSheet& programSheet(QApplication& app) {
    static QPointer<ProgramSheet> sheet;
    if (sheet == nullptr || sheet->parent() != &app) sheet = new ProgramSheet(app);
    return *sheet;
}

}  // namespace

void applyTheme(QApplication& app, const Theme& theme) {
    registerBundledFonts();
    // Once: a new style would polish every widget again for nothing.
    if (!app.property(kFusionProperty).toBool()) {
        app.setStyle(new ProgramStyle);
        app.setProperty(kFusionProperty, true);
    }
    app.setFont(textFont(TextStyle::BodyMedium));
    app.setProperty(kThemeProperty, theme.isDark() ? QStringLiteral("dark") : QStringLiteral("light"));
    app.setPalette(theme.palette());
    programSheet(app).setSheet(buildStyleSheet(theme));
}

void placePlatformDialog(QWidget& dialog, QWidget* context) {
    dialog.setWindowModality(Qt::ApplicationModal);
    QWidget* window = context != nullptr ? context->window() : nullptr;
    if (window == nullptr || window->windowHandle() == nullptr) return;
    dialog.winId();
    if (QWindow* handle = dialog.windowHandle()) handle->setTransientParent(window->windowHandle());
}

namespace {

const Theme* themeNamed(const QVariant& name) {
    if (name == QStringLiteral("dark")) return &darkTheme();
    if (name == QStringLiteral("light")) return &lightTheme();
    return nullptr;
}

}  // namespace

const Theme* appliedThemeOf(const QWidget* /*context*/) {
    if (qApp == nullptr) return nullptr;
    return themeNamed(qApp->property(kThemeProperty));
}

const Theme& currentTheme(const QWidget* context) {
    const Theme* theme = appliedThemeOf(context);
    return theme != nullptr ? *theme : lightTheme();
}

}  // namespace tessaro
