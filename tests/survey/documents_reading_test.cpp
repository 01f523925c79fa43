// The fee receipt, the fee statement and the report card in Arabic with mixed Arabic and Latin data: every
// line of each, read from where its glyphs are placed, keeps each amount, date, code, phone and quantity as
// it reads alone and runs in the interface's direction. The survey shows these documents as pictures, so
// their lines are read here.
#include <QApplication>
#include <QLabel>
#include <QTest>
#include <QVBoxLayout>
#include <functional>
#include <memory>

#include "app/data/ids.h"
#include "app/school/report_card.h"
#include "app/school/ui/report_card_document.h"
#include "app/shell/translate.h"
#include "app/shell/ui/interface_language.h"
#include "app/shell/ui/theme.h"
#include "app/state/app_state.h"
#include "app/state/school_operations.h"
#include "app/state/settings_operations.h"
#include "app/state/students_operations.h"
#include "app/students/ui/fee_receipt_document.h"
#include "app/students/ui/fee_statement_document.h"
#include "tests/data/temp_folder.h"
#include "tests/shell/ui/ui_test_registry.h"
#include "tests/shell/ui/ui_test_support.h"
#include "tests/survey/reading_order.h"

namespace tessaro::test {

namespace {

constexpr LocalTime kMixedNow{2026, 12, 18, 5, 23, 0, 0};
const std::string kArabicGuardian = "\u0623\u062D\u0645\u062F \u0627\u0644\u0639\u0644\u064A";
const std::string kArabicSubject =
    "\u0627\u0644\u0644\u063A\u0629 \u0627\u0644\u0639\u0631\u0628\u064A\u0629";

// A school written in both scripts: a Latin name ending in punctuation, an Arabic guardian, a numbered
// street, a phone, codes, a fee line with a bracket, a payment with a quoted note and an exam with an
// Arabic and a Latin subject.
struct MixedSchool {
    MixedSchool() {
        app.loadAppData({"ar"}, nullptr);
        updateSettings(app, [](Settings& settings) {
            settings.storeName = "Hill School";
            settings.address = "12 Palm Street, Dubai";
            settings.phone = "+971 4 555 0100";
            settings.taxId = "100-200-300";
        });
        const std::string teacherId = saveTeacher(app, StaffMember("Grace Mensah", 0)).id;
        ClassGroup group("5 A", 1);
        group.teacherId = teacherId;
        group.monthlyFee = 2500;
        classId = saveClass(app, group).id;
        Student student("Tom Smith Jr.");
        student.number = "S-000042";
        student.classId = classId;
        student.roll = "12b";
        student.guardian = kArabicGuardian;
        student.phone = "+971 4 555 0100";
        student.address = "12 Palm Street, Dubai";
        studentId = saveStudent(app, student).id;
        addFees(app, studentId, {FeeLine{"Bus fee (term 2)", 4000}}, "", newId());
        entry = collectStudentPayment(app, studentId, 1550, PayMethod::cash, "Paid by \"cheque\"", newId());
    }
    const Student& student() const { return *app.data().students.find(studentId); }

    TempFolder folder;
    AppState app{folder.path(), [] { return kMixedNow; }};
    std::string classId;
    std::string studentId;
    AccountEntry entry;
};

using DocumentOf = std::function<QWidget*(MixedSchool&)>;

}  // namespace

class DocumentsReadingTest : public QObject {
    Q_OBJECT
  private slots:
    void initTestCase() { applyTheme(*qApp, lightTheme()); }

    void everyLineOfADocumentReadsInTheReadersOrder_data() {
        QTest::addColumn<DocumentOf>("document");
        QTest::newRow("fee receipt") << DocumentOf([](MixedSchool& s) -> QWidget* {
            return new FeeReceiptDocument(s.app.data(), s.student(), s.entry, s.student().balance);
        });
        QTest::newRow("fee statement") << DocumentOf([](MixedSchool& s) -> QWidget* {
            return new FeeStatementDocument(s.app.data(), s.student(), kMixedNow);
        });
        QTest::newRow("report card") << DocumentOf([](MixedSchool& s) -> QWidget* {
            Exam exam("Term 1 \"final\"", s.classId, "2026-12-10", {{"Science", 20}, {kArabicSubject, 50}});
            exam.marks[s.studentId] = {{"Science", 4.5}, {kArabicSubject, 47}};
            return new ReportCardDocument(s.app.data().settings,
                                          reportCard(s.app.data(), exam, s.student(), kMixedNow));
        });
    }
    void everyLineOfADocumentReadsInTheReadersOrder() {
        QFETCH(DocumentOf, document);
        MixedSchool school;
        const InArabic arabic;  // after the school: loading its data sets the language without a catalogue
        QWidget window;
        window.setLayoutDirection(Qt::RightToLeft);
        window.setFixedWidth(600);
        auto* layout = new QVBoxLayout(&window);
        layout->addWidget(document(school));
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QStringList faults;
        for (const survey::Breach& b : survey::checkReadingOrder(&window))
            faults << b.rule + QStringLiteral(": ") + b.widget + QStringLiteral(" ") + b.detail;
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QStringLiteral("\n"))));
    }
};

TESSARO_UI_TEST(DocumentsReadingTest);

}  // namespace tessaro::test

#include "documents_reading_test.moc"
