#pragma once

#include <QObject>
#include <QString>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/shell/translate.h"

class QTranslator;

namespace tessaro {

// A language catalogue compiled into the program (":/assets/l10n/<code>.json"); nothing when there is none.
std::optional<std::string> readCatalogueResource(std::string_view code);

// The device's preferred locales, in the system's order.
std::vector<std::string> deviceLocales();

// Keeps Qt in step with the interface language: the layout direction from the language's right-to-left
// flag, the default locale (the language without a region) and Qt's own translated texts where the system
// has them. Qt's translator goes with this object.
class InterfaceLanguage : public QObject {
    Q_OBJECT
  public:
    explicit InterfaceLanguage(QObject* parent = nullptr);

    // Applies the current language (l10n::currentLanguageCode); nothing happens when it is applied already.
    void follow();
    QString appliedCode() const { return applied_; }

  private:
    QString applied_;
    QTranslator* qtTexts_ = nullptr;
};

}  // namespace tessaro
