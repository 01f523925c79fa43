// The students' dialogs with a 120-letter student, class and fee item: they stay inside the window, in
// Arabic, wide and narrow.
#include <QApplication>
#include <QTest>
#include <functional>

#include "app/data/ids.h"
#include "app/shell/page_layout.h"
#include "app/shell/translate.h"
#include "app/shell/ui/interface_language.h"
#include "app/shell/ui/ui_text.h"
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

// Each entry pairs a row name with the call that opens its dialog. The list is a function-local
// static, built on first use and kept, so the data slot and the test slot walk the same entries
// and the returned reference stays valid.
const std::vector<LongNamesDialog>& dialogs() {
    static const std::vector<LongNamesDialog> all{
        {"collect fee",
         [](QWidget* w, LongNamedSchool& s) { showCollectFee(w, s.app, s.messenger, s.studentId); }},
        {"add fees", [](QWidget* w, LongNamedSchool& s) { showAddFees(w, s.app, s.studentId); }},
        {"student editor",
         [](QWidget* w, LongNamedSchool& s) {
             // The editor takes a pointer to the record, where the profile and the two fee dialogs
             // of one student take its id, so the record is looked up at the moment of opening.
             showStudentEditor(w, s.app, s.app.data().students.find(s.studentId));
         }},
        {"student profile",
         [](QWidget* w, LongNamedSchool& s) { showStudentProfile(w, s.app, s.messenger, s.studentId); }},
        {"monthly fees", [](QWidget* w, LongNamedSchool& s) { showChargeMonthlyFees(w, s.app); }},
    };
    return all;
}

}  // namespace

// Qt Test calls the slot ending in _data first and then runs its namesake once for each row. The
// class has Q_OBJECT inside a .cpp, so the moc output is included at the end of the file; without
// it the meta-object would be undefined at link time.
class LongNamesTest : public QObject {
    Q_OBJECT
  private slots:
    // Rows and check both come from dialogs(), so one new entry there is surveyed with no change
    // here.
    void studentDialogsStayInsideTheWindow_data() { addDialogSurveyRows(dialogs()); }
    void studentDialogsStayInsideTheWindow() { checkSurveyedDialog<LongNamedSchool>(dialogs()); }

    void longTextsOfFeeDocumentsShowWhole_data() {
        QTest::addColumn<QString>("document");
        QTest::addColumn<QString>("language");
        // Two documents in two languages make four rows.
        for (const char* language : {"en", "ar"}) {
            QTest::newRow(QByteArray("receipt, ") + language) << "receipt" << language;
            QTest::newRow(QByteArray("statement, ") + language) << "statement" << language;
        }
    }
    void longTextsOfFeeDocumentsShowWhole() {
        QFETCH(QString, document);
        QFETCH(QString, language);
        const bool rightToLeft = language == QLatin1String("ar");
        // Language and direction belong to the whole application, so they are set before the
        // school and the document are built and have to be put back before the test ends.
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
        // The cast gives both branches one type: pointers to two different document classes have
        // no common type for the conditional operator, while the second converts to QWidget* by
        // itself.
        QWidget* shown =
            document == QLatin1String("receipt")
                ? static_cast<QWidget*>(new FeeReceiptDocument(school.app.data(), student, entry, 2500))
                : new FeeStatementDocument(school.app.data(), student, school.app.now());
        // The receipt is checked at 520 and the statement at 600; the padding comes off twice,
        // once for each side, which leaves the width the texts really have.
        const int width = document == QLatin1String("receipt") ? 520 : 600;
        const QStringList cut = cutDocumentTexts(shown, width - 2 * static_cast<int>(kDocumentPadding));
        // The document is made without a parent, so it is deleted by hand. This and the return to
        // English come before the check, because a failing QVERIFY2 leaves the function at once
        // and would pass Arabic on to the next test.
        delete shown;
        l10n::loadLanguage("en", nullptr);
        QApplication::setLayoutDirection(Qt::LeftToRight);
        QVERIFY2(cut.isEmpty(), qPrintable(cut.join(QStringLiteral(" | "))));
    }

