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

using namespace tessaro;

namespace {

// The badge's and the dialog's texts in Arabic, so that the shots show the script in the mirrored layout.
const char* const kArabic = R"({"Update": "تحديث", "Update available": "يتوفر تحديث",
  "Version {v} is ready (you have {cur}).": "الإصدار {v} جاهز (لديك {cur}).",
  "Download it and install it over this version; your records stay as they are.": "نزّله وثبّته فوق هذا الإصدار؛ تبقى سجلاتك كما هي.",
  "Download update": "تنزيل التحديث", "Later": "لاحقًا"})";

class NoMessenger final : public engine::ChannelMessenger {
  public:
    void invoke(const QString&, const engine::MethodCall&, engine::ReplyHandler) override {}
};

void settle() {
    for (int i = 0; i < 10; ++i) {
        QApplication::processEvents();
        QTest::qWait(5);
    }
}

}  // namespace

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    registerBundledFonts();
    const QString folder = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("update-gallery");
    QDir().mkpath(folder);
    NoMessenger messenger;
    setHeaderActionFactory([&messenger](QWidget* parent) {
        return new UpdateBadge(messenger, parent, [](VersionFetched done) { done(std::string("1.0.3")); });
    });
    for (const char* language : {"en", "ar"}) {
        l10n::loadLanguage(language, [](std::string_view) { return std::optional<std::string>(kArabic); });
        QApplication::setLayoutDirection(std::string(language) == "ar" ? Qt::RightToLeft : Qt::LeftToRight);
        for (bool dark : {false, true}) {
            applyTheme(application, dark ? darkTheme() : lightTheme());
            for (QSize size : {QSize(1400, 900), QSize(420, 800)}) {
                QWidget window;
                window.resize(size);
                window.setAutoFillBackground(true);
                auto* column = new QVBoxLayout(&window);
                column->setContentsMargins(0, 0, 0, 0);
                column->addWidget(new AppHeader(QStringLiteral("Tessaro"), Icon::School, &window));
                column->addStretch(1);
                window.show();
                settle();
                const QString name =
                    QStringLiteral("%1/update-%2-%3-%4")
                        .arg(folder, QLatin1String(language),
                             size.width() > 700 ? QStringLiteral("wide") : QStringLiteral("narrow"),
                             dark ? QStringLiteral("dark") : QStringLiteral("light"));
                window.grab().save(name + QStringLiteral(".png"));
                auto* badge = window.findChild<UpdateBadge*>();
                QTimer::singleShot(100, [&window, name] {
                    settle();
                    // The dialog is a window of its own over the main one: both go into the shot.
                    QImage shot = window.grab().toImage();
                    if (QWidget* modal = QApplication::activeModalWidget()) {
                        QPainter painter(&shot);
                        painter.drawPixmap(
                            modal->mapToGlobal(QPoint(0, 0)) - window.mapToGlobal(QPoint(0, 0)),
                            modal->grab());
                        painter.end();
                        modal->close();
                    }
                    shot.save(name + QStringLiteral("-dialog.png"));
                });
                badge->click();
            }
        }
    }
    return 0;
}
