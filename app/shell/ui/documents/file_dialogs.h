#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <filesystem>
#include <memory>
#include <optional>

#include "app/data/byte_source.h"
#include "app/shell/picked_file.h"

class QWidget;

namespace tessaro {

// Where the screens ask the user for a file. Only the choice of a place goes through it: reading and writing
// stay in openPickedFile and saveFileBytes, so the size limit and the safe write apply whoever answers.
class FileDialogs {
  public:
    virtual ~FileDialogs() = default;
    // A file to read, or nothing when the user cancelled. `filters` are name filters such as "CSV (*.csv)".
    virtual std::optional<std::filesystem::path> chooseFileToOpen(QWidget* parent,
                                                                  const QStringList& filters) = 0;
    // A place to write, or nothing when the user cancelled; `suggestedName` is offered in the dialog.
    virtual std::optional<std::filesystem::path> chooseFileToSave(QWidget* parent,
                                                                  const QString& suggestedName,
                                                                  const QStringList& filters) = 0;
};

// The platform's own dialogs.
class SystemFileDialogs final : public FileDialogs {
  public:
    std::optional<std::filesystem::path> chooseFileToOpen(QWidget* parent,
                                                          const QStringList& filters) override;
    std::optional<std::filesystem::path> chooseFileToSave(QWidget* parent, const QString& suggestedName,
                                                          const QStringList& filters) override;
};

// The dialogs in use: the system's unless a test installed others.
FileDialogs& fileDialogs();

// Puts `dialogs` in use for its lifetime and restores the previous ones afterwards.
class ScopedFileDialogs {
  public:
    explicit ScopedFileDialogs(FileDialogs& dialogs);
    ~ScopedFileDialogs();
    ScopedFileDialogs(const ScopedFileDialogs&) = delete;
    ScopedFileDialogs& operator=(const ScopedFileDialogs&) = delete;

  private:
    FileDialogs* previous_;
};

// Asks for a file and reads it whole; nothing when the user cancelled. Throws FileTooLarge for a file over
// 15 MB and std::runtime_error when it cannot be read.
std::optional<PickedFile> openPickedFile(QWidget* parent, const QStringList& filters);

// Asks for a place and writes `bytes` there through a temporary file that replaces the target only once it is
// complete. False when the user cancelled; throws std::runtime_error naming the file when writing fails.
bool saveFileBytes(QWidget* parent, const QString& suggestedName, const QStringList& filters,
                   const QByteArray& bytes);

// The same for bytes handed over piece by piece as they are made (the piece in hand written at once).
bool saveFileBytes(QWidget* parent, const QString& suggestedName, const QStringList& filters,
                   const ByteSource& bytes);

// Writes `bytes` to `path` the same safe way; throws std::runtime_error naming the file when it fails.
void writeFileAtomically(const std::filesystem::path& path, const QByteArray& bytes);
// The same for bytes handed over piece by piece; a failure while they are made (the source's own or the
// disk's) leaves the file at `path` as it was.
void writeFileAtomically(const std::filesystem::path& path, const ByteSource& bytes);

}  // namespace tessaro
