#pragma once

#include <optional>

#include "app/data/school_records.h"
#include "app/shell/ui/documents/document_preview.h"

class QWidget;

namespace tessaro {

class AppState;
namespace engine {
class ChannelMessenger;
}

// The report card of the student as a printable document. The attendance of the exam's year is read first
// when it is not in memory, so that the card never counts a year it has not read. Nothing when reading the
// year took the exam or the student away; throws what reading the year throws.
std::optional<PrintableDocument> reportCardDocumentOf(AppState& app, const Exam& exam,
                                                      const Student& student);

// The report card in the document preview; a failure shows as a message.
void showReportCard(QWidget* context, AppState& app, engine::ChannelMessenger& messenger, const Exam& exam,
                    const Student& student);

}  // namespace tessaro
