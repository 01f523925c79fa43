/*
 * Runs the real program inside a test, over a temporary data folder. A test may first store
 * documents through the fixture, then calls start(), which builds the window, starts the program
 * in it and normally waits for the load. Afterwards it reaches the widgets through the returned
 * root or shell() and reads what was stored with documentFile() and readFile().
 */
#pragma once

#include <QApplication>
#include <QTemporaryDir>
#include <QTest>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "app/shell/ui/app_root.h"
#include "app/shell/ui/app_start.h"
#include "app/shell/ui/home_shell.h"
#include "tests/shell/ui/fake_color_scheme.h"
#include "tests/shell/ui/ui_test_support.h"

namespace tessaro::test {

// The program started in a window of its own, over a data folder under a fresh XDG_DATA_HOME.
class ShellFixture {
  public:
    // The variable has to be set before platformDataParent() is asked, or the path would not lie
    // in the temporary folder.
    ShellFixture() {
        qputenv("XDG_DATA_HOME", QFile::encodeName(home_.path()));
        dataFolder_ = platformDataParent() / "tessaro";
    }
    ~ShellFixture() { window_.reset(); }

    const std::filesystem::path& dataFolder() const { return dataFolder_; }
    // The name already carries its own ".json" and gets another: "settings.json" is kept in
    // "settings.json.json".
    std::filesystem::path documentFile(const std::string& name) const {
        return dataFolder_ / (name + ".json");
    }

    // Puts a stored document in place before the start.
    void writeDocument(const std::string& name, const std::string& text) const {
        std::filesystem::create_directories(dataFolder_);
        std::ofstream(documentFile(name), std::ios::binary) << text;
    }
    void writeSettings(const std::string& language, bool setupDone = true) const {
        writeDocument("settings.json", std::string(R"({"storeName":"Hill View","setupDone":)") +
                                           (setupDone ? "true" : "false") + R"(,"language":")" + language +
                                           "\"}");
    }

    // Starts the program in a window of the given size and lets the start-up load run.
    AppRoot* start(int width, int height, SectionFactories sections = {}, bool waitForLoad = true) {
        // A second start() destroys the earlier window here, so pointers into it must not be used
        // afterwards.
        window_ = std::make_unique<QWidget>();
        window_->resize(width, height);
        AppStartOptions options;
        options.dataParent = platformDataParent();
        options.sections = std::move(sections);
        options.languages = {{"en-GB"}, [](std::string_view) { return std::optional<std::string>(); }};
        options.colorScheme = &scheme_;
        root_ = startApp(window_.get(), std::move(options));
        window_->show();
        if (waitForLoad) waitUntilLoaded(*root_);
        return root_;
    }

    QWidget* window() const { return window_.get(); }
    // Null until start() has been called.
    HomeShell* shell() const { return root_ != nullptr ? root_->homeShell() : nullptr; }
    FakeColorScheme& scheme() { return scheme_; }

    void resize(int width, int height = 700) {
        window_->resize(width, height);
        QApplication::processEvents();
    }

  private:
    QTemporaryDir home_;
    std::filesystem::path dataFolder_;
    FakeColorScheme scheme_;
    std::unique_ptr<QWidget> window_;
    AppRoot* root_ = nullptr;
};

// A file that cannot be opened reads as an empty string, not as an error.
inline std::string readFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

}  // namespace tessaro::test
