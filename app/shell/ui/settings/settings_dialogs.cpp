#include "app/shell/ui/settings/settings_dialogs.h"

#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTextDocument>
#include <QVBoxLayout>
#include <cmath>

#include "app/shell/translate.h"
#include "app/shell/ui/buttons.h"
#include "app/shell/ui/chip.h"
#include "app/shell/ui/flow_layout.h"
#include "app/shell/ui/fonts.h"
#include "app/shell/ui/form_dialog.h"
#include "app/shell/ui/outlined_field.h"
#include "app/shell/ui/snack_bar.h"
#include "app/shell/ui/ui_text.h"

namespace tessaro {

namespace {

// The field of an edit dialog: one line, or a plain text box the given number of lines high.
struct TextSettingField {
    OutlinedField* line = nullptr;
    QPlainTextEdit* box = nullptr;

    QString text() const { return line != nullptr ? line->text() : box->toPlainText(); }
};

QWidget* buildTextBody(const QString& title, const QString& current, const TextSettingOptions& options,
                       TextSettingField& field) {
    auto* body = new QWidget;
    auto* column = new QVBoxLayout(body);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(6);
    if (options.lines <= 1) {
        field.line = new OutlinedField(title, body);
        field.line->setText(current);
        if (options.number) field.line->lineEdit()->setInputMethodHints(Qt::ImhFormattedNumbersOnly);
        field.line->lineEdit()->setFocus();
        column->addWidget(field.line);
    } else {
        auto* caption = new QLabel(title, body);
        caption->setTextFormat(Qt::PlainText);
        caption->setFont(textFont(TextStyle::BodySmall));
        column->addWidget(caption);
        field.box = new QPlainTextEdit(body);
        field.box->setAccessibleName(title);
        field.box->setTabChangesFocus(true);
        field.box->setPlainText(current);
        // Tall enough for the lines inside its frame, padding and the text's own margin, as the style has
        // them.
        field.box->ensurePolished();
        const int lineHeight = field.box->fontMetrics().lineSpacing();
        const QMargins margins = field.box->contentsMargins();
        const int chrome = margins.top() + margins.bottom() +
                           2 * static_cast<int>(std::ceil(field.box->document()->documentMargin()));
        field.box->setFixedHeight(lineHeight * options.lines + chrome + 2);
        field.box->setFocus();
        column->addWidget(field.box);
    }
    return body;
}

}  // namespace

std::optional<QString> editTextSetting(QWidget* context, const QString& title, const QString& current,
                                       const TextSettingCheck& check, const TextSettingOptions& options) {
    TextSettingField field;
    FormOptions form;
    form.maxWidth = 440;
    form.actions = [&field, &check](FormDialog& dialog) {
        auto* button = makeFilledButton(qs(l10n::tr("Save")));
        QObject::connect(button, &QPushButton::clicked, &dialog, [&field, &check, &dialog] {
            const QString text = field.text().trimmed();
            if (check) {
                if (const std::optional<QString> refused = check(text)) {
                    showSnack(&dialog, *refused, true);
                    return;
                }
            }
            dialog.closeWith(text);
        });
        return QList<QAbstractButton*>{button};
    };
    const std::optional<QVariant> saved = showFormDialog(
        context, [&](FormDialog&) { return buildTextBody(title, current, options, field); }, title, form);
    if (!saved) return std::nullopt;
    return saved->toString();
}

std::optional<QVariant> pickSettingChoice(QWidget* context, const QVariant& current,
                                          const SettingChoices& choices, const QString& title) {
    FormOptions form;
    form.maxWidth = 400;
    const auto body = [&](FormDialog& dialog) {
        auto* list = new QWidget;
        auto* column = new QVBoxLayout(list);
        column->setContentsMargins(0, 0, 0, 0);
        column->setSpacing(2);
        for (const auto& [value, label] : choices) {
            auto* radio = new QRadioButton(label, list);
            radio->setChecked(value == current);
            radio->setMinimumHeight(40);
            QObject::connect(radio, &QRadioButton::clicked, &dialog,
                             [&dialog, value = value] { dialog.closeWith(value); });
            column->addWidget(radio);
        }
        return list;
    };
    return showFormDialog(context, body, title, form);
}

std::optional<int> pickSettingChip(QWidget* context, int current,
                                   const std::vector<std::pair<int, QString>>& chips, const QString& title,
                                   int width) {
    FormOptions form;
    form.maxWidth = width;
    const auto body = [&](FormDialog& dialog) {
        auto* holder = new QWidget;
        auto* flow = new FlowLayout(holder, 8, 8);
        for (const auto& [value, label] : chips) {
            auto* chip = new Chip(label, value == current, holder);
            QObject::connect(chip, &QPushButton::clicked, &dialog,
                             [&dialog, value = value] { dialog.closeWith(value); });
            flow->addWidget(chip);
        }
        return holder;
    };
    const std::optional<QVariant> chosen = showFormDialog(context, body, title, form);
    if (!chosen) return std::nullopt;
    return chosen->toInt();
}

}  // namespace tessaro
