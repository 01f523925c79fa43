#pragma once

#include <QStringList>
#include <optional>

#include "app/shell/picked_file.h"

class QWidget;

namespace tessaro {

// The name filters of the open-file dialog for item lists: csv, tsv, txt and xlsx.
QStringList importFileFilters();

// Asks for one item-list file and reads it whole. Nothing when the user cancelled. Throws ImportError ("The
// file is larger than 15 MB.") for a file over the limit, checked by its size before a byte is read, and
// std::runtime_error naming the file when it cannot be read.
std::optional<PickedFile> pickImportFile(QWidget* parent);

}  // namespace tessaro
