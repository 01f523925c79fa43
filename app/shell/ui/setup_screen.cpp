/*
 * Collects the first choices for a school and saves them together through completeSetup(). The
 * answers live in members as well as in the widgets, because a language change throws the whole
 * content away and build() makes it again from those members. Changes to the settings arrive
 * through the subscription at refresh(), which either rebuilds or just updates the warning banner.
 * The language is the exception among the choices: it is saved as soon as it is picked. While the
 * setup is being saved, a busy flag keeps it from being started twice.
 */
#include "app/shell/ui/setup_screen.h"
#include "app/shell/ui/control_indicators.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QTimer>
#include <QVBoxLayout>

#include "app/shell/languages.h"
#include "app/shell/load_warning.h"
#include "app/shell/setup.h"
#include "app/shell/translate.h"
#include "app/shell/ui/action_runner.h"
#include "app/shell/ui/buttons.h"
#include "app/shell/ui/fonts.h"
#include "app/shell/ui/info_banner.h"
#include "app/shell/ui/labels.h"
#include "app/shell/ui/outlined_field.h"
#include "app/shell/ui/segmented_control.h"
#include "app/shell/ui/settings_pickers.h"
#include "app/shell/ui/snack_bar.h"
#include "app/shell/ui/theme.h"
#include "app/shell/ui/ui_text.h"
#include "app/shell/ui/wrapping_check_box.h"
#include "app/state/settings_operations.h"

