/*
 * Measures a laid-out tree of widgets and a picture of it, and returns what is cut, covered, out
 * of bounds or too faint. checkWidgets takes the picture, gathers the shown descendants and passes
 * them through the checks that fit their type; these append to one list, with places in the
 * coordinates of the top widget. Most checks ask a widget or its style how much room it needs and
 * compare that with the room it has, give or take a pixel. checkModal runs the same pass, then
 * asks whether a dialog scrolls although its card could be taller.
 */
#include "tests/survey/survey_rules.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QImage>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QStackedLayout>
#include <QStyle>
#include <QStyleOptionButton>
#include <QStyleOptionFrame>
#include <QStyleOptionSlider>
#include <QTabBar>
#include <QTextLayout>
#include <QToolButton>
#include <algorithm>
#include <cmath>

#include "app/shell/ui/elided_label.h"
#include "app/shell/ui/modal_overlay.h"
#include "app/shell/ui/navigation_bar.h"
#include "tests/survey/reading_order.h"

namespace tessaro::survey {

namespace {

// A pixel of slack for rounding: layouts hand out whole pixels, text advances are fractional.
constexpr int kSlack = 1;

// Relative luminance, from 0 for black to 1 for white. The channels are first turned from sRGB
// values into linear light, because the weights hold only for linear values; the weights add up to
// 1. Alpha is not considered.
double luminance(const QColor& color) {
    auto channel = [](double c) { return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4); };
    return 0.2126 * channel(color.redF()) + 0.7152 * channel(color.greenF()) +
           0.0722 * channel(color.blueF());
}

QString sizeText(QSize size) {
    return QStringLiteral("%1x%2").arg(size.width()).arg(size.height());
}

// isVisibleTo asks whether the widget would show if `top` did, so the answer holds even while
// `top` itself is hidden. Separate windows are left out, and so are widgets without any area.
bool shown(const QWidget* widget, const QWidget* top) {
    return !widget->isWindow() && widget->isVisibleTo(top) && widget->width() > 0 && widget->height() > 0;
}

// mapTo needs `top` to be an ancestor of the widget, or the widget itself.
QRect placeIn(const QWidget* widget, const QWidget* top) {
    return QRect(widget->mapTo(top, QPoint(0, 0)), widget->size());
}

Breach breach(const QString& rule, QWidget* widget, const QWidget* top, const QString& detail) {
    return {rule, describe(widget), detail, placeIn(widget, top), widget};
}

// A widget without the property yields an invalid variant, which reads as false.
bool isChip(const QWidget* widget) {
    return widget->property("chip").toBool();
}

// A label, button or elided text whose room is smaller than its text.
void checkText(QWidget* widget, const QWidget* top, std::vector<Breach>& found) {
    // The branches return on their own, so a widget is judged by the first kind it matches. Empty
    // texts are passed over, as they need no room.
    if (auto* label = qobject_cast<QLabel*>(widget)) {
        if (label->text().isEmpty()) return;
        if (label->wordWrap()) {
            // Wrapped text can always be made narrower by adding lines, so only the height at the
            // present width is compared: text that needs 48 in a label 32 high is cut.
            const int needed = label->heightForWidth(label->width());
            if (needed > label->height() + kSlack)
                found.push_back(breach(QStringLiteral("cut"), label, top,
                                       QStringLiteral("wrapped text needs %1 high, has %2 (width %3)")
                                           .arg(needed)
                                           .arg(label->height())
                                           .arg(label->width())));
            return;
        }
        const QSize needed = label->minimumSizeHint();
        if (needed.width() > label->width() + kSlack || needed.height() > label->height() + kSlack) {
            // A tooltip with the whole text excuses a label that is too small, since the reader
            // can still get at it. Wrapped labels above have no such excuse.
            if (!label->toolTip().isEmpty() && label->toolTip() == label->text()) return;
            found.push_back(breach(
                QStringLiteral("cut"), label, top,
                QStringLiteral("text needs %1, has %2").arg(sizeText(needed), sizeText(label->size()))));
        }
        return;
    }
    if (auto* elided = qobject_cast<ElidedLabel*>(widget)) {
        if (elided->text().isEmpty()) return;
        // Height comes first: a line that does not fit is a breach whatever the tooltip says.
        // Elision within the height is accepted as long as the tooltip holds the full text.
        const int needed = elided->heightForWidth(elided->width());
        if (needed > elided->height() + kSlack) {
            found.push_back(
                breach(QStringLiteral("cut"), elided, top,
                       QStringLiteral("its lines need %1 high, has %2").arg(needed).arg(elided->height())));
        } else if (elided->isElided() && elided->toolTip() != elided->text()) {
            found.push_back(breach(QStringLiteral("cut"), elided, top,
                                   QStringLiteral("elided at %1 wide without the whole text in its tooltip")
                                       .arg(elided->width())));
        }
        return;
    }
    auto* button = qobject_cast<QAbstractButton*>(widget);
    if (button == nullptr || button->text().isEmpty()) return;
    if (qobject_cast<QPushButton*>(button) == nullptr && qobject_cast<QToolButton*>(button) == nullptr &&
        qobject_cast<QCheckBox*>(button) == nullptr && qobject_cast<QRadioButton*>(button) == nullptr)
        return;  // buttons that paint themselves elide their own labels
    // An icon-only tool button does not draw its text, so the text needs no room.
    if (auto* tool = qobject_cast<QToolButton*>(button);
        tool != nullptr && tool->toolButtonStyle() == Qt::ToolButtonIconOnly)
        return;
    // A label that wraps needs its least width and the height of its lines at the width it has.
    const QSize needed = button->hasHeightForWidth() ? QSize(button->minimumSizeHint().width(),
                                                             button->heightForWidth(button->width()))
                                                     : button->sizeHint();
    if (needed.width() > button->width() + kSlack || needed.height() > button->height() + kSlack) {
        // The text is known not to be empty here, so a button without a tooltip cannot pass by
        // matching it.
        if (button->toolTip() == button->text()) return;
        found.push_back(
            breach(isChip(button) ? QStringLiteral("squeezed chip") : QStringLiteral("cut"), button, top,
                   QStringLiteral("label needs %1, has %2").arg(sizeText(needed), sizeText(button->size()))));
    }
}

// A tab narrower than its label shows it elided, with no tooltip of its own.
void checkTabs(QTabBar* bar, const QWidget* top, std::vector<Breach>& found) {
    // Tabs are not widgets of their own, so the pass over the children never meets them and the
    // bar has to be asked for each one. The needed size borrows the tab's own height, which leaves
    // the width as the only thing compared.
    for (int i = 0; i < bar->count(); ++i) {
        const QRect at = bar->tabRect(i);
        // A tab's width is its label's advance and the style's spacing around it.
        const QSize needed(QFontMetrics(bar->font()).horizontalAdvance(bar->tabText(i)) +
                               bar->style()->pixelMetric(QStyle::PM_TabBarTabHSpace, nullptr, bar),
                           at.height());
        if (!at.isEmpty() && needed.width() > at.width() + kSlack && bar->tabToolTip(i) != bar->tabText(i)) {
            Breach b =
                breach(QStringLiteral("cut"), bar, top,
                       QStringLiteral("tab needs %1, has %2").arg(sizeText(needed), sizeText(at.size())));
            // breach() named and placed the whole bar; both are replaced so that the finding
            // points at the one tab.
            b.widget = QStringLiteral("QTabBar \"%1\"").arg(bar->tabText(i));
            b.at = QRect(bar->mapTo(top, at.topLeft()), at.size());
            found.push_back(b);
        }
    }
}

// A line of Latin, Arabic and an emoji in the field's font is as high as the fallback fonts make it; the
// field must give it that room, or Latin letters lose their descenders once Arabic is typed.
void checkField(QLineEdit* edit, const QWidget* top, std::vector<Breach>& found) {
    // QLineEdit keeps its initStyleOption protected, so the option is filled by hand. It has to
    // match the field's real state, as the style works out the contents rectangle from it.
    QStyleOptionFrame option;
    option.initFrom(edit);
    option.rect = edit->rect();
    // A field without a frame gets a line width of 0, or the style would take off a border that is
    // not drawn.
    option.lineWidth =
        edit->hasFrame() ? edit->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, edit) : 0;
    const QRect room =
        edit->style()->subElementRect(QStyle::SE_LineEditContents, &option, edit) - edit->textMargins();
    // QTextLayout picks fallback fonts for the letters the field's font lacks, so the line's
    // height includes theirs; the metrics of the field's font alone would miss them.
    QTextLayout layout(QStringLiteral("Agy \u0627\u0644\u0635\u0641 \U0001F600"), edit->font());
    layout.beginLayout();
    QTextLine line = layout.createLine();
    // A width this large keeps the sample on one line, since only the first line is created and
    // measured.
    line.setLineWidth(100000);
    layout.endLayout();
    // Rounded up and then given the slack: a line of 18.2 counts as 19, which passes in 18 pixels
    // and fails in 17.
    const int needed = static_cast<int>(std::ceil(line.height()));
    if (needed > room.height() + kSlack)
        found.push_back(
            breach(QStringLiteral("mixed script"), edit, top,
                   QStringLiteral("a line with Arabic and an emoji needs %1 high, the field gives %2")
                       .arg(needed)
                       .arg(room.height())));
}

