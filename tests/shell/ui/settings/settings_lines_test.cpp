// The Settings rows that show what the school wrote (a phone, a code, a name, an address) and the currency,
// in English and Arabic with Latin and Arabic values: each reads as it would alone.
#include <QApplication>
#include <QTest>

#include "app/shell/languages.h"
#include "app/shell/translate.h"
#include "app/shell/ui/interface_language.h"
#include "app/shell/ui/settings/settings_screen.h"
#include "app/shell/ui/settings/settings_tile.h"
#include "app/state/app_state.h"
#include "app/state/settings_operations.h"
#include "tests/data/temp_folder.h"
#include "tests/shell/ui/bidi_line.h"
#include "tests/shell/ui/ui_test_registry.h"

namespace tessaro::test {

// Checks that a value shown in a Settings subtitle keeps the visual order it has when laid out by
// itself. The data function crosses two interface languages with six rows; the test function
// stores the value, builds a screen, takes the row's subtitle and compares the two orders.
// Language and layout direction belong to the whole process, so they are set before the screen is
// built.
class SettingsLinesTest : public QObject {
    Q_OBJECT
  private slots:
    void eachValueReadsAsItWouldAlone_data() {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("row");
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("alone");
        // Digits before Arabic letters change place with the paragraph: left to right the 12
        // stands left of the words, right to left it stands on their right.
        const QString arabicAddress =
            QString::fromUtf8("12 \u0634\u0627\u0631\u0639 \u0627\u0644\u0646\u062E\u064A\u0644");
        for (const char* language : {"en", "ar"}) {
            const QString code = QLatin1String(language);
            // Digits, spaces and a plus carry no strong direction. Laid out plainly in a
            // right-to-left line the groups would run from the right, with 0100 leftmost.
            QTest::addRow("%s: phone", language)
                << code << QStringLiteral("Phone") << QStringLiteral("+971 4 555 0100")
                << QStringLiteral("+971 4 555 0100");
            QTest::addRow("%s: tax number", language)
                << code << QStringLiteral("Tax or business number") << QStringLiteral("100-234 (VAT)")
                << QStringLiteral("100-234 (VAT)");
            QTest::addRow("%s: school name ending in a stop", language)
                << code << QStringLiteral("School name") << QStringLiteral("Hill View Sch.")
                << QStringLiteral("Hill View Sch.");
            QTest::addRow("%s: Arabic address with its house number", language)
                << code << QStringLiteral("Address") << arabicAddress << arabicAddress;
            QTest::addRow("%s: clerk", language) << code << QStringLiteral("Accounts clerk")
                                                 << QStringLiteral("Omar K.") << QStringLiteral("Omar K.");
            // The test function has no branch that stores a currency, so this row shows the one
            // that fresh data starts with.
            QTest::addRow("%s: currency", language)
                << code << QStringLiteral("Currency") << QString() << QStringLiteral("USD ($1,234.56)");
        }
    }
    void eachValueReadsAsItWouldAlone() {
        QFETCH(QString, language);
        QFETCH(QString, row);
        QFETCH(QString, stored);
        QFETCH(QString, alone);
        const bool arabic = language == QLatin1String("ar");
        TempFolder folder;
        AppState app(folder.path(), [] { return LocalTime{2025, 3, 7, 9, 30, 0, 0}; });
        app.loadAppData({"en"}, nullptr);
        l10n::loadLanguage(language.toStdString(), &readCatalogueResource);
        QApplication::setLayoutDirection(arabic ? Qt::RightToLeft : Qt::LeftToRight);
        const std::string text = stored.toStdString();
        updateSettings(app, [&](Settings& s) {
            if (row == QLatin1String("Phone")) s.phone = text;
            if (row == QLatin1String("Tax or business number")) s.taxId = text;
            if (row == QLatin1String("School name")) s.storeName = text;
            if (row == QLatin1String("Address")) s.address = text;
            if (row == QLatin1String("Accounts clerk")) s.cashierName = text;
        });
        QString shown;
        {
            QWidget window;
            auto* screen = new SettingsScreen(app, &window);
            // The row is asked for by its English title in both languages. A missing tile leaves
            // the text empty, which fails below once the language is back.
            SettingsTile* tile = screen->tile(row);
            if (tile != nullptr) shown = tile->subtitle();
        }
        // Kept before the reset, because the comparison needs the direction the subtitle was made
        // for.
        const Qt::LayoutDirection direction = QApplication::layoutDirection();
        // Put back ahead of the checks: a failed QVERIFY or QCOMPARE returns at once and would
        // leave Arabic and right to left to the tests that follow.
        l10n::loadLanguage("en", nullptr);
        QApplication::setLayoutDirection(Qt::LeftToRight);
        QVERIFY(!shown.isEmpty());
        QCOMPARE(visualOrder(shown, direction), aloneOrder(alone));
    }
};

TESSARO_UI_TEST(SettingsLinesTest);

}  // namespace tessaro::test

#include "settings_lines_test.moc"
