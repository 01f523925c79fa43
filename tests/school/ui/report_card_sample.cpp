// Writes a report card as PDF in English and in Arabic for looking at: report_card_sample <folder>.
#include <QApplication>
#include <QFile>
#include <QWidget>

#include "app/school/ui/report_card_document.h"
#include "app/shell/translate.h"
#include "app/shell/ui/documents/document_preview.h"
#include "app/shell/ui/fonts.h"
#include "app/shell/ui/interface_language.h"

using namespace tessaro;

// Builds a small school in memory, with one class, three students, one exam and a month of
// attendance, and writes the first student's report card as a PDF once per language. It exits with
// 2 when no folder is given and with 1 when a file cannot be opened; the folder must already
// exist, as opening a file does not create it.
int main(int argc, char** argv) {
    QApplication application(argc, argv);
    if (argc < 2) return 2;
    registerBundledFonts();
    DataSet data;
    data.settings.storeName = "Riverside School";
    data.settings.address = "14 Harbour Road";
    StaffMember teacher("Grace Mensah", 1);
    data.staff.put(teacher.id, teacher);
    ClassGroup group("Grade 5", 1);
    group.section = "A";
    group.teacherId = teacher.id;
    data.classes.put(group.id, group);
    Exam exam("Mid-term exam", group.id, "2025-03-15",
              {{"English", 100}, {"Mathematics", 100}, {"Science", 100}, {"Art", 50}});
    const char* names[] = {"Amina Okafor", "Brian Silva", "Chloe Haddad"};
    const double marks[][4] = {{88, 92.5, 35, 41}, {75, 60, 71, 30}, {95, 99, 90, 48}};
    std::vector<std::string> ids;
    for (int i = 0; i < 3; ++i) {
        Student s(names[i]);
        s.classId = group.id;
        s.roll = std::to_string(i + 1);
        s.number = "S-00000" + std::to_string(i + 1);
        s.guardian = "Parent of " + std::string(names[i]);
        // The ids are kept in the order of the names, so ids[0] below is the student whose
        // attendance and card are used.
        ids.push_back(s.id);
        exam.marks[s.id] = {{"English", marks[i][0]},
                            {"Mathematics", marks[i][1]},
                            {"Science", marks[i][2]},
                            {"Art", marks[i][3]}};
        data.students.put(s.id, s);
    }
    for (int d = 1; d <= 28; ++d) {
        const std::string day = "2025-02-" + std::string(d < 10 ? "0" : "") + std::to_string(d);
        // Days 9, 18 and 27 are absences, so the student attended 25 of 28 days.
        std::map<std::string, Mark> m{{ids[0], d % 9 == 0 ? Mark::absent : Mark::present}};
        data.attendance.put(attendanceKey(group.id, day), AttendanceDay(group.id, day, m));
    }
    // The exam is stored after the loop, once its marks are complete.
    data.exams.put(exam.id, exam);
    for (const char* language : {"en", "ar"}) {
        // The language is loaded before the document is built, so that its texts are made in that
        // language.
        l10n::loadLanguage(language, &readCatalogueResource);
        QWidget context;
        if (std::string(language) == "ar") context.setLayoutDirection(Qt::RightToLeft);
        const PrintableDocument document =
            reportCardPrintable(data, exam, *data.students.find(ids[0]), LocalTime{2025, 6, 1, 9, 0});
        QFile out(QString::fromUtf8(argv[1]) + "/report-card-" + language + ".pdf");
        if (!out.open(QIODevice::WriteOnly)) return 1;
        out.write(printableDocumentPdf(&context, data.settings, document));
    }
    return 0;
}