// The widgets a layout places, through its nested layouts; a stacked layout shows one at a time.
void placedWidgets(QLayout* layout, QList<QWidget*>& into) {
    // Leaving here keeps the pages out of the comparison with their neighbours; a page that is
    // shown still has its own layout checked when checkWidgets reaches it.
    if (qobject_cast<QStackedLayout*>(layout) != nullptr) return;
    for (int i = 0; i < layout->count(); ++i) {
        // An item holds a widget, a layout or just space, and space is skipped. A widget's own
        // inner layout is not entered here, because that widget gets its own call of checkOverlap.
        QLayoutItem* item = layout->itemAt(i);
        if (QWidget* widget = item->widget()) {
            into.append(widget);
        } else if (QLayout* inner = item->layout()) {
            placedWidgets(inner, into);
        }
    }
}

// Compares the shown widgets of one layout in pairs, each pair once. Nested layouts place children
// of the same parent, so the geometries share one coordinate system. Widgets put on top without a
// layout are not compared.
void checkOverlap(QWidget* parent, const QWidget* top, std::vector<Breach>& found) {
    QLayout* layout = parent->layout();
    if (layout == nullptr) return;
    QList<QWidget*> placed;
    placedWidgets(layout, placed);
    placed.removeIf([top](const QWidget* w) { return !shown(w, top); });
    for (qsizetype i = 0; i < placed.size(); ++i) {
        for (qsizetype j = i + 1; j < placed.size(); ++j) {
            const QRect common = placed[i]->geometry() & placed[j]->geometry();
            // Both sides of the shared area must exceed the slack. Neighbours that touch or share
            // a single pixel column pass; two columns over some height are reported.
            if (common.width() <= kSlack || common.height() <= kSlack) continue;
            Breach b =
                breach(QStringLiteral("overlap"), placed[j], top,
                       QStringLiteral("over %1 by %2").arg(describe(placed[i]), sizeText(common.size())));
            // The finding names both widgets and marks the shared area. That area is in the
            // parent's coordinates, so it is the parent that maps it.
            b.widget += QStringLiteral(" / ") + describe(placed[i]);
            b.at = QRect(parent->mapTo(top, common.topLeft()), common.size());
            found.push_back(b);
        }
    }
}

