#include "app/school/ui/report_card_preview.h"

#include "app/school/report_card.h"
#include "app/school/ui/report_card_document.h"
#include "app/shell/ui/action_runner.h"
#include "app/state/attendance_operations.h"

namespace tessaro {

void showReportCard(QWidget* context, AppState& app, engine::ChannelMessenger& messenger, const Exam& exam,
                    const Student& student) {
    const std::string examId = exam.id;
    const std::string studentId = student.id;
    runAction(context, [&] {
        ensureAttendanceYear(app, reportCardYear(exam, app.now()));
        // Looked up again: loading the year notified the screens, which may have changed what they hold.
        const Exam* e = app.data().exams.find(examId);
        const Student* s = app.data().students.find(studentId);
        if (e == nullptr || s == nullptr) return;
        showDocumentPreview(context, app.data().settings, messenger,
                            reportCardPrintable(app.data(), *e, *s, app.now()));
    });
}

}  // namespace tessaro
