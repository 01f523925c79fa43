/*
 * Builds the labels, rows, chips and boxes that the forms are put together from. The widget
 * builders return parentless widgets made with new, so they belong to the caller until a layout or
 * parent takes them over. Two functions also wire behaviour: feeItemChips writes into a set the
 * caller owns, and singleActionForm returns options whose button is made later, once there is a
 * form to attach it to.
 */
#include "app/students/ui/form_widgets.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>

#include "app/data/data_set.h"
#include "app/data/text.h"
#include "app/shell/money.h"
#include "app/shell/ui/app_colors.h"
#include "app/shell/ui/buttons.h"
#include "app/shell/ui/chip.h"
#include "app/shell/ui/flow_layout.h"
#include "app/shell/ui/fonts.h"
#include "app/shell/ui/theme.h"
#include "app/shell/ui/ui_text.h"

namespace tessaro {

QLabel* headingLabel(const QString& text) {
    auto* label = new QLabel(text);
    // Without this QLabel guesses the format, and a text containing tags would be drawn as rich
    // text.
    label->setTextFormat(Qt::PlainText);
    label->setFont(textFont(TextStyle::BodyMedium, 700));
    return label;
}

QLabel* noteLabel(const QString& text, const Tone& tone) {
    auto* label = new QLabel(text);
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    label->setFont(textFont(TextStyle::BodySmall));
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, tone.resolve(label));
    label->setPalette(palette);
    return label;
}

QWidget* sideBySide(QWidget* first, QWidget* second, int firstShare, int secondShare) {
    auto* row = new QWidget;
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(12);
    layout->addWidget(first, firstShare);
    layout->addWidget(second, secondShare);
    return row;
}

// `chosen` is held by reference and must outlive the chips. The ids are copied, so the items are
// needed only during this call. Chips start unselected without a look at `chosen`, so pass it
// empty.
QWidget* feeItemChips(const std::vector<const Product*>& items, const Currency& currency,
                      std::set<std::string>& chosen, std::function<void()> changed) {
    auto* chips = new QWidget;
    auto* flow = new FlowLayout(chips);
    for (const Product* item : items) {
        auto* chip = new Chip(qs(item->name + std::string(kMiddleDot) + formatMoney(item->price, currency)),
                              false, chips);
        chip->setObjectName(QStringLiteral("feeItem:") + qs(item->name));
        QObject::connect(chip, &QPushButton::toggled, chips, [&chosen, changed, id = item->id](bool on) {
            if (on) {
                chosen.insert(id);
            } else {
                chosen.erase(id);
            }
            changed();
        });
        flow->addWidget(chip);
    }
    return chips;
}

// Label, name and handler are copied into the builder, so only what `onPress` itself refers to has
// to outlive this call.
FormOptions singleActionForm(int maxWidth, const QString& label, const char* objectName,
                             std::function<void(FormDialog&)> onPress, std::optional<Icon> icon) {
    FormOptions options;
    options.maxWidth = maxWidth;
    options.actions = [label, name = QString::fromLatin1(objectName), onPress = std::move(onPress),
                       icon](FormDialog& form) -> QList<QAbstractButton*> {
        QPushButton* button = makeFilledButton(label);
        button->setObjectName(name);
        if (icon) button->setIcon(glyphIcon(*icon, currentTheme(&form).scheme.onPrimary, 18));
        // With the form as context the connection ends with it, so the handler never runs on a
        // form that is gone.
        QObject::connect(button, &QPushButton::clicked, &form, [&form, onPress] { onPress(form); });
        return {button};
    };
    return options;
}

QWidget* tintedBox(QWidget* content, const Tone& tone) {
    auto* box = new QFrame;
    const QColor color = tone.resolve(box);
    box->setObjectName(QStringLiteral("TintedBox"));
    // The id selector keeps the tint off QFrame children, which include labels. HexArgb carries
    // the alpha that a plain #RRGGBB name would drop.
    box->setStyleSheet(QStringLiteral("QFrame#TintedBox { background: %1; border-radius: 12px; }")
                           .arg(withOpacity(color, 0.12).name(QColor::HexArgb)));
    auto* layout = new QHBoxLayout(box);
    layout->setContentsMargins(14, 12, 14, 12);
    layout->addWidget(content);
    return box;
}

}  // namespace tessaro
