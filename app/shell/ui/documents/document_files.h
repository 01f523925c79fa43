#pragma once

#include <QByteArray>
#include <QString>
#include <string_view>

#include "app/data/byte_source.h"

class QWidget;

namespace tessaro {

// Saves PDF bytes through the save-file dialog under a suggested name (made safe for every file system
// first). True when the user chose a place and the file was written, false when the dialog was cancelled;
// throws std::runtime_error when the file cannot be written.
bool savePdfFile(QWidget* parent, const QString& suggestedName, const QByteArray& bytes);

// The same for a UTF-8 text, written exactly as given (a caller that wants a byte-order mark puts it in the
// text). The dialog offers the suggested name's extension as its filter.
bool saveTextFile(QWidget* parent, const QString& suggestedName, std::string_view utf8Text);
// The same for a text handed over piece by piece as it is made, written as it comes.
bool saveTextFile(QWidget* parent, const QString& suggestedName, const ByteSource& utf8Text);

}  // namespace tessaro