namespace tessaro {

namespace {

constexpr int kColumnMaxWidth = 480;
constexpr int kMargin = 24;
constexpr int kLogoSize = 64;

QLabel* makeText(const QString& text, const QFont& font, QWidget* parent, bool muted = false) {
    QLabel* label = startLabel(text, font, parent);
    label->setWordWrap(true);
    if (muted) label->setForegroundRole(QPalette::PlaceholderText);
    return label;
}

// The picture is scaled to device pixels and then given the ratio: at a ratio of 2 it is scaled to
// fit 128 by 128 pixels and drawn within 64 by 64, which keeps it sharp. If the picture cannot be
// loaded, the label stays empty but keeps its size, so the column does not shift.
QLabel* makeLogo(QWidget* parent) {
    auto* logo = new QLabel(parent);
    const qreal ratio = parent->devicePixelRatioF();
    QPixmap picture(QStringLiteral(":/assets/logo.png"));
    if (!picture.isNull()) {
        picture = picture.scaled(QSize(kLogoSize, kLogoSize) * ratio, Qt::KeepAspectRatio,
                                 Qt::SmoothTransformation);
        picture.setDevicePixelRatio(ratio);
        logo->setPixmap(picture);
    }
    logo->setFixedSize(kLogoSize, kLogoSize);
    return logo;
}

}  // namespace

// The name, currency and tax mode start from the stored settings. They must be in the members
// before build() runs, since it fills the widgets from there.
SetupScreen::SetupScreen(AppState& app, QWidget* parent)
    : QWidget(parent), app_(app), subscription_(app, {Change::settings}, [this] { refresh(); }) {
    setObjectName(QStringLiteral("SetupScreen"));
    setAutoFillBackground(true);
    const SetupChoices initial = initialSetupChoices(app_.data().settings);
    nameText_ = qs(initial.schoolName);
    currency_ = initial.currency;
    taxMode_ = initial.taxMode;
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    build();
    // The name field has the focus once the screen is up.
    QTimer::singleShot(0, this, [this] {
        if (schoolName_ != nullptr) schoolName_->lineEdit()->setFocus();
    });
}

// Runs once at construction and again for another language. The other answers are copied to their
// members as they change, but the two typed texts are fetched from the old fields here, before the
// pointers are replaced.
void SetupScreen::build() {
    if (content_ != nullptr) {
        nameText_ = schoolName_->text();
        rateText_ = taxRate_->text();
        layout()->removeWidget(content_);
        // Deleted later rather than at once: a rebuild can follow from a click on the language
        // button, which is itself part of the old content and may still be handling that click.
        content_->deleteLater();
    }
    // Has to be set before the refresh() at the end. That call compares it with the current
    // language, and an outdated value would make the two methods call each other without end.
    builtLanguage_ = qs(l10n::currentLanguageCode());

    auto* scroll = new QScrollArea(this);
    scroll->setProperty("flat", true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    content_ = scroll;

    auto* page = new QWidget;
    auto* centre = new QHBoxLayout(page);
    centre->setContentsMargins(kMargin, kMargin, kMargin, kMargin);
    auto* columnBox = new QWidget(page);
    columnBox->setMaximumWidth(kColumnMaxWidth);
    // The stretches of 1, 100 and 1 give the column nearly all of a narrow page. On a wide one it
    // stops at its maximum and the sides share the rest: of 1000 pixels, 952 remain inside the
    // margins, the column takes 480 and about 236 go to each side.
    centre->addStretch(1);
    centre->addWidget(columnBox, 100);
    centre->addStretch(1);

    auto* column = new QVBoxLayout(columnBox);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    banner_ = new InfoBanner(QString(), columnBox);
    column->addWidget(banner_);
    column->addSpacing(16);

    column->addWidget(makeLogo(columnBox), 0, Qt::AlignLeading | Qt::AlignTop);
    column->addSpacing(16);

    column->addWidget(makeText(qs(l10n::tr("Set up your school")), textFontOfSize(26, 800), columnBox));
    column->addSpacing(6);
    column->addWidget(makeText(qs(l10n::tr("Three quick choices. You can change them any time in Settings.")),
                               textFont(TextStyle::BodyMedium), columnBox, true));
    column->addSpacing(8);
    // After the introduction, at the end of the column: the language is one of the choices, not a heading.
    languageButton_ = makeTextButton(qs(findLanguage(l10n::currentLanguageCode()).nativeName), columnBox);
    languageButton_->setObjectName(QStringLiteral("setupLanguage"));
    languageButton_->setIcon(glyphIcon(Icon::Translate, currentTheme(this).scheme.primary, 20));
    connect(languageButton_, &QPushButton::clicked, this, &SetupScreen::changeLanguage);
    column->addWidget(languageButton_, 0, Qt::AlignTrailing);
    column->addSpacing(16);

    schoolName_ = new OutlinedField(qs(l10n::tr("School name")), columnBox);
    schoolName_->setHint(qs(l10n::tr("Shown on receipts, fee slips and report cards")));
    schoolName_->setText(nameText_);
    column->addWidget(schoolName_);
    column->addSpacing(16);

    currencyButton_ = makeOutlinedButton(qs(setupCurrencyLabel(currency_)), columnBox);
    currencyButton_->setIcon(glyphIcon(Icon::Payments, currentTheme(this).scheme.primary, 20));
    currencyButton_->setFixedHeight(52);
    connect(currencyButton_, &QPushButton::clicked, this, &SetupScreen::changeCurrency);
    column->addWidget(currencyButton_);
    column->addSpacing(16);

    // Index 0 is tax added at the till and index 1 is prices that include tax. The handler below,
    // taxModeButton() and setTaxMode() rely on the same order, so they must change together.
    taxModes_ = new SegmentedControl({qs(l10n::tr("Add tax at till")), qs(l10n::tr("Prices include tax"))},
                                     taxMode_ == TaxMode::inclusive ? 1 : 0, columnBox);
    taxModes_->setObjectName(QStringLiteral("taxModes"));
    // Both parts share the column's width, as the choice is as wide as the fields around it.
    taxModes_->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    connect(taxModes_, &SegmentedControl::chosen, this,
            [this](int index) { setTaxMode(index == 1 ? TaxMode::inclusive : TaxMode::exclusive); });
    column->addWidget(taxModes_);
    column->addSpacing(16);

    taxRate_ = new OutlinedField(qs(l10n::tr("Tax rate %")), columnBox);
    taxRate_->setText(rateText_);
    taxRate_->lineEdit()->setInputMethodHints(Qt::ImhFormattedNumbersOnly);
    // Return in this field finishes the setup just like the button, without passing through the
    // button's enabled state.
    connect(taxRate_->lineEdit(), &QLineEdit::returnPressed, this, &SetupScreen::finishSetup);
    column->addWidget(taxRate_);
    column->addSpacing(4);
    auto* rateNote = makeText(qs(l10n::tr("For shop items. Use 0 if you do not charge sales tax or VAT")),
                              textFont(TextStyle::BodySmall), columnBox, true);
    rateNote->setIndent(12);
    column->addWidget(rateNote);
    column->addSpacing(16);

    examples_ = makeSwitch(new WrappingCheckBox(
        qs(l10n::tr("Add example classes, students and fees to try it out")), columnBox));
    // Set before the signal is connected, so restoring the answer does not count as a new one.
    examples_->setChecked(addExamples_);
    connect(examples_, &QCheckBox::toggled, this, [this](bool on) { addExamples_ = on; });
    column->addWidget(examples_);
    column->addSpacing(24);

    openButton_ = makeFilledButton(qs(l10n::tr("Open Tessaro")), columnBox);
    openButton_->setFixedHeight(54);
    // A rebuild during saving must not offer an enabled button again.
    openButton_->setEnabled(!busy_);
    connect(openButton_, &QPushButton::clicked, this, &SetupScreen::finishSetup);
    column->addWidget(openButton_);
    column->addSpacing(16);

    auto* footer = makeText(qs(l10n::tr("Your data stays on this device. No account needed.")),
                            textFont(TextStyle::BodySmall), columnBox, true);
    footer->setAlignment(Qt::AlignCenter);
    column->addWidget(footer);
    column->addStretch(1);

    scroll->setWidget(page);
    layout()->addWidget(scroll);
    // Gives the new banner its message or hides it. The language now matches, so this call does
    // not build again.
    refresh();
}

void SetupScreen::refresh() {
    if (builtLanguage_ != qs(l10n::currentLanguageCode())) {
        // Another language: the texts are built anew around the answers given so far.
        const bool hadFocus = schoolName_->lineEdit()->hasFocus();
        // The focus was read before this call because afterwards schoolName_ points to the new
        // field. The cursor would otherwise be lost with the old content.
        build();
        if (hadFocus) schoolName_->lineEdit()->setFocus();
        // build() has already ended with a refresh of its own, so the banner is up to date.
        return;
    }
    // After a failed start-up load the user should know before writing over the unread data.
    const std::optional<std::string> warning = loadWarning(app_.loadError(), app_.damagedDocs());
    banner_->setVisible(warning.has_value());
    if (warning) banner_->setMessage(qs(*warning));
}

QAbstractButton* SetupScreen::taxModeButton(TaxMode mode) const {
    return taxModes_->segment(mode == TaxMode::inclusive ? 1 : 0);
}

// Sets the control as well as the member, so that a mode given by code also shows on the screen.
void SetupScreen::setTaxMode(TaxMode mode) {
    taxMode_ = mode;
    taxModes_->setCurrent(mode == TaxMode::inclusive ? 1 : 0);
}

void SetupScreen::setBusy(bool busy) {
    busy_ = busy;
    openButton_->setEnabled(!busy);
}

// The picker marks the stored setting, which may be the empty text for the device's language, and
// not the language shown on the button. An empty choice is valid too, so only a missing one ends
// here. The texts are not touched in this method; refresh() rebuilds them when it finds another
// current language.
void SetupScreen::changeLanguage() {
    const std::optional<std::string> code = pickLanguage(this, app_.data().settings.language);
    if (!code) return;
    runAction(this, [this, &code] { saveLanguage(app_, *code); });
}

// The choice stays in this screen until finishSetup() passes it on; closing the picker without one
// keeps the former currency.
void SetupScreen::changeCurrency() {
    if (const std::optional<Currency> chosen = pickCurrency(this, currency_)) {
        currency_ = *chosen;
        currencyButton_->setText(qs(setupCurrencyLabel(currency_)));
    }
}

void SetupScreen::finishSetup() {
    // The disabled button does not stop Return in the tax rate field, so the flag is tested here
    // as well.
    if (busy_) return;
    const std::optional<double> rate = parseTaxRate(taxRate_->text().toStdString());
    // Checked before the screen becomes busy: a rate that cannot be used saves nothing and leaves
    // the form ready for correction.
    if (!rate) {
        showSnack(this, qs(l10n::tr("Tax rate must be 0 to 100.")), true);
        return;
    }
    setBusy(true);
    // The answers are copied before the action starts, so a rebuild during saving cannot change
    // what is saved. The values go by position and must follow the order of the fields in
    // SetupChoices.
    const SetupChoices choices{schoolName_->text().toStdString(), currency_, taxMode_, *rate, addExamples_};
    // On success the home shell takes this screen away once this call has returned.
    const QPointer<SetupScreen> self(this);
    const bool done = runAction(this, [this, &choices] { completeSetup(app_, choices); });
    // After a failure the button is enabled again for another try. After success the screen stays
    // busy, so a second setup cannot start before it is taken away. The guarded pointer covers the
    // case that the screen was destroyed while the action ran.
    if (!done && self != nullptr) setBusy(false);
}

}  // namespace tessaro
