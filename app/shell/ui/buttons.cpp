#include "app/shell/ui/buttons.h"

#include "app/shell/ui/fonts.h"

namespace tessaro {

namespace {

QPushButton* makeButton(const QString& text, const char* variant, QWidget* parent) {
    auto* button = new QPushButton(text, parent);
    if (variant != nullptr) button->setProperty("variant", QString::fromLatin1(variant));
    button->setCursor(Qt::PointingHandCursor);
    return button;
}

}  // namespace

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
