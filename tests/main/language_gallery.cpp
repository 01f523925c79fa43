// Renders the program in every interface language to PNG files for looking at them: the home shell, the till
// with a bill, the Reports section, a student's fee receipt and a report card, at 1280×720 and 400×800.
// Usage: language_gallery <folder> [code ...]   (every language when no code is given)
//
// It runs the whole program as the host starts it (the built sections over one app state), with a school made
// through the same operations the screens use, and changes the language through the Settings' own path.
#include <QApplication>
#include <QDir>
#include <QImage>
#include <QPainter>
#include <QStringList>
#include <QWidget>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "app/main/built_sections.h"
#include "app/school/exams.h"
#include "app/school/ui/report_card_document.h"
#include "app/shell/setup.h"
#include "app/shell/translate.h"
#include "app/shell/ui/app_root.h"
#include "app/shell/ui/fonts.h"
#include "app/shell/ui/home_shell.h"
#include "app/shell/ui/interface_language.h"
#include "app/shell/ui/sections.h"
#include "app/shell/ui/theme.h"
#include "app/state/counter_operations.h"
#include "app/state/exam_operations.h"
#include "app/state/settings_operations.h"
#include "app/state/students_operations.h"
#include "app/students/statement.h"
#include "app/students/ui/fee_receipt_document.h"
#include "tests/data/temp_folder.h"
#include "tests/shell/ui/documents/document_test_support.h"
#include "tests/shell/ui/gallery_kit.h"
#include "tests/shell/ui/program_kit.h"

using namespace tessaro;

namespace {

const char* const kLanguages[] = {"en", "ar", "bn", "de", "es", "fr", "hi", "id", "ja",
                                  "ko", "pt", "ru", "sw", "tr", "ur", "vi", "zh"};
constexpr LocalTime kNow{2025, 3, 14, 10, 30, 0, 0};

// A school to look at: the examples, a month charged and a payment, a marked exam, two sales and a bill of
// three lines left open at the till.
void fillSchool(AppState& app) {
    SetupChoices choices = initialSetupChoices(app.data().settings);
    choices.schoolName = "Riverside School";
    choices.addExamples = true;
    completeSetup(app, choices);

    std::vector<std::string> classIds;
    for (const auto& [id, group] : app.data().classes) classIds.push_back(id);
    chargeMonth(app, "2025-03", classIds, {}, true);
    const Student& student = app.data().students.begin()->second;
    collectStudentPayment(app, student.id, 2500, PayMethod::cash, "", "gallery-payment");

    const std::string classId = student.classId;
    Exam exam("Mid-term exam", classId, "2025-03-10",
              {{"English", 100}, {"Mathematics", 100}, {"Science", 50}});
    const Exam& saved = saveExamEdit(app, exam, exam.name, examSubjectRows(exam));
    const std::string examId = saved.id;
    double mark = 61;
    for (const Student* s : app.data().studentsOfClass(classId)) {
        setExamMarkInMemory(app, examId, s->id, "English", mark);
        setExamMarkInMemory(app, examId, s->id, "Mathematics", mark + 17);
        setExamMarkInMemory(app, examId, s->id, "Science", mark / 2);
        mark += 7;
        if (mark > 100) mark = 48;
    }
    saveExams(app);

    std::vector<const Product*> products;
    for (const auto& [id, product] : app.data().products) products.push_back(&product);
    for (int sale = 0; sale < 2; ++sale) {
        for (std::size_t i = 0; i < products.size() && i < 3; ++i) addToBill(app, *products[i + sale]);
        const std::int64_t due = openBillTotals(app).total;
        completeSale(app, {{PayMethod::cash, due}}, 0, "", "gallery-sale-" + std::to_string(sale));
    }
    for (std::size_t i = 0; i < products.size() && i < 3; ++i) addToBill(app, *products[i]);
}

// A document's view drawn on white at its page width, as the preview shows it.
QImage drawDocument(const PrintableDocument& document, Qt::LayoutDirection direction) {
    std::unique_ptr<QWidget> view(document.build());
    view->setLayoutDirection(direction);
    view->setFixedWidth(document.width);
    view->adjustSize();
    QImage image(view->size(), QImage::Format_ARGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    view->render(&painter, {}, {}, QWidget::DrawChildren);
    return image;
}

}  // namespace

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    registerBundledFonts();
    applyTheme(application, lightTheme());
    const QString folder = test::outputFolder(argc, argv, "language-gallery");
    std::vector<std::string> languages;
    for (int i = 2; i < argc; ++i) languages.emplace_back(argv[i]);
    if (languages.empty()) languages.assign(std::begin(kLanguages), std::end(kLanguages));

    test::TempFolder data;
    test::StandaloneContext<test::RecordingMessenger> context;
    auto state = std::make_unique<AppState>(data.path(), [] { return kNow; });
    AppState& app = *state;
    const std::unique_ptr<AppRoot> program = test::loadedRoot(std::move(state), context);
    AppRoot& root = *program;
    fillSchool(app);
    root.show();

    const AccountEntry& entry = app.data().entries.back();
    const Student& student = *app.data().students.find(entry.partyId);
    const Exam& exam = app.data().exams.begin()->second;
    const Student& examined = *app.data().studentsOfClass(exam.classId).front();

    bool ok = true;
    for (const std::string& code : languages) {
        saveLanguage(app, code);
        test::settle(12);
        const QString tag = QString::fromStdString(code);
        for (const QSize size : {QSize(1280, 720), QSize(400, 800)}) {
            root.resize(size);
            const QString shape = size.width() > 700 ? QStringLiteral("wide") : QStringLiteral("narrow");
            const struct {
                Section section;
                const char* name;
            } shots[] = {
                {Section::students, "home"}, {Section::counter, "till"}, {Section::reports, "reports"}};
            for (const auto& shot : shots) {
                root.homeShell()->selectSection(static_cast<int>(shot.section));
                test::settle(12);
                ok &= test::savePng(
                    root.grab().toImage(), folder,
                    tag + QLatin1Char('-') + QLatin1String(shot.name) + QLatin1Char('-') + shape);
            }
        }
        const Qt::LayoutDirection direction = QApplication::layoutDirection();
        ok &= test::savePng(drawDocument(feeReceiptPrintable(app, student, entry,
                                                             balanceAfterPayment(app.data(), student, entry)),
                                         direction),
                            folder, tag + QStringLiteral("-receipt"));
        ok &= test::savePng(drawDocument(reportCardPrintable(app.data(), exam, examined, kNow), direction),
                            folder, tag + QStringLiteral("-report-card"));
    }
    return ok ? 0 : 1;
}
