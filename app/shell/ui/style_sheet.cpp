/*
 * Turns a theme into the Qt style sheet text for the program's widgets. A constant template holds
 * the rules with named slots between percent signs; buildStyleSheet first fills the slots for the
 * size of text fields, measured from the application font, and then the colour slots from the
 * theme. The result is a plain string that follows neither the theme nor the font by itself, so it
 * has to be built again after either changes. Nothing here applies it to a widget.
 */
#include "app/shell/ui/style_sheet.h"

#include <QApplication>
#include <QColor>
#include <QFontMetrics>
#include <QTextLayout>
#include <algorithm>
#include <cmath>

#include "app/shell/ui/theme.h"

namespace tessaro {

namespace {

// Opaque colours become the short form, such as #ff0000. For others the alpha is written as Qt's
// whole number from 0 to 255, not as the fraction of web CSS: black at half opacity becomes
// rgba(0,0,0,128).
QString css(const QColor& c) {
    if (c.alpha() == 255) return c.name(QColor::HexRgb);
    return QStringLiteral("rgba(%1,%2,%3,%4)").arg(c.red()).arg(c.green()).arg(c.blue()).arg(c.alpha());
}

// Fills %name% slots from the theme; the template stays readable as plain CSS.
QString fill(QString text, std::initializer_list<std::pair<const char*, QColor>> colors) {
    // The closing percent sign is part of the match, so %primary% does not touch %primaryHover%
    // and the order of the list does not matter. The inserted colours contain no percent sign and
    // so cannot form a new slot. A slot whose name is not in the list stays in the text as it is,
    // so a new slot in the template needs an entry in buildStyleSheet too.
    for (const auto& [name, color] : colors) {
        text.replace(QLatin1Char('%') + QLatin1String(name) + QLatin1Char('%'), css(color));
    }
    return text;
}

// The height of a text field before its room was set by the line below.
constexpr int kFieldHeight = 36;

// How tall a line of the program's font is once another script joins it: the fallback fonts of Arabic (and
// other scripts) are far taller than the Latin face, and a field with only the Latin line's room shows a
// mixed line shifted and cut.
int mixedLineHeight() {
    // The sample joins Latin, Arabic and Devanagari letters, so that the line takes in the
    // fallback fonts used for them. The font is the application's at the time of the call, so it
    // must be set before the style sheet is built.
    QTextLayout layout(QStringLiteral("Agy \u0627\u0644\u0635\u0641 \u0939\u093f\u0902"),
                       QApplication::font());
    layout.beginLayout();
    QTextLine line = layout.createLine();
    // Wide enough that the sample cannot wrap: a second line would never be created, and its
    // script would be missing from the height.
    line.setLineWidth(100000);
    layout.endLayout();
    // Rounded up, as cutting off a fraction could clip a pixel row. The plain font height is the
    // lower bound, so the field is never given less room than a line in the program's font needs.
    return std::max(QFontMetrics(QApplication::font()).height(), static_cast<int>(std::ceil(line.height())));
}

// Widgets choose a look through dynamic properties such as variant or chip; after a property
// changes on a widget already styled, Qt may need to polish it again. Among equally specific rules
// the later one wins, so order matters: a checked chip keeps its checked background under the
// mouse, and an invalid field its red border while focused. Where focus thickens a button's
// border, the side padding shrinks by as much to keep the text still: 1 + 20 becomes 2 + 19, and
// for filled buttons 0 + 24 becomes 2 + 22.
const char* const kTemplate = R"css(
QToolTip { background: %inverseSurface%; color: %onInverseSurface%; border: none; padding: 4px 8px;
           border-radius: 4px; }

QFrame[card="true"] { background: %surface%; border: 1px solid %cardOutline%; border-radius: 14px; }

QPushButton { min-height: 46px; min-width: 46px; padding: 0px 20px; border-radius: 10px;
              border: 1px solid %outline%; background: transparent; color: %primary%; font-weight: 500; }
QPushButton:hover { background: %primaryHover%; }
QPushButton:pressed { background: %primaryPressed%; }
QPushButton:focus { border: 2px solid %primary%; padding: 0px 19px; }
QPushButton:disabled { border-color: %disabledContainer%; color: %disabledText%; }

QPushButton[variant="filled"] { background: %primary%; color: %onPrimary%; border: none; font-weight: 600;
                                padding: 0px 24px; }
QPushButton[variant="filled"]:hover { background: %primaryFilledHover%; }
QPushButton[variant="filled"]:pressed { background: %primaryFilledPressed%; }
QPushButton[variant="filled"]:focus { border: 2px solid %onSurface%; padding: 0px 22px; }
QPushButton[variant="filled"]:disabled { background: %disabledContainer%; color: %disabledText%; }
QPushButton[variant="filled"] QLabel { color: %onPrimary%; background: transparent; }
QPushButton[variant="filled"] QLabel:disabled { color: %disabledText%; }

QPushButton[variant="danger"] { background: %danger%; color: %onDanger%; border: none; font-weight: 600;
                                padding: 0px 24px; }
QPushButton[variant="danger"]:focus { border: 2px solid %onSurface%; padding: 0px 22px; }
QPushButton[variant="danger"]:disabled { background: %disabledContainer%; color: %disabledText%; }

QPushButton[variant="text"] { border: none; min-height: 40px; min-width: 40px; padding: 0px 12px;
                              background: transparent; color: %primary%; }
QPushButton[variant="text"]:hover { background: %primaryHover%; }
QPushButton[variant="text"]:focus { border: 2px solid %primary%; padding: 0px 10px; }

QToolButton[variant="icon"] { border: none; border-radius: 20px; min-width: 40px; min-height: 40px;
                              background: transparent; color: %onSurfaceVariant%; }
QToolButton[variant="icon"]:hover { background: %onSurfaceHover%; }
QToolButton[variant="icon"]:focus { border: 2px solid %primary%; }
QToolButton[variant="icon"]:disabled { color: %disabledText%; background: transparent; }

QMenu[rows="touch"]::item { min-height: 48px; padding: 0px 24px 0px 16px; }
QMenu[rowMenu="true"] { background: %surfaceContainer%; color: %onSurface%; border: 1px solid %outlineVariant%;
                       padding: 6px 0px; }
QMenu[rowMenu="true"]::item { min-height: 40px; padding: 0px 28px 0px 16px; background: transparent; }
QMenu[rowMenu="true"]::item:selected { background: %onSurfaceHover%; color: %onSurface%; }

QListView#suggestions { border: 1px solid %outline%; border-radius: 8px; padding: 4px 0px; }
QListView#suggestions::item { min-height: 40px; padding: 0px 12px; }

QPushButton[chip="true"] { min-height: 30px; min-width: 0px; padding: 0px 12px; border-radius: 8px;
                           border: 1px solid %outlineVariant%; background: transparent;
                           color: %onSurfaceVariant%; font-weight: 500; }
QPushButton[chip="true"]:hover { background: %onSurfaceHover%; }
QPushButton[chip="true"]:checked { background: %secondaryContainer%; color: %onSecondaryContainer%;
                                   border-color: %secondaryContainer%; }
QPushButton[chip="true"]:focus { border: 2px solid %primary%; padding: 0px 11px; }

QPushButton[segment="true"] { min-height: 40px; min-width: 0px; padding: 0px 16px; border-radius: 0px;
                              border: 1px solid %outline%; background: transparent; color: %onSurface%;
                              font-weight: 500; }
QPushButton[segment="true"][joined="true"] { border-left: none; }
QPushButton[segment="true"][edge="left"] { border-top-left-radius: 10px; border-bottom-left-radius: 10px; }
QPushButton[segment="true"][edge="right"] { border-top-right-radius: 10px; border-bottom-right-radius: 10px; }
QPushButton[segment="true"][edge="both"] { border-radius: 10px; }
QPushButton[segment="true"]:hover { background: %onSurfaceHover%; }
QPushButton[segment="true"]:checked { background: %secondaryContainer%; color: %onSecondaryContainer%; }
QPushButton[segment="true"]:focus { border: 2px solid %primary%; padding: 0px 15px; }
QPushButton[segment="true"]:disabled { border-color: %disabledContainer%; color: %disabledText%; }

QLineEdit, QComboBox, QSpinBox, QDoubleSpinBox, QDateEdit, QTimeEdit, QPlainTextEdit, QTextEdit {
    border: 1px solid %outline%; border-radius: 10px; padding: 8px 10px; background: transparent;
    color: %onSurface%; selection-background-color: %primary%; selection-color: %onPrimary%; }
QLineEdit:focus, QComboBox:focus, QSpinBox:focus, QDoubleSpinBox:focus, QDateEdit:focus, QTimeEdit:focus,
QPlainTextEdit:focus, QTextEdit:focus { border: 2px solid %primary%; padding: 7px 9px; }
QLineEdit:disabled, QComboBox:disabled, QSpinBox:disabled, QDoubleSpinBox:disabled, QDateEdit:disabled,
QPlainTextEdit:disabled, QTextEdit:disabled { border-color: %disabledContainer%; color: %disabledText%; }

QLineEdit { padding: %fieldPadding%px 10px; min-height: %fieldLine%px; }
QLineEdit:focus { padding: %fieldPaddingFocus%px 9px; }

QFrame[field="true"] { border: 1px solid %outline%; border-radius: 10px; background: transparent; }
QFrame[field="true"][focused="true"] { border: 2px solid %primary%; }
QFrame[field="true"][enabled="false"] { border-color: %disabledContainer%; }
QFrame[field="true"] QLineEdit { border: none; padding: 0px; background: transparent; }
QFrame[field="true"] QLineEdit:focus { border: none; padding: 0px; }
QLabel[fieldAffix="true"] { color: %onSurfaceVariant%; }
QLabel[fieldCaption="true"] { color: %onSurfaceVariant%; }
QLabel[fieldCaption="true"][focused="true"] { color: %primary%; }

QFrame#SnackBar { background: %inverseSurface%; border-radius: 6px; }
QFrame#SnackBar QLabel { color: %onInverseSurface%; }
QFrame#SnackBar[error="true"] { background: %danger%; }
QFrame#SnackBar[error="true"] QLabel { color: %onDanger%; }

QFrame#FormCard { background: %surface%; border-radius: 28px; border: 1px solid %cardOutline%; }
QFrame#FormActionBar { background: %surfaceContainer%; border: none; border-top: 1px solid %outlineVariant%; }
QFrame#FormTopBar { background: %page%; border: none; border-bottom: 1px solid %outlineVariant%; }
QScrollArea[flat="true"] { background: transparent; border: none; }
QScrollArea[flat="true"] > QWidget#qt_scrollarea_viewport { background: transparent; }
QScrollArea[flat="true"] > QWidget#qt_scrollarea_viewport > QWidget { background: transparent; }

QTabWidget::pane { border: none; border-top: 1px solid %outlineVariant%; top: -1px; }
QTabBar::tab { background: transparent; color: %onSurfaceVariant%; border: none;
               border-bottom: 3px solid transparent; padding: 10px 16px 8px 16px; margin: 0px; font-weight: 600; }
QTabBar::tab:hover { background: %onSurfaceHover%; }
QTabBar::tab:selected { color: %primary%; border-bottom: 3px solid %primary%; }

QScrollBar:vertical { background: transparent; width: 10px; margin: 0px; border: none; }
QScrollBar:horizontal { background: transparent; height: 10px; margin: 0px; border: none; }
QScrollBar::handle { background: %outline%; border-radius: 3px; margin: 2px; }
QScrollBar::handle:vertical { min-height: 32px; }
QScrollBar::handle:horizontal { min-width: 32px; }
QScrollBar::handle:hover, QScrollBar::handle:pressed { background: %onSurfaceVariant%; }
QScrollBar::add-line, QScrollBar::sub-line { width: 0px; height: 0px; border: none; background: none; }
QScrollBar::add-page, QScrollBar::sub-page { background: none; }

QCalendarWidget QWidget#qt_calendar_navigationbar { background: transparent; }
QCalendarWidget QToolButton { color: %onSurface%; background: transparent; border: none; font-weight: 600;
                              padding: 4px 8px; border-radius: 8px; }
QCalendarWidget QToolButton:hover { background: %onSurfaceHover%; }
QCalendarWidget QAbstractItemView { background: %surface%; color: %onSurface%; outline: none;
                                    selection-background-color: %primary%; selection-color: %onPrimary%; }
QCalendarWidget QAbstractItemView:disabled { color: %disabledText%; }

QProgressBar { border: none; background: %secondaryContainer%; border-radius: 2px; max-height: 4px; }
QProgressBar::chunk { background: %primary%; border-radius: 2px; }

QFrame[divider="true"] { background: %outlineVariant%; border: none; }

QLabel[grade="pass"] { color: %success%; }
QLabel[grade="fail"] { color: %danger%; }
QLineEdit[mark="failed"] { background-color: %dangerTint%; }
QLineEdit[mark="invalid"] { border: 2px solid %danger%; color: %danger%; }
)css";

}  // namespace

