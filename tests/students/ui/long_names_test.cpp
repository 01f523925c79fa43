// The students' dialogs with a 120-letter student, class and fee item: they stay inside the window, in
// Arabic, wide and narrow.
#include <QApplication>
#include <QTest>
#include <functional>

#include "app/data/ids.h"
#include "app/shell/page_layout.h"
#include "app/shell/translate.h"
#include "app/shell/ui/interface_language.h"
#include "app/state/items_operations.h"
#include "app/state/school_operations.h"
#include "app/state/settings_operations.h"
#include "app/state/students_operations.h"
#include "app/students/ui/add_fees_form.h"
#include "app/students/ui/charge_monthly_form.h"
#include "app/students/ui/collect_fee_form.h"
#include "app/students/ui/fee_receipt_document.h"
#include "app/students/ui/fee_statement_document.h"
#include "app/students/ui/student_editor_form.h"
#include "app/students/ui/student_profile.h"
#include "tests/data/temp_folder.h"
#include "tests/shell/ui/documents/document_test_support.h"
#include "tests/shell/ui/long_named_school.h"
#include "tests/shell/ui/ui_test_registry.h"
#include "tests/shell/ui/ui_test_support.h"

namespace tessaro::test {

namespace {

const std::vector<LongNamesDialog>& dialogs() {
    static const std::vector<LongNamesDialog> all{
        {"collect fee",
         [](QWidget* w, LongNamedSchool& s) { showCollectFee(w, s.app, s.messenger, s.studentId); }},
        {"add fees", [](QWidget* w, LongNamedSchool& s) { showAddFees(w, s.app, s.studentId); }},
        {"student editor",
         [](QWidget* w, LongNamedSchool& s) {
             showStudentEditor(w, s.app, s.app.data().students.find(s.studentId));
         }},
        {"student profile",
         [](QWidget* w, LongNamedSchool& s) { showStudentProfile(w, s.app, s.messenger, s.studentId); }},
        {"monthly fees", [](QWidget* w, LongNamedSchool& s) { showChargeMonthlyFees(w, s.app); }},
    };
    return all;
}

}  // namespace

class LongNamesTest : public QObject {
    Q_OBJECT
  private slots:
    void studentDialogsStayInsideTheWindow_data() { addDialogSurveyRows(dialogs()); }
    void studentDialogsStayInsideTheWindow() { checkSurveyedDialog<LongNamedSchool>(dialogs()); }

    void longTextsOfFeeDocumentsShowWhole_data() {
        QTest::addColumn<QString>("document");
        QTest::addColumn<QString>("language");
        for (const char* language : {"en", "ar"}) {
            QTest::newRow(QByteArray("receipt, ") + language) << "receipt" << language;
            QTest::newRow(QByteArray("statement, ") + language) << "statement" << language;
        }
    }
    void longTextsOfFeeDocumentsShowWhole() {
        QFETCH(QString, document);
        QFETCH(QString, language);
        const bool rightToLeft = language == QLatin1String("ar");
        if (rightToLeft) l10n::loadLanguage("ar", &readCatalogueResource);
        QApplication::setLayoutDirection(rightToLeft ? Qt::RightToLeft : Qt::LeftToRight);
        LongNamedSchool school;
        // A school name of one long word and a payment whose note is a long sentence.
        updateSettings(school.app, [](Settings& settings) {
            settings.storeName = kLongName;
            settings.address = "Building 7, " + kLongName + ", Riverton";
        });
        const std::string note =
            "Tuition for January and February 2026 including the late fee for December and the science trip "
            "to "
            "the museum";
        const AccountEntry entry =
            collectStudentPayment(school.app, school.studentId, 1500, PayMethod::cash, note, newId());
        const Student& student = *school.app.data().students.find(school.studentId);
        QWidget* shown =
            document == QLatin1String("receipt")
                ? static_cast<QWidget*>(new FeeReceiptDocument(school.app.data(), student, entry, 2500))
                : new FeeStatementDocument(school.app.data(), student, school.app.now());
        const int width = document == QLatin1String("receipt") ? 520 : 600;
        const QStringList cut = cutDocumentTexts(shown, width - 2 * static_cast<int>(kDocumentPadding));
        delete shown;
        l10n::loadLanguage("en", nullptr);
        QApplication::setLayoutDirection(Qt::LeftToRight);
        QVERIFY2(cut.isEmpty(), qPrintable(cut.join(QStringLiteral(" | "))));
    }
};

TESSARO_UI_TEST(LongNamesTest);

}  // namespace tessaro::test

#include "long_names_test.moc"
