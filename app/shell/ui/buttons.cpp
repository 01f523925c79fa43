/*
 * Makes the app's buttons by tagging plain Qt buttons with a "variant" property for the style
 * sheet to match, so the kinds differ in a property and not in class. An event filter, owned by
 * the button it watches, keeps buttons with inner layouts tall enough for their content.
 */
#include "app/shell/ui/buttons.h"

#include <QEvent>
#include <QLayout>
#include <algorithm>

#include "app/shell/ui/fonts.h"

namespace tessaro {

namespace {

QPushButton* makeButton(const QString& text, const char* variant, QWidget* parent) {
    auto* button = new QPushButton(text, parent);
    // Without the property no variant rule matches, which gives the outlined look.
    if (variant != nullptr) button->setProperty("variant", QString::fromLatin1(variant));
    button->setCursor(Qt::PointingHandCursor);
    return button;
}

// Sets the minimum after the style, which sets its own when it polishes the button.
class ContentHeight : public QObject {
  public:
    ContentHeight(QWidget* widget, int atLeast) : QObject(widget), atLeast_(atLeast) {
        widget->installEventFilter(this);
        apply(widget);
    }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        const QEvent::Type type = event->type();
        // Qt lets the style polish the widget first and sends Polish afterwards, so the height set
        // here is the last word. LayoutRequest covers inner labels that change later.
        if (type == QEvent::Polish || type == QEvent::StyleChange || type == QEvent::FontChange ||
            type == QEvent::LayoutRequest)
            apply(static_cast<QWidget*>(watched));
        return false;
    }

  private:
    void apply(QWidget* widget) const {
        const QLayout* layout = widget->layout();
        // With atLeast 56 and a layout needing 64 the result is 64; with no layout it stays 56.
        const int needed = std::max(atLeast_, layout != nullptr ? layout->minimumSize().height() : 0);
        if (widget->minimumHeight() != needed) widget->setMinimumHeight(needed);
    }

    int atLeast_;
};

}  // namespace

void keepContentHeight(QAbstractButton* button, int atLeast) {
    new ContentHeight(button, atLeast);
}

QPushButton* makeFilledButton(const QString& text, QWidget* parent) {
    return makeButton(text, "filled", parent);
}

QPushButton* makeOutlinedButton(const QString& text, QWidget* parent) {
    return makeButton(text, nullptr, parent);
}

QPushButton* makeTextButton(const QString& text, QWidget* parent) {
    return makeButton(text, "text", parent);
}

QPushButton* makeDangerButton(const QString& text, QWidget* parent) {
    return makeButton(text, "danger", parent);
}

QToolButton* makeIconButton(Icon icon, const QString& tooltip, QWidget* parent) {
    // The fonts are registered before iconFont() is asked for one, as the button's text is a
    // glyph.
    registerBundledFonts();
    auto* button = new QToolButton(parent);
    button->setProperty("variant", QStringLiteral("icon"));
    button->setText(iconText(icon));
    button->setFont(iconFont(22));
    button->setToolTip(tooltip);
    button->setAccessibleName(tooltip);
    button->setCursor(Qt::PointingHandCursor);
    button->setAutoRaise(true);
    return button;
}

}  // namespace tessaro