// Needs a running QApplication, because the field sizes are measured with its font. The theme is
// only read, and each call starts from a fresh copy of the template.
QString buildStyleSheet(const Theme& theme) {
    const ColorScheme& s = theme.scheme;
    // The danger colour comes from the theme's own colours, not from the scheme, so the colour of
    // text on it is chosen here: the scheme's onError in a dark theme, white in a light one.
    const QColor onDanger = theme.isDark() ? s.onError : QColor(Qt::white);
    // A field as tall as before (36 with its border), its text room as tall as a mixed line needs.
    const int line = mixedLineHeight();
    // The 2 taken off is the border, 1 above and 1 below. With a line of 20 the padding is (36 - 2
    // - 20) / 2 = 7, and 20 + 14 + 2 gives 36 again. A taller line of 32 would leave 1, so the
    // lower bound of 2 applies and the field grows to 32 + 4 + 2 = 38. An odd remainder is rounded
    // down and makes the field one pixel lower.
    const int padding = std::max(2, (kFieldHeight - 2 - line) / 2);
    QString sheet = QString::fromLatin1(kTemplate);
    // These slots take bare numbers, since the template itself writes px after them, and so they
    // cannot go through fill, which knows only colours.
    sheet.replace(QStringLiteral("%fieldLine%"), QString::number(line));
    sheet.replace(QStringLiteral("%fieldPadding%"), QString::number(padding));
    // The focus border is 2 thick instead of 1, so one pixel less padding keeps the text in place:
    // 1 + 7 equals 2 + 6. The lower bound of 2 on the padding keeps this at 1 or more.
    sheet.replace(QStringLiteral("%fieldPaddingFocus%"), QString::number(padding - 1));
    // Hover and pressed tints of unfilled controls are translucent, so the surface beneath shows
    // through. A filled button has its own solid background that a translucent one would replace,
    // so its states are mixed from primary and onPrimary instead. The disabled colours are both
    // derived from onSurface, the text stronger at 0.38 than the container at 0.12, which keeps
    // the text legible where one lies on the other. Each name here must match a slot of the
    // template letter for letter.
    return fill(sheet, {
                           {"inverseSurface", s.inverseSurface},
                           {"onInverseSurface", s.onInverseSurface},
                           {"surface", s.surface},
                           {"surfaceContainer", s.surfaceContainer},
                           {"cardOutline", withOpacity(s.outlineVariant, 0.6)},
                           {"outline", s.outline},
                           {"outlineVariant", s.outlineVariant},
                           {"primary", s.primary},
                           {"onPrimary", s.onPrimary},
                           {"primaryHover", withOpacity(s.primary, 0.08)},
                           {"primaryPressed", withOpacity(s.primary, 0.12)},
                           {"primaryFilledHover", lerpColor(s.primary, s.onPrimary, 0.08)},
                           {"primaryFilledPressed", lerpColor(s.primary, s.onPrimary, 0.12)},
                           {"onSurface", s.onSurface},
                           {"onSurfaceVariant", s.onSurfaceVariant},
                           {"onSurfaceHover", withOpacity(s.onSurface, 0.08)},
                           {"secondaryContainer", s.secondaryContainer},
                           {"onSecondaryContainer", s.onSecondaryContainer},
                           {"disabledContainer", withOpacity(s.onSurface, 0.12)},
                           {"disabledText", withOpacity(s.onSurface, 0.38)},
                           {"danger", theme.colors.danger},
                           {"dangerTint", withOpacity(theme.colors.danger, 0.08)},
                           {"success", theme.colors.success},
                           {"onDanger", onDanger},
                           {"page", theme.pageBackground},
                       });
}

}  // namespace tessaro
