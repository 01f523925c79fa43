#pragma once

#include <QString>
#include <QWidget>

#include "app/data/currency.h"
#include "app/data/enums.h"
#include "app/state/app_state.h"

class QAbstractButton;
class QCheckBox;
class QLabel;
class QPushButton;
class QVBoxLayout;

namespace tessaro {

class InfoBanner;
class OutlinedField;
class SegmentedControl;

// The first-run setup: the interface language, the school's name, the currency with the tax mode and rate.
// "Open Tessaro" stores the answers and writes settings.json; the home shell then opens its sections. A
// failed write keeps the screen, shows the error and lets the user try again. The answers stay in the screen
// until then, also across a change of the interface language.
class SetupScreen : public QWidget {
    Q_OBJECT
  public:
    explicit SetupScreen(AppState& app, QWidget* parent = nullptr);

    // The setup button's action.
    void finishSetup();
    // The language button's action: the language chooser, then setLanguage through runAction.
    void changeLanguage();
    // The currency button's action: the currency chooser; the chosen one stays in the screen until the end.
    void changeCurrency();

    OutlinedField* schoolNameField() const { return schoolName_; }
    OutlinedField* taxRateField() const { return taxRate_; }
    QPushButton* currencyButton() const { return currencyButton_; }
    QPushButton* languageButton() const { return languageButton_; }
    QPushButton* openButton() const { return openButton_; }
    QCheckBox* examplesSwitch() const { return examples_; }
    QAbstractButton* taxModeButton(TaxMode mode) const;
    InfoBanner* banner() const { return banner_; }
    const Currency& currency() const { return currency_; }

  private:
    void build();
    void refresh();
    void setBusy(bool busy);
    void setTaxMode(TaxMode mode);

    AppState& app_;
    // The answers, kept apart from the widgets so that a rebuild in another language keeps them.
    QString nameText_;
    Currency currency_;
    TaxMode taxMode_ = TaxMode::exclusive;
    QString rateText_ = QStringLiteral("0");
    bool addExamples_ = true;
    bool busy_ = false;
    QString builtLanguage_;

    QWidget* content_ = nullptr;
    InfoBanner* banner_ = nullptr;
    QPushButton* languageButton_ = nullptr;
    OutlinedField* schoolName_ = nullptr;
    QPushButton* currencyButton_ = nullptr;
    SegmentedControl* taxModes_ = nullptr;
    OutlinedField* taxRate_ = nullptr;
    QCheckBox* examples_ = nullptr;
    QPushButton* openButton_ = nullptr;
    AppStateSubscription subscription_;
};

}  // namespace tessaro
