/*
 * Asks for an item-list file through the shared file dialogs and reads it whole, leaving any
 * failure to read it to the caller.
 */
#include "app/catalogue/ui/import_file_picker.h"

#include "app/catalogue/import_file.h"
#include "app/shell/ui/documents/file_dialogs.h"

namespace tessaro {

QStringList importFileFilters() {
    QString patterns;
    // Patterns are joined with spaces inside one filter, as in "*.csv *.tsv", so the dialog shows
    // every kind at once.
    for (std::string_view extension : kImportFileExtensions) {
        if (!patterns.isEmpty()) patterns += QLatin1Char(' ');
        patterns +=
            QStringLiteral("*.") + QString::fromLatin1(extension.data(), static_cast<int>(extension.size()));
    }
    // The extensions name the file kinds; they are the same in every language.
    return {QStringLiteral("CSV, TSV, TXT, XLSX (%1)").arg(patterns)};
}

std::optional<PickedFile> pickImportFile(QWidget* parent) {
    const auto path = fileDialogs().chooseFileToOpen(parent, importFileFilters());
    if (!path) return std::nullopt;
    return PickedFile{path->filename().string(), readImportFile(*path)};
}

}  // namespace tessaro
