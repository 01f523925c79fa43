// Renders the Fees section and a student's profile with example data to PNG files, in English and Arabic,
// wide and narrow, light and dark. Usage: fees_gallery <folder>
#include <QApplication>
#include <QDir>

#include "app/shell/ui/fonts.h"
#include "app/state/store_access.h"
#include "app/state/students_operations.h"
#include "app/students/ui/fees_screen.h"
#include "app/students/ui/student_profile.h"
#include "tests/data/temp_folder.h"
#include "tests/shell/ui/documents/document_test_support.h"
#include "tests/shell/ui/gallery_kit.h"

using namespace tessaro;

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    // Fonts can be registered only once the application object exists, and must be there before a
    // screen is drawn.
    registerBundledFonts();
    const QString folder = test::outputFolder(argc, argv, "fees-gallery");
    test::TempFolder data;
    // A fixed time keeps the dates in the pictures the same on each run.
    AppState app(data.path(), [] { return LocalTime{2025, 3, 14, 9, 30, 0, 0}; });
    app.loadAppData({"en"}, nullptr);
    ClassGroup group("Grade 5", 1);
    group.section = "A";
    mutableData(app).classes.put(group.id, group);
    Exam exam("Mid-term exam", group.id, "2025-03-10", {{"English", 100}, {"Mathematics", 100}});
    const char* names[] = {"Amina Okafor", "Brian Silva", "Chloe Haddad", "Daniel Mensah"};
    std::vector<std::string> ids;
    for (int i = 0; i < 4; ++i) {
        Student s(names[i]);
        s.classId = group.id;
        s.roll = std::to_string(i + 1);
        // The zeros are written out, so these numbers and the birth months below keep their form
        // for up to nine students.
        s.number = "S-00000" + std::to_string(i + 1);
        // Takes what follows the first space, so "Amina Okafor" gives "Mr Okafor". Without a
        // space, npos + 1 wraps to 0 and the whole name is used.
        s.guardian = "Mr " + std::string(names[i]).substr(std::string(names[i]).find(' ') + 1);
        s.dob = "2014-0" + std::to_string(i + 1) + "-12";
        s.gender = i % 2 ? "male" : "female";
        if (i == 0) s.allergies = "Peanuts, penicillin";
        s.phone = "+1 555 010" + std::to_string(i);
        ids.push_back(s.id);
        // English runs 70, 77, 84, 91 and Mathematics 35, 50, 65, 80, within the 100 set for each.
        exam.marks[s.id] = {{"English", 70.0 + i * 7}, {"Mathematics", 35.0 + i * 15}};
        mutableData(app).students.put(s.id, s);
    }
    mutableData(app).exams.put(exam.id, exam);
    serviceOf(app).touch(DocRef::of(DocRef::Kind::students));
    app.commit();
    for (std::size_t i = 0; i < ids.size(); ++i) {
        // Each student is charged 5700. The first and third pay 3000 and still owe 2700, so the
        // list shows different balances.
        addFees(app, ids[i], {{"Tuition fee", 4500}, {"Lab fee", 1200}}, "", "fee-" + ids[i]);
        if (i % 2 == 0) collectStudentPayment(app, ids[i], 3000, PayMethod::cash, "", "pay-" + ids[i]);
    }
    test::RecordingMessenger messenger;
    test::forEachLook(
        application, test::LookSet{{"en", "ar"}, {false, true}, {QSize(1100, 760), QSize(400, 800)}},
        [&](const test::Look& look) {
            // Takes a function instead of a widget, so a fresh screen is built for each shot under
            // the parent it is handed.
            const auto shoot = [&](const QString& name, const std::function<QWidget*(QWidget*)>& make) {
                test::ShotWindow window(look.size);
                window.showScreen(make);
                window.grab().save(folder + QLatin1Char('/') + name + look.tag() + QStringLiteral(".png"));
            };
            shoot(QStringLiteral("fees"), [&](QWidget* p) { return new FeesScreen(app, messenger, p); });
            // The first student has both allergies and a payment, so the medical note and both
            // kinds of history row have something to show.
            shoot(QStringLiteral("profile"),
                  [&](QWidget* p) { return new StudentProfile(app, messenger, ids[0], p); });
        });
    return 0;
}
