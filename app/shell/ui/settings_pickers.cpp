/*
 * Asks for a currency or a language in a form dialog and hands the choice back as an optional. In
 * both choosers the controls write to a local result and then close the form, and the function
 * reads that result once showFormDialog() has returned. The click handlers hold references to
 * these locals, so the form must not outlive the call. Neither function stores anything: saving or
 * showing the choice is left to the caller.
 */
#include "app/shell/ui/settings_pickers.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QVBoxLayout>

#include "app/data/text.h"
#include "app/shell/languages.h"
#include "app/shell/money.h"
#include "app/shell/setup.h"
#include "app/shell/translate.h"
#include "app/shell/ui/buttons.h"
#include "app/shell/ui/chip.h"
#include "app/shell/ui/flow_layout.h"
#include "app/shell/ui/fonts.h"
#include "app/shell/ui/form_dialog.h"
#include "app/shell/ui/interface_language.h"
#include "app/shell/ui/outlined_field.h"
#include "app/shell/ui/snack_bar.h"
#include "app/shell/ui/ui_text.h"

namespace tessaro {

namespace {

constexpr int kCustomCurrencyCodeMaxLength = 5;

// Both parts are joined before the isolation, so the pair is kept together as one left-to-right
// run.
QString chipLabel(const Currency& currency) {
    // The code before its symbol in either direction ("USD $", never "$ USD").
    return qs(isolateLtr(currency.code + " " + currency.symbol));
}

// The "Another currency" row: code, symbol and decimals.
struct CustomCurrencyRow {
    // These pointers are filled by buildCurrencyBody() and read by the button's handler in
    // pickCurrency(). The widgets belong to the form, so the pointers are of use only while it is
    // open.
    OutlinedField* code;
    OutlinedField* symbol;
    QComboBox* decimals;
};

// Creates the chips and the typed fields, and leaves the field pointers in `row`. `result` and
// `row` must outlive the form; `current` is needed only while the chips are being built.
QWidget* buildCurrencyBody(FormDialog& form, const Currency& current, std::optional<Currency>& result,
                           CustomCurrencyRow& row) {
    auto* body = new QWidget;
    auto* column = new QVBoxLayout(body);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(12);

    auto* chips = new QWidget(body);
    auto* flow = new FlowLayout(chips, 8, 8);
    // The mark goes by code alone: a typed currency with the code USD and its own symbol would
    // still mark the built-in USD chip, and a code that is not in the list marks none.
    for (const Currency& currency : kBuiltInCurrencies) {
        auto* chip = new Chip(chipLabel(currency), currency.code == current.code, chips);
        // The currency is captured by value because the loop variable is gone by the time of the
        // click. The result is set before the form closes, as closing lets pickCurrency() go on to
        // read it.
        QObject::connect(chip, &QPushButton::clicked, &form, [&form, &result, currency] {
            result = currency;
            form.closeWith(true);
        });
        flow->addWidget(chip);
    }
    column->addWidget(chips);

    auto* heading = new QLabel(qs(l10n::tr("Another currency")), body);
    heading->setTextFormat(Qt::PlainText);
    heading->setFont(textFont(TextStyle::BodyMedium, 700));
    column->addSpacing(4);
    column->addWidget(heading);

    auto* fields = new QHBoxLayout;
    fields->setSpacing(8);
    row.code = new OutlinedField(qs(l10n::tr("Code")), body);
    row.code->setHint(qs(l10n::tr("e.g. CHF")));
    // Codes are capital letters: what is typed shows as it will be stored, by the core's own case mapping.
    QObject::connect(row.code->lineEdit(), &QLineEdit::textEdited, row.code->lineEdit(),
                     [edit = row.code->lineEdit()](const QString& text) {
                         // setText() moves the cursor to the end, which would disturb typing in
                         // the middle. With "CF" and an "h" typed between the letters, the text is
                         // "ChF" with the cursor at 2; it becomes "CHF" and the cursor returns to
                         // 2. setText() does not emit textEdited, so this handler does not call
                         // itself.
                         const int cursor = edit->cursorPosition();
                         edit->setText(qs(toUpperText(text.toStdString())));
                         edit->setCursorPosition(cursor);
                     });
    // A currency code is a few letters; a longer one would crowd every amount.
    row.code->lineEdit()->setMaxLength(kCustomCurrencyCodeMaxLength);
    row.symbol = new OutlinedField(qs(l10n::tr("Symbol")), body);
    row.decimals = new QComboBox(body);
    for (int decimals : kCustomCurrencyDecimals) {
        // The number travels as the item's data and is read back with currentData(), so the label
        // can change without affecting the choice.
        row.decimals->addItem(QStringLiteral("%1 dp").arg(decimals), decimals);
        if (decimals == kDefaultCustomCurrencyDecimals)
            row.decimals->setCurrentIndex(row.decimals->count() - 1);
    }
    fields->addWidget(row.code, 1);
    fields->addWidget(row.symbol, 1);
    fields->addWidget(row.decimals, 0, Qt::AlignBottom);
    column->addLayout(fields);
    return body;
}

}  // namespace

std::optional<Currency> pickCurrency(QWidget* context, const Currency& current) {
    std::optional<Currency> result;
    // Still null here. The handler below takes `row` by reference and reads the pointers at the
    // click, when the body has been built, so the order in which the form makes its buttons and
    // its body does not matter.
    CustomCurrencyRow row{};
    FormOptions options;
    options.maxWidth = 460;
    options.actions = [&result, &row](FormDialog& form) {
        auto* use = makeOutlinedButton(qs(l10n::tr("Use this currency")));
        QObject::connect(use, &QPushButton::clicked, &form, [&form, &result, &row] {
            const std::string code = row.code->text().toStdString();
            const std::string symbol = row.symbol->text().toStdString();
            // A refused currency leaves both the result and the form as they were, so the user can
            // correct the fields. The problem comes as a text to be translated.
            if (const std::optional<std::string> problem = customCurrencyProblem(code, symbol)) {
                showSnack(&form, qs(l10n::tr(*problem)), true);
                return;
            }
            result = customCurrency(code, symbol, row.decimals->currentData().toInt());
            form.closeWith(true);
        });
        return QList<QAbstractButton*>{use};
    };
    const auto closed = showFormDialog(
        context, [&](FormDialog& form) { return buildCurrencyBody(form, current, result, row); },
        qs(l10n::tr("Currency")), options);
    if (!closed) return std::nullopt;
    return result;
}

// Three outcomes must be kept apart: nothing when the form was dismissed, an empty text for the
// device's language, and a language code otherwise. Callers have to test the optional, not whether
// the text is empty.
std::optional<std::string> pickLanguage(QWidget* context, const std::string& current) {
    std::optional<std::string> result;
    FormOptions options;
    options.maxWidth = 420;
    const auto body = [&current, &result](FormDialog& form) {
        auto* list = new QWidget;
        auto* column = new QVBoxLayout(list);
        column->setContentsMargins(0, 0, 0, 0);
        column->setSpacing(2);
        const auto addRow = [&](const std::string& value, const QString& title, const QString& subtitle) {
            auto* radio = new QRadioButton(title, list);
            // setChecked() does not emit clicked, so marking the current row does not close the
            // form. A click on the row already marked does emit it, and returns the same value.
            radio->setChecked(value == current);
            radio->setMinimumHeight(40);
            QObject::connect(radio, &QRadioButton::clicked, &form, [&form, &result, value] {
                result = value;
                form.closeWith(true);
            });
            column->addWidget(radio);
            if (!subtitle.isEmpty()) {
                auto* note = new QLabel(subtitle, list);
                note->setTextFormat(Qt::PlainText);
                note->setFont(textFont(TextStyle::BodySmall));
                note->setForegroundRole(QPalette::PlaceholderText);
                note->setIndent(28);
                // The device's language may read the other way from the interface: the note keeps to the
                // start of its row under the radio button's text.
                note->setAlignment(
                    Qt::AlignAbsolute | Qt::AlignVCenter |
                    (form.layoutDirection() == Qt::RightToLeft ? Qt::AlignRight : Qt::AlignLeft));
                note->setObjectName(QStringLiteral("languageNote"));
                column->addWidget(note);
            }
        };
        // The empty value stands for following the device, so the note names the language that
        // this gives at the moment.
        addRow(std::string(), qs(l10n::tr("Same as this device")),
               qs(findLanguage(deviceLanguageCode(deviceLocales())).nativeName));
        for (const AppLanguage& language : kAppLanguages)
            addRow(std::string(language.code), qs(language.nativeName), {});
        return list;
    };
    if (!showFormDialog(context, body, qs(l10n::tr("Language")), options)) return std::nullopt;
    return result;
}

}  // namespace tessaro