// A child reaching past its parent's start or end edge is cut by it (a scrolling area's content may be taller
// than its viewport, never wider).
void checkInside(QWidget* widget, const QWidget* top, std::vector<Breach>& found) {
    const QWidget* parent = widget->parentWidget();
    if (parent == nullptr || widget == top) return;
    // A row that scrolls sideways is wider than its viewport on purpose.
    if (parent->objectName() == QLatin1String("qt_scrollarea_viewport")) return;
    // QRect::right() is the last column inside, left + width - 1. In a parent 200 wide the last
    // column is 199, so with the slack a right edge of 200 passes and 201 is reported. Top and
    // bottom are not compared.
    const QRect at = widget->geometry();
    if (at.left() < -kSlack || at.right() > parent->width() - 1 + kSlack)
        found.push_back(breach(QStringLiteral("outside"), widget, top,
                               QStringLiteral("at %1..%2 in a parent %3 wide")
                                   .arg(at.left())
                                   .arg(at.right())
                                   .arg(parent->width())));
}

// The strongest contrast between any pixel of `area` and `background`: the edge a reader finds a control by.
double strongestContrast(const QImage& image, const QRect& area, const QColor& background) {
    // 1 is the ratio of two equal colours and the lowest there is. It is also the result when no
    // part of the area lies in the picture.
    double best = 1;
    const QRect inside = area & image.rect();
    for (int y = inside.top(); y <= inside.bottom(); ++y) {
        for (int x = inside.left(); x <= inside.right(); ++x)
            best = std::max(best, contrastRatio(image.pixelColor(x, y), background));
    }
    return best;
}

