// Renders the home shell and the first-run setup to PNG files for looking at them: light and dark, English
// and Arabic, wide (1280x720) and narrow (400x800). Usage: shell_gallery <folder>
#include <QApplication>
#include <QDir>
#include <QTemporaryDir>
#include <QTest>
#include <filesystem>
#include <fstream>

#include "app/shell/translate.h"
#include "app/shell/ui/app_start.h"
#include "app/shell/ui/home_shell.h"
#include "app/shell/ui/more_sheet.h"
#include "app/shell/ui/setup_screen.h"
#include "tests/shell/ui/fake_color_scheme.h"
#include "tests/shell/ui/gallery_kit.h"

using namespace tessaro;

namespace {

// A few Arabic texts of the shell, so that the shots show the script as well as the mirrored layout.
const char* const kArabic = R"({"Students": "الطلاب", "Fees": "الرسوم", "Attendance": "الحضور",
  "Exams": "الامتحانات", "Counter": "الصندوق", "Sales": "المبيعات", "School": "المدرسة", "Reports": "التقارير",
  "Settings": "الإعدادات", "More": "المزيد",
  "Your saved data could not be read. Restore a backup in Settings.": "تعذرت قراءة بياناتك المحفوظة. استعد نسخة احتياطية من الإعدادات.",
  "Set up your school": "إعداد مدرستك", "School name": "اسم المدرسة", "Open Tessaro": "افتح Tessaro"})";

// The stream is a temporary, so the file is flushed and closed by the end of the statement and can
// be read at once. The parent folders are made first, because opening a file does not create them.
void writeFile(const std::filesystem::path& path, const std::string& text) {
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << text;
}

// What one picture shows. The language goes into the settings JSON unescaped, so it must be a
// plain code such as "ar". With damaged set, a second document is stored that cannot be loaded.
struct Shot {
    bool dark;
    std::string language;
    QSize size;
    bool setupDone;
    bool damaged;
};

// Starts the whole program over a temporary folder of its own and returns a picture of it. Section
// 0 means that no section is selected. The folder is declared before the window, so it is deleted
// only after the window and the root in it are gone.
QImage render(const Shot& shot, test::FakeColorScheme& scheme, int section, bool openMore) {
    QTemporaryDir home;
    const std::filesystem::path folder =
        std::filesystem::path(home.path().toStdString()) / "norvane" / "Velmora" / "tessaro";
    writeFile(folder / "settings.json.json", std::string(R"({"storeName":"Hill View","setupDone":)") +
                                                 (shot.setupDone ? "true" : "false") + R"(,"language":")" +
                                                 shot.language + "\"}");
    // This is well-formed JSON of the wrong shape: "lines" holds an object where a list belongs.
    if (shot.damaged) writeFile(folder / "held.json.json", R"([{"id":"b1","lines":{"not":"a list"}}])");

    scheme.set(shot.dark);
    QWidget window;
    window.resize(shot.size);
    AppStartOptions options;
    // The parent is handed over, as the program itself adds the "tessaro" folder in which the
    // documents were just written.
    options.dataParent = folder.parent_path();
    options.languages = {{"en"}, [](std::string_view code) -> std::optional<std::string> {
                             if (code == "ar") return std::string(kArabic);
                             return std::nullopt;
                         }};
    options.colorScheme = &scheme;
    AppRoot* root = startApp(&window, std::move(options));
    window.show();
    test::waitUntilLoaded(*root, 5000);
    test::settle(10, 5);
    HomeShell* shell = root->homeShell();
    // Damaged data loads as none: the setup shows first, and the shell with its banner after it.
    if (shot.setupDone && shell->setupScreen() != nullptr) {
        shell->setupScreen()->finishSetup();
        test::settle(10, 5);
    }
    // While the setup screen is up there is no section to choose, so the number is ignored then.
    if (section > 0 && shell->setupScreen() == nullptr) shell->selectSection(section);
    test::settle(10, 5);
    QImage image = window.grab().toImage();
    if (openMore) {
        // The sheet is a child of the window but lives on the stack. It goes at the end of this
        // block, before the window, so the window does not delete it a second time.
        MoreSheet sheet(&window, 4, shell->index());
        sheet.show();
        test::settle(10, 5);
        image = test::grabWithLayer(window, &sheet);
    }
    // The loaded language is shared by the whole process and would otherwise carry over into the
    // next picture.
    l10n::loadLanguage("en", {});
    return image;
}

}  // namespace

// Two brightnesses, two languages and two sizes make 8 combinations. Each gives a home and a setup
// picture, and the 4 narrow ones also the "more" sheet: 20 files, and 22 with the two banner
// pictures at the end.
int main(int argc, char** argv) {
    QApplication app(argc, argv);
    const QString out = test::outputFolder(argc, argv, "shell-gallery");
    test::FakeColorScheme scheme;
    for (bool dark : {false, true}) {
        for (const char* language : {"en", "ar"}) {
            for (QSize size : {QSize(1280, 720), QSize(400, 800)}) {
                // Builds the part of the file name that tells the pictures apart, such as
                // "dark-ar-narrow".
                const QString tag =
                    QStringLiteral("%1-%2-%3")
                        .arg(dark ? "dark" : "light", language, size.width() > 700 ? "wide" : "narrow");
                render({dark, language, size, true, false}, scheme, 0, false)
                    .save(out + "/home-" + tag + ".png");
                if (size.width() < 700) {
                    render({dark, language, size, true, false}, scheme, 7, true)
                        .save(out + "/more-" + tag + ".png");
                }
                render({dark, language, size, false, false}, scheme, 0, false)
                    .save(out + "/setup-" + tag + ".png");
            }
        }
    }
    // setupDone is true here, so render() finishes the setup that damaged data brings up and shows
    // the shell with section 2. The last picture has it false and stays on the setup screen.
    render({false, "en", QSize(1280, 720), true, true}, scheme, 2, false)
        .save(out + "/banner-light-en-wide.png");
    render({true, "ar", QSize(400, 800), false, true}, scheme, 0, false)
        .save(out + "/banner-setup-dark-ar-narrow.png");
    return 0;
}
