#include "app/state/exam_operations.h"

namespace tessaro {

Exam& saveExamEdit(AppState& app, const Exam& working, std::string_view name,
                   const std::vector<ExamSubjectRow>& rows) {
    Exam& stored = applyExamEdit(app.service(), working, name, rows);
    app.commit(Change::exams);
    return stored;
}

void deleteExam(AppState& app, const std::string& examId) {
    deleteExam(app.service(), examId);
    app.commit(Change::exams);
}

void setExamMarkInMemory(AppState& app, const std::string& examId, const std::string& studentId,
                         const std::string& subject, std::optional<double> mark) {
    setExamMark(app.service(), examId, studentId, subject, mark);
    // The write is the grid's to schedule: this mark is shown now and written with the next saveExams.
    app.service().takeTouched();
    app.notify(Change::exams);
}

void saveExams(AppState& app) {
    app.service().touch(DocRef::of(DocRef::Kind::exams));
    app.commit(Change::exams);
}

}  // namespace tessaro
