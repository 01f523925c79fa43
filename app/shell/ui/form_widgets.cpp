#include "app/shell/ui/form_widgets.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>

#include "app/shell/ui/app_colors.h"
#include "app/shell/ui/buttons.h"
#include "app/shell/ui/theme.h"

namespace tessaro {

QWidget* sideBySide(QWidget* first, QWidget* second, int firstShare, int secondShare, QWidget* parent) {
    auto* row = new QWidget(parent);
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(12);
    // Top-aligned: a field with a note under it stands beside one without.
    layout->addWidget(first, firstShare, Qt::AlignTop);
    layout->addWidget(second, secondShare, Qt::AlignTop);
    return row;
}

FormOptions singleActionForm(int maxWidth, const QString& label, const char* objectName,
                             std::function<void(FormDialog&)> onPress, std::optional<Icon> icon) {
    FormOptions options;
    options.maxWidth = maxWidth;
    options.actions = [label, name = QString::fromLatin1(objectName), onPress = std::move(onPress),
                       icon](FormDialog& form) -> QList<QAbstractButton*> {
        QPushButton* button = makeFilledButton(label);
        button->setObjectName(name);
        if (icon) button->setIcon(glyphIcon(*icon, currentTheme(&form).scheme.onPrimary, 18));
        QObject::connect(button, &QPushButton::clicked, &form, [&form, onPress] { onPress(form); });
        return {button};
    };
    return options;
}

QWidget* tintedBox(QWidget* content, const Tone& tone) {
    auto* box = new QFrame;
    const QColor color = tone.resolve(box);
    box->setObjectName(QStringLiteral("TintedBox"));
    box->setStyleSheet(QStringLiteral("QFrame#TintedBox { background: %1; border-radius: 12px; }")
                           .arg(withOpacity(color, 0.12).name(QColor::HexArgb)));
    auto* layout = new QHBoxLayout(box);
    layout->setContentsMargins(14, 12, 14, 12);
    layout->addWidget(content);
    return box;
}

}  // namespace tessaro
