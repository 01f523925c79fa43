// Renders the Settings section to PNG files, in English and Arabic, wide and narrow, light and dark, with
// its end and the tax-rate dialog refusing a number.
// Usage: settings_gallery <folder>
#include <QApplication>
#include <QDir>
#include <QPainter>
#include <QPushButton>
#include <QScrollBar>
#include <QTimer>

#include "app/shell/ui/fonts.h"
#include "app/shell/ui/interface_language.h"
#include "app/shell/ui/outlined_field.h"
#include "app/shell/ui/settings/settings_screen.h"
#include "app/shell/ui/settings/settings_tile.h"
#include "app/shell/ui/theme.h"
#include "app/shell/ui/ui_text.h"
#include "app/state/app_state.h"
#include "app/state/settings_operations.h"
#include "tests/data/temp_folder.h"
#include "tests/shell/ui/gallery_kit.h"

using namespace tessaro;

namespace {

// The tax-rate dialog after a refused number: the dialog stays open with its message. The dialog is a window
// of its own over the main one; both go into the shot.
void shootRefusedTaxRate(QWidget& window, SettingsScreen& screen, const QString& file) {
    QTimer::singleShot(100, [&window, file] {
        QWidget* modal = QApplication::activeModalWidget();
        if (modal == nullptr) return;
        if (auto* field = modal->findChild<OutlinedField*>()) field->setText(QStringLiteral("101"));
        for (QPushButton* button : modal->findChildren<QPushButton*>()) {
            if (button->text() == qs(l10n::tr("Save"))) button->click();
        }
        test::settle();
        test::grabWithModal(window).save(file);
        modal->close();
    });
    screen.tile(QStringLiteral("Store tax rate"))->click();
}

}  // namespace

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    registerBundledFonts();
    const QString folder = test::outputFolder(argc, argv, "settings-gallery");
    test::TempFolder data;
    AppState app(data.path());
    app.loadAppData({"en"}, &readCatalogueResource);
    updateSettings(app, [](Settings& s) {
        s.storeName = "Hill View Primary School";
        s.address = "12 Hill Road\nNorth Town";
        s.phone = "+92 300 1234567";
        s.defaultTaxRate = 7.5;
    });

    test::forEachLook(application, test::LookSet{}, [&](const test::Look& look) {
        app.notify(Changes::all());
        test::ShotWindow window(look.size);
        auto* screen = window.showScreen<SettingsScreen>(
            [&](QWidget* parent) { return new SettingsScreen(app, parent); });
        const QString name = folder + QStringLiteral("/settings") + look.tag();
        window.grab().save(name + QStringLiteral(".png"));
        screen->verticalScrollBar()->setValue(screen->verticalScrollBar()->maximum());
        test::settle();
        window.grab().save(name + QStringLiteral("-end.png"));
        if (!look.dark) shootRefusedTaxRate(window, *screen, name + QStringLiteral("-refused.png"));
    });
    return 0;
}
