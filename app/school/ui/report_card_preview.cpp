/*
 * Loads the attendance a card depends on, builds the card from the data as it then stands, and
 * opens it in the preview. The order matters, since the attendance figure is computed while the
 * card is built.
 */
#include "app/school/ui/report_card_preview.h"

#include "app/school/report_card.h"
#include "app/school/ui/report_card_document.h"
#include "app/shell/ui/action_runner.h"
#include "app/state/attendance_operations.h"

namespace tessaro {

std::optional<PrintableDocument> reportCardDocumentOf(AppState& app, const Exam& exam,
                                                      const Student& student) {
    // The ids are copied first because the references passed in may point into data that the
    // loading changes.
    const std::string examId = exam.id;
    const std::string studentId = student.id;
    ensureAttendanceYear(app, reportCardYear(exam, app.now()));
    // Looked up again: loading the year notified the screens, which may have changed what they hold.
    const Exam* e = app.data().exams.find(examId);
    const Student* s = app.data().students.find(studentId);
    if (e == nullptr || s == nullptr) return std::nullopt;
    return reportCardPrintable(app.data(), *e, *s, app.now());
}

void showReportCard(QWidget* context, AppState& app, engine::ChannelMessenger& messenger, const Exam& exam,
                    const Student& student) {
    runAction(context, [&] {
        const auto document = reportCardDocumentOf(app, exam, student);
        // With no document the preview simply does not open, and no message is raised here.
        if (document) showDocumentPreview(context, app.data().settings, messenger, *document);
    });
}

}  // namespace tessaro
