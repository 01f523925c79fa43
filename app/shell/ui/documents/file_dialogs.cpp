/*
 * Turns a user's choice of file into a read or a write. Both requests ask fileDialogs() for a
 * path, so a ScopedFileDialogs alive at that moment decides who answers. No path ends the request
 * before a file is touched; otherwise opening goes on to readPickedFile and saving to
 * writeFileAtomically. The QByteArray overloads wrap their bytes as a source of one piece, so the
 * writing itself is done in a single function.
 */
#include "app/shell/ui/documents/file_dialogs.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QSaveFile>
#include <QStandardPaths>
#include <stdexcept>

#include "app/shell/ui/theme.h"

namespace tessaro {

namespace {

// Null stands for the system's dialogs. The pointer does not own its target, which must outlive
// the ScopedFileDialogs that put it here.
FileDialogs* installed = nullptr;

// Goes through UTF-16 both ways, so a name does not depend on the local 8-bit encoding, which on
// Windows may lack some of its letters.
std::filesystem::path toPath(const QString& file) {
    return std::filesystem::path(file.toStdU16String());
}

QString toQString(const std::filesystem::path& path) {
    return QString::fromStdU16String(path.u16string());
}

// Blocks until the dialog closes. A cancelled dialog and an accepted one without a file name give
// the same empty result, so callers have one case to check.
std::optional<std::filesystem::path> runDialog(QFileDialog& dialog) {
    if (dialog.exec() != QDialog::Accepted) return std::nullopt;
    const QStringList files = dialog.selectedFiles();
    if (files.isEmpty() || files.front().isEmpty()) return std::nullopt;
    return toPath(files.front());
}

}  // namespace

std::optional<std::filesystem::path> SystemFileDialogs::chooseFileToOpen(QWidget* parent,
                                                                         const QStringList& filters) {
    QFileDialog dialog;
    placePlatformDialog(dialog, parent);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setNameFilters(filters);
    dialog.setDirectory(QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation));
    return runDialog(dialog);
}

std::optional<std::filesystem::path> SystemFileDialogs::chooseFileToSave(QWidget* parent,
                                                                         const QString& suggestedName,
                                                                         const QStringList& filters) {
    QFileDialog dialog;
    placePlatformDialog(dialog, parent);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setNameFilters(filters);
    // A name typed without its extension still gets the one the file is made for.
    dialog.setDefaultSuffix(QFileInfo(suggestedName).suffix());
    dialog.setDirectory(QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation));
    // Comes after setDirectory because a bare name is taken relative to the dialog's directory.
    dialog.selectFile(suggestedName);
    return runDialog(dialog);
}

FileDialogs& fileDialogs() {
    static SystemFileDialogs system;
    return installed != nullptr ? *installed : system;
}

// previous_ takes the old pointer before the body replaces it. Nested scopes must therefore end in
// reverse order, or a destructor would put back dialogs that are already gone.
ScopedFileDialogs::ScopedFileDialogs(FileDialogs& dialogs) : previous_(installed) {
    installed = &dialogs;
}

ScopedFileDialogs::~ScopedFileDialogs() {
    installed = previous_;
}

std::optional<PickedFile> openPickedFile(QWidget* parent, const QStringList& filters) {
    const std::optional<std::filesystem::path> path = fileDialogs().chooseFileToOpen(parent, filters);
    if (!path) return std::nullopt;
    return readPickedFile(*path);
}

void writeFileAtomically(const std::filesystem::path& path, const QByteArray& bytes) {
    writeFileAtomically(path, [&bytes](const ByteSink& sink) {
        sink(std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())));
    });
}

void writeFileAtomically(const std::filesystem::path& path, const ByteSource& bytes) {
    const QString name = toQString(path);
    QSaveFile file(name);
    const auto fail = [&] {
        throw std::runtime_error(QStringLiteral("%1 could not be written: %2")
                                     .arg(QDir::toNativeSeparators(name), file.errorString())
                                     .toStdString());
    };
    if (!file.open(QIODevice::WriteOnly)) fail();
    // A failure on the way, the source's own included, leaves the temporary file behind unrenamed: the
    // save file removes it when it goes.
    bytes([&](std::string_view piece) {
        const auto size = static_cast<qint64>(piece.size());
        // A short count is a failure just like -1: if 1000 of 4096 bytes are taken, the save ends
        // here and the target keeps its old content.
        if (file.write(piece.data(), size) != size) {
            file.cancelWriting();
            fail();
        }
    });
    // Only commit puts the new content in the target's place, so its result has to be checked even
    // when each piece was written.
    if (!file.commit()) fail();
}

bool saveFileBytes(QWidget* parent, const QString& suggestedName, const QStringList& filters,
                   const QByteArray& bytes) {
    return saveFileBytes(parent, suggestedName, filters, [&bytes](const ByteSink& sink) {
        sink(std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())));
    });
}

bool saveFileBytes(QWidget* parent, const QString& suggestedName, const QStringList& filters,
                   const ByteSource& bytes) {
    const std::optional<std::filesystem::path> path =
        fileDialogs().chooseFileToSave(parent, suggestedName, filters);
    // Leaves before the source is called, so a cancelled save does not make any bytes.
    if (!path) return false;
    writeFileAtomically(*path, bytes);
    return true;
}

}  // namespace tessaro
