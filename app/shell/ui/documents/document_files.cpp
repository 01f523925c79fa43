/*
 * Saves finished bytes or text under a suggested name through the save-file dialog. Each path
 * first makes the name safe, derives the dialog's filter from that safe name and passes both to
 * saveFileBytes(), whose result goes back to the caller unchanged.
 */
#include "app/shell/ui/documents/document_files.h"

#include <QFileInfo>

#include "app/shell/file_names.h"
#include "app/shell/ui/documents/file_dialogs.h"

namespace tessaro {

namespace {

QString safeName(const QString& suggestedName) {
    return QString::fromStdString(safeFileName(suggestedName.toStdString()));
}

// "CSV (*.csv)" for a name ending in .csv; every file for a name without an extension.
QStringList filtersFor(const QString& fileName) {
    // Only the part after the last dot counts: "backup.tar.gz" gives "GZ (*.gz)".
    const QString suffix = QFileInfo(fileName).suffix();
    if (suffix.isEmpty()) return {QStringLiteral("* (*)")};
    return {QStringLiteral("%1 (*.%2)").arg(suffix.toUpper(), suffix.toLower())};
}

bool saveNamed(QWidget* parent, const QString& suggestedName, const QByteArray& bytes) {
    const QString name = safeName(suggestedName);
    return saveFileBytes(parent, name, filtersFor(name), bytes);
}

}  // namespace

bool savePdfFile(QWidget* parent, const QString& suggestedName, const QByteArray& bytes) {
    return saveNamed(parent, suggestedName, bytes);
}

bool saveTextFile(QWidget* parent, const QString& suggestedName, std::string_view utf8Text) {
    // Wraps the text as a source that hands it over in one piece. The lambda copies the view, not
    // the characters, so the text must stay alive until the save returns.
    return saveTextFile(parent, suggestedName, [utf8Text](const ByteSink& sink) { sink(utf8Text); });
}

bool saveTextFile(QWidget* parent, const QString& suggestedName, const ByteSource& utf8Text) {
    const QString name = safeName(suggestedName);
    return saveFileBytes(parent, name, filtersFor(name), utf8Text);
}

}  // namespace tessaro
