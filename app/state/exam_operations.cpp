#include "app/state/exam_operations.h"
#include "app/state/store_access.h"

namespace tessaro {

Exam& saveExamEdit(AppState& app, const Exam& working, std::string_view name,
                   const std::vector<ExamSubjectRow>& rows) {
    Exam& stored = applyExamEdit(serviceOf(app), working, name, rows);
    app.commit();
    return stored;
}

void deleteExam(AppState& app, const std::string& examId) {
    deleteExam(serviceOf(app), examId);
    app.commit();
}

void setExamMarkInMemory(AppState& app, const std::string& examId, const std::string& studentId,
                         const std::string& subject, std::optional<double> mark) {
    setExamMark(serviceOf(app), examId, studentId, subject, mark);
    // The write is the grid's to schedule: this mark is shown now and written with the next saveExams.
    app.notify(changesOf(serviceOf(app).takeTouched()));
}

void saveExams(AppState& app) {
    serviceOf(app).touch(DocRef::of(DocRef::Kind::exams));
    app.commit();
}

}  // namespace tessaro
