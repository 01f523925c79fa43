// Renders the header with the update badge and the update dialog to PNG files: English and Arabic, wide
// (1400x900) and narrow (420x800), light and dark. Usage: update_gallery <folder>
#include <QApplication>
#include <QDir>
#include <QPainter>
#include <QTest>
#include <QTimer>
#include <QVBoxLayout>

#include "app/shell/translate.h"
#include "app/shell/ui/app_header.h"
#include "app/shell/ui/fonts.h"
#include "app/shell/ui/theme.h"
#include "app/shell/ui/update/update_badge.h"
#include "engine/channel.h"
#include "tests/shell/ui/gallery_kit.h"

using namespace tessaro;

namespace {

// Saves two pictures for each look: the window with its header, then the same window with the
// dialog that a click on the badge opens. No network is needed, because the messenger drops each
// call without a reply and the version lookup answers at once with 1.0.3. The factory is set
// before the loop, so the headers built in it can get their badge from there. The messenger is
// captured by reference and so has to outlive the badges.
class NoMessenger final : public engine::ChannelMessenger {
  public:
    void invoke(const QString&, const engine::MethodCall&, engine::ReplyHandler) override {}
};

}  // namespace

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    registerBundledFonts();
    const QString folder = test::outputFolder(argc, argv, "update-gallery");
    NoMessenger messenger;
    setHeaderActionFactory([&messenger](QWidget* parent) {
        return new UpdateBadge(messenger, parent, [](VersionFetched done) { done(std::string("1.0.3")); });
    });
    test::forEachLook(application, test::LookSet{}, [&](const test::Look& look) {
        test::ShotWindow window(look.size);
        window.column()->addWidget(new AppHeader(QStringLiteral("Tessaro"), Icon::School, &window));
        window.column()->addStretch(1);
        window.show();
        test::settle();
        const QString name = folder + QStringLiteral("/update") + look.tag();
        window.grab().save(name + QStringLiteral(".png"));
        auto* badge = window.findChild<UpdateBadge*>();
        // The timer has to start before the click, because the modal dialog holds click() until it
        // is closed. The callback fires inside that wait, takes the picture and closes the dialog,
        // which lets the loop go on while window is still alive.
        QTimer::singleShot(100, [&window, name] {
            test::settle();
            test::grabWithModal(window).save(name + QStringLiteral("-dialog.png"));
            if (QWidget* modal = QApplication::activeModalWidget()) modal->close();
        });
        badge->click();
    });
    return 0;
}