// Points outside are moved to the nearest edge pixel, so callers may step a little beyond the
// picture. The image must not be empty.
QColor pixelNear(const QImage& image, QPoint point) {
    point.setX(std::clamp(point.x(), 0, image.width() - 1));
    point.setY(std::clamp(point.y(), 0, image.height() - 1));
    return image.pixelColor(point);
}

// Finds the box or circle through the style, since it is no widget of its own, and compares its
// pixels in the picture with the surface around it.
void checkIndicator(QAbstractButton* button, const QWidget* top, const QImage& image,
                    std::vector<Breach>& found) {
    QStyleOptionButton option;
    option.initFrom(button);
    const bool radio = qobject_cast<QRadioButton*>(button) != nullptr;
    const QRect indicator = button->style()->subElementRect(
        radio ? QStyle::SE_RadioButtonIndicator : QStyle::SE_CheckBoxIndicator, &option, button);
    // Only what the reader sees: a box scrolled out of its view shows nothing to measure.
    if (!button->visibleRegion().boundingRect().contains(indicator)) return;
    const QRect at(button->mapTo(top, indicator.topLeft()), indicator.size());
    // The surface is sampled two pixels up and left of the indicator's corner, outside its border.
    const QColor background = pixelNear(image, at.topLeft() - QPoint(2, 2));
    const double contrast = strongestContrast(image, at, background);
    if (contrast < 3.0)
        found.push_back({QStringLiteral("contrast"), describe(button),
                         QStringLiteral("%1 indicator reaches %2:1 against its background")
                             .arg(radio ? QStringLiteral("radio") : QStringLiteral("check box"))
                             .arg(contrast, 0, 'f', 2),
                         at, button});
}

