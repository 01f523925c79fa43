#pragma once

#include <filesystem>
#include <optional>

#include "app/shell/ui/documents/file_dialogs.h"

namespace tessaro::test {

// Answers the file dialogs with the paths the test sets; remembers the name a save dialog suggested.
class ScriptedFileDialogs final : public FileDialogs {
  public:
    std::optional<std::filesystem::path> openPath;
    std::optional<std::filesystem::path> savePath;
    QString suggested;

    std::optional<std::filesystem::path> chooseFileToOpen(QWidget*, const QStringList&) override {
        return openPath;
    }
    std::optional<std::filesystem::path> chooseFileToSave(QWidget*, const QString& name,
                                                          const QStringList&) override {
        suggested = name;
        return savePath;
    }
};

}  // namespace tessaro::test