    // The statement's columns have their widths whatever the details say: the date 92 units, the amount
    // and the balance 84 each, the details the rest (less the gaps between columns), left to right and right
    // to left (mirrored: the date at the right). Only an amount wider than its 84 widens its column: it is
    // never cut.
    void statementColumnsKeepTheirWidths_data() {
        QTest::addColumn<QString>("language");
        QTest::addColumn<qint64>("paid");
        QTest::newRow("en") << "en" << qint64{12345};
        QTest::newRow("ar") << "ar" << qint64{12345};
        // In a currency with two decimals this is 1,234,567.89, against 123.45 in the other rows.
        QTest::newRow("en, an amount wider than its column") << "en" << qint64{123456789};
    }
    void statementColumnsKeepTheirWidths() {
        QFETCH(QString, language);
        QFETCH(qint64, paid);
        const bool rightToLeft = language == QLatin1String("ar");
        if (rightToLeft) l10n::loadLanguage("ar", &readCatalogueResource);
        QApplication::setLayoutDirection(rightToLeft ? Qt::RightToLeft : Qt::LeftToRight);
        LongNamedSchool school;
        collectStudentPayment(school.app, school.studentId, 1500, PayMethod::cash,
                              "Tuition for January and February 2026 including the late fee for December",
                              newId());
        collectStudentPayment(school.app, school.studentId, paid, PayMethod::cash, "", newId());
        const Student& student = *school.app.data().students.find(school.studentId);
        auto* shown = new FeeStatementDocument(school.app.data(), student, school.app.now());
        const int width = 600 - 2 * static_cast<int>(kDocumentPadding);
        QWidget root;
        layOutAtWidth(root, shown, width);
        const QStringList heads{qs(l10n::tr("Date")), qs(l10n::tr("Details")), qs(l10n::tr("Amount")),
                                qs(l10n::tr("Balance"))};
        std::vector<QRect> cells;
        const QWidget* table = nullptr;
        // The outer loop goes over the headings, so cells holds date, details, amount and balance
        // in that order, wherever findChildren meets the labels. They are matched by translated
        // text, which needs the language still loaded.
        for (const QString& head : heads) {
            for (const QLabel* label : shown->findChildren<QLabel*>()) {
                if (label->text() != head) continue;
                cells.push_back(QRect(label->mapTo(&root, QPoint()), label->size()));
                table = label->parentWidget();
            }
        }
        // A missing or repeated heading changes the count. Passing also means that table was set,
        // which needed() relies on.
        QCOMPARE(cells.size(), std::size_t{4});
        // What the texts of a money column need: the column is that wide, 84 at the least.
        const auto needed = [&](const QRect& head) {
            // Labels of one column are recognised by sharing the heading's left edge. Starting
            // from 84 gives the minimum, and a wider size hint raises it.
            int widest = 84;
            for (const QLabel* label : table->findChildren<QLabel*>()) {
                if (label->mapTo(&root, QPoint()).x() == head.x())
                    widest = std::max(widest, label->sizeHint().width());
            }
            return widest;
        };
        // needed() reads the labels where they are now, so both calls come before the direction is
        // switched back; the rectangles in cells are copies and stay as measured.
        const int amountWidth = needed(cells[2]);
        const int balanceWidth = needed(cells[3]);
        l10n::loadLanguage("en", nullptr);
        QApplication::setLayoutDirection(Qt::LeftToRight);
        QCOMPARE(cells[0].width(), 92);
        QCOMPARE(cells[2].width(), amountWidth);
        QCOMPARE(cells[3].width(), balanceWidth);
        // Keeps the two ordinary rows at exactly 84. Without it a column that grew for no good
        // reason would still agree with needed().
        if (paid < 1000000) QVERIFY(amountWidth == 84 && balanceWidth == 84);
        // Three gaps of 8 lie between four columns. With both money columns at 84 the details get
        // 600 - 92 - 84 - 84 - 24 = 316, less the padding.
        QCOMPARE(cells[1].width(), width - cells[0].width() - cells[2].width() - cells[3].width() - 3 * 8);
        // In the line's order: date, details, amount, balance from the start edge.
        for (int i = 0; i + 1 < 4; ++i) {
            // Compares the three neighbouring pairs by left edge; mirrored, each column starts
            // further left than the one before it.
            const bool inOrder =
                rightToLeft ? cells[i].left() > cells[i + 1].left() : cells[i].left() < cells[i + 1].left();
            QVERIFY(inOrder);
        }
        delete shown;
    }
};

TESSARO_UI_TEST(LongNamesTest);

}  // namespace tessaro::test

#include "long_names_test.moc"
