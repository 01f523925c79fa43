#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/school/exams.h"
#include "app/state/app_state.h"

namespace tessaro {

// The app state's exam operations. A refusal changes nothing; a failed write of exams.json keeps the change
// and throws WriteOwed.

// The exam editor's save: the rows' subjects with the marks of the subjects they came from.
Exam& saveExamEdit(AppState& app, const Exam& working, std::string_view name,
                   const std::vector<ExamSubjectRow>& rows);
void deleteExam(AppState& app, const std::string& examId);

// A mark typed into the marks grid: checked, kept in memory and shown at once, but not written; the grid
// writes exams.json with saveExams once typing pauses, so no keystroke waits for the disk and the file is
// always written from the latest marks.
void setExamMarkInMemory(AppState& app, const std::string& examId, const std::string& studentId,
                         const std::string& subject, std::optional<double> mark);
// Writes exams.json from the data in memory.
void saveExams(AppState& app);

}  // namespace tessaro