void checkThumb(QScrollBar* bar, const QWidget* top, const QImage& image, std::vector<Breach>& found) {
    // With no range there is nothing to scroll and no thumb to judge.
    if (bar->maximum() <= bar->minimum()) return;
    // The style computes the thumb's place from these values, so they must equal the bar's own, or
    // the pixels measured would not be those of the painted thumb.
    QStyleOptionSlider option;
    option.initFrom(bar);
    option.orientation = bar->orientation();
    option.minimum = bar->minimum();
    option.maximum = bar->maximum();
    option.sliderPosition = bar->sliderPosition();
    option.sliderValue = bar->value();
    option.singleStep = bar->singleStep();
    option.pageStep = bar->pageStep();
    option.upsideDown = bar->invertedAppearance();
    option.subControls = QStyle::SC_All;
    const QRect thumb =
        bar->style()->subControlRect(QStyle::CC_ScrollBar, &option, QStyle::SC_ScrollBarSlider, bar);
    const QRect groove =
        bar->style()->subControlRect(QStyle::CC_ScrollBar, &option, QStyle::SC_ScrollBarGroove, bar);
    // The track where the thumb is not: beyond its far end, or before its near one.
    QPoint trackPoint;
    // With a thumb ending at 50 in a groove ending at 200, the track is read at 53. With the thumb
    // at the far end, the point lies 3 before its start. If neither side has room, (-1, -1) stands
    // for no track.
    if (bar->orientation() == Qt::Vertical) {
        const int x = groove.center().x();
        trackPoint = thumb.bottom() + 3 < groove.bottom() ? QPoint(x, thumb.bottom() + 3)
                     : thumb.top() - 3 > groove.top()     ? QPoint(x, thumb.top() - 3)
                                                          : QPoint(-1, -1);
    } else {
        const int y = groove.center().y();
        trackPoint = thumb.right() + 3 < groove.right() ? QPoint(thumb.right() + 3, y)
                     : thumb.left() - 3 > groove.left() ? QPoint(thumb.left() - 3, y)
                                                        : QPoint(-1, -1);
    }
    // Without a piece of bare track, or with the thumb partly out of view, there is nothing to
    // compare.
    if (trackPoint.x() < 0 || !bar->visibleRegion().boundingRect().contains(thumb)) return;
    const QColor track = pixelNear(image, bar->mapTo(top, trackPoint));
    const QRect at(bar->mapTo(top, thumb.topLeft()), thumb.size());
    const double contrast = strongestContrast(image, at, track);
    if (contrast < 3.0)
        found.push_back(
            {QStringLiteral("contrast"), describe(bar),
             QStringLiteral("scroll-bar thumb reaches %1:1 against its track").arg(contrast, 0, 'f', 2), at,
             bar});
}

// Looks for keyboard focus left behind on one button of the bar while another is selected. No
// focus in the bar, or focus on the selected button, is in order.
void checkRail(NavigationBar* bar, const QWidget* top, std::vector<Breach>& found) {
    NavButton* chosen = nullptr;
    NavButton* focused = nullptr;
    for (int i = 0; i < bar->count(); ++i) {
        if (bar->button(i)->isSelected()) chosen = bar->button(i);
        if (bar->button(i)->hasFocus()) focused = bar->button(i);
    }
    if (chosen != nullptr && focused != nullptr && focused != chosen)
        found.push_back(breach(
            QStringLiteral("focus ring"), focused, top,
            QStringLiteral("keeps the focus while \"%1\" is the chosen destination").arg(chosen->label())));
}

}  // namespace

