/*
 * Reads language catalogues from the program's resources, lists the system's locales, and applies
 * the current language to Qt's global locale, direction and translator.
 */
#include "app/shell/ui/interface_language.h"

#include <QApplication>
#include <QFile>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

#include "app/data/data_folder.h"
#include "app/shell/languages.h"
#include "app/shell/ui/ui_text.h"

namespace tessaro {

std::optional<std::string> readCatalogueResource(std::string_view code) {
    QFile file(QStringLiteral(":/") + qs(l10n::catalogueAssetPath(code)));
    // The size is checked before reading, so an oversized file is never loaded; one of exactly the
    // limit is accepted.
    if (!file.open(QIODevice::ReadOnly) || file.size() > static_cast<qint64>(kMaxDocumentBytes))
        return std::nullopt;
    const QByteArray bytes = file.readAll();
    return std::string(bytes.constData(), static_cast<std::size_t>(bytes.size()));
}

std::vector<std::string> deviceLocales() {
    std::vector<std::string> locales;
    for (const QString& name : QLocale::system().uiLanguages()) locales.push_back(name.toStdString());
    return locales;
}

InterfaceLanguage::InterfaceLanguage(QObject* parent) : QObject(parent) {}

void InterfaceLanguage::follow() {
    const AppLanguage& language = findLanguage(l10n::currentLanguageCode());
    const QString code = qs(language.code);
    // The applied code starts empty, so the first call goes through.
    if (code == applied_) return;
    applied_ = code;

    const QLocale locale(code);
    QLocale::setDefault(locale);
    QApplication::setLayoutDirection(language.rightToLeft ? Qt::RightToLeft : Qt::LeftToRight);

    // The old translator goes before the return for English, or Qt's texts would stay in the
    // previous language.
    if (qtTexts_ != nullptr) {
        QApplication::removeTranslator(qtTexts_);
        delete qtTexts_;
        qtTexts_ = nullptr;
    }
    if (language.code == "en") return;
    // Qt's own texts (the standard buttons, the context menus of text fields) where the system ships them;
    // a language it lacks keeps them English.
    auto* translator = new QTranslator(this);
    if (translator->load(locale, QStringLiteral("qtbase"), QStringLiteral("_"),
                         QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        QApplication::installTranslator(translator);
        qtTexts_ = translator;
    } else {
        // The pointer stays null after a failed load, so the next change has nothing to remove.
        delete translator;
    }
}

}  // namespace tessaro
