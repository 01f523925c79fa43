#pragma once

#include <QByteArray>
#include <QString>

#include "app/shell/page_layout.h"
#include "engine/channel.h"

namespace tessaro {

// The host's print service.
inline constexpr char kPrintChannel[] = "tessaro/print";
inline constexpr char kPrintPdfMethod[] = "printPdf";

// Hands PDF bytes to the print service to print on the page format (its margins on every side; a height of 0
// is a roll) under `jobName`, and waits for the answer: true when printed, false when the user cancelled the
// print dialog. Throws std::runtime_error with the service's message when it cannot print.
bool printPdf(engine::ChannelMessenger& messenger, const QString& jobName, const PageFormat& format,
              const QByteArray& bytes);

}  // namespace tessaro