// The order of the colours does not matter, as the lighter one goes on top. Black on white gives
// 1.05 / 0.05 = 21, equal colours give 1, and the added 0.05 keeps black from dividing by zero.
double contrastRatio(const QColor& a, const QColor& b) {
    const double la = luminance(a);
    const double lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// Gives a widget a name a person can find it by: its object name, unless that is one of Qt's
// internal qt_ names, or else its class and the start of its text.
QString describe(const QWidget* widget) {
    if (!widget->objectName().isEmpty() && !widget->objectName().startsWith(QLatin1String("qt_")))
        return widget->objectName();
    QString text;
    if (const auto* label = qobject_cast<const QLabel*>(widget)) {
        text = label->text();
    } else if (const auto* button = qobject_cast<const QAbstractButton*>(widget)) {
        text = button->text();
    } else if (const auto* elided = qobject_cast<const ElidedLabel*>(widget)) {
        text = elided->text();
    } else if (const auto* edit = qobject_cast<const QLineEdit*>(widget)) {
        // An empty field is told by its placeholder, which is what the reader sees in it.
        text = edit->text().isEmpty() ? edit->placeholderText() : edit->text();
    }
    // Keeps what follows the last "::", so a class name appears without its namespace.
    const QString name =
        QString::fromLatin1(widget->metaObject()->className()).section(QStringLiteral("::"), -1);
    if (text.isEmpty()) return name;
    // Line breaks become spaces so that a finding stays on one line in listBreaches.
    text.replace(QLatin1Char('\n'), QLatin1Char(' '));
    // Both values go into a single arg call, which fills the places in one pass; with two calls, a
    // "%2" inside the first value would be replaced too.
    return QStringLiteral("%1 \"%2\"")
        .arg(name, text.size() > 40 ? text.left(40) + QStringLiteral("...") : text);
}

QString listBreaches(const std::vector<Breach>& found) {
    QStringList lines;
    for (const Breach& b : found)
        lines << b.rule + QStringLiteral(": ") + b.widget + QLatin1Char(' ') + b.detail;
    return lines.join(QLatin1Char('\n'));
}

// Runs every check on the tree below `top`, which must have its final size and layout by now,
// since the checks read geometry as it stands.
std::vector<Breach> checkWidgets(QWidget* top) {
    std::vector<Breach> found;
    // One picture serves both contrast checks. They use widget coordinates as pixel positions in
    // it, which holds at a device pixel ratio of 1.
    const QImage image = top->grab().toImage();
    const QList<QWidget*> all = top->findChildren<QWidget*>();
    std::vector<QWidget*> visible;
    for (QWidget* widget : all) {
        if (shown(widget, top)) visible.push_back(widget);
    }
    // findChildren does not return `top` itself, so its own layout is compared here.
    checkOverlap(top, top, found);
    for (QWidget* widget : visible) {
        checkText(widget, top, found);
        checkOverlap(widget, top, found);
        checkInside(widget, top, found);
        if (auto* edit = qobject_cast<QLineEdit*>(widget)) checkField(edit, top, found);
        if (auto* tabs = qobject_cast<QTabBar*>(widget)) checkTabs(tabs, top, found);
        // Disabled boxes are left out of the contrast check, as they are drawn faint on purpose.
        if ((qobject_cast<QCheckBox*>(widget) != nullptr || qobject_cast<QRadioButton*>(widget) != nullptr) &&
            widget->isEnabled())
            checkIndicator(qobject_cast<QAbstractButton*>(widget), top, image, found);
        if (auto* bar = qobject_cast<QScrollBar*>(widget)) checkThumb(bar, top, image, found);
        if (auto* rail = qobject_cast<NavigationBar*>(widget)) checkRail(rail, top, found);
    }
    // Right to left, where a line's parts and its direction go wrong.
    if (top->layoutDirection() == Qt::RightToLeft) {
        std::vector<Breach> order = checkReadingOrder(top);
        found.insert(found.end(), order.begin(), order.end());
    }
    return found;
}

// Adds one rule for dialogs to the findings of checkWidgets: a body may scroll only once the card
// has taken the height it is allowed. Other modes, and overlays without a card, get the plain
// checks.
std::vector<Breach> checkModal(QWidget* modal) {
    std::vector<Breach> found = checkWidgets(modal);
    auto* overlay = qobject_cast<ModalOverlay*>(modal);
    if (overlay == nullptr || overlay->mode() != ModalOverlay::Mode::Dialog || overlay->card() == nullptr)
        return found;
    QWidget* card = overlay->card();
    // The smaller limit counts: an overlay 800 high allows 720, nine tenths, while one 400 high
    // allows 352, which is 48 less. The two meet at 480.
    const int room = std::min(overlay->height() * 9 / 10, overlay->height() - 48);
    if (card->height() >= room - kSlack) return found;
    for (QScrollArea* scroll : card->findChildren<QScrollArea*>()) {
        if (!scroll->isVisibleTo(modal)) continue;
        // The maximum of a scroll area's vertical bar is the height of content that does not fit
        // its viewport, so 0 means that all of it shows.
        const int hidden = scroll->verticalScrollBar()->maximum();
        if (hidden > 0)
            found.push_back({QStringLiteral("short dialog"), describe(overlay),
                             QStringLiteral("card %1 high of %2 it may take, its body scrolls %3 more")
                                 .arg(card->height())
                                 .arg(room)
                                 .arg(hidden),
                             QRect(card->mapTo(modal, QPoint(0, 0)), card->size()), card});
    }
    return found;
}

}  // namespace tessaro::survey
