// Renders the students list and the fee receipt preview to PNG files for looking at them: in English left to
// right and in Arabic right to left (with a lettered currency symbol), wide and narrow, and the collect-fee
// dialog of a student with a 120-character name. Usage: students_gallery <folder>
#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QTemporaryDir>
#include <QVBoxLayout>
#include <filesystem>
#include <future>

#include "app/shell/translate.h"
#include "app/shell/ui/busy_overlay.h"
#include "app/shell/ui/documents/document_preview.h"
#include "app/shell/ui/fonts.h"
#include "app/shell/ui/interface_language.h"
#include "app/shell/ui/theme.h"
#include "app/state/app_state.h"
#include "app/state/sample_data.h"
#include "app/state/store_access.h"
#include "app/state/students_operations.h"
#include "app/students/ui/charge_monthly_form.h"
#include "app/students/ui/collect_fee_form.h"
#include "app/students/ui/fee_receipt_document.h"
#include "app/students/ui/fee_statement_document.h"
#include "app/students/ui/student_editor_form.h"
#include "app/students/ui/students_section.h"
#include "tests/shell/ui/documents/document_test_support.h"
#include "tests/shell/ui/gallery_kit.h"

using namespace tessaro;

namespace {

// A fixed time in March 2025, the month fillSchool charges, so the pictures show the same dates on
// every run.
LocalTime galleryNow() {
    return LocalTime{2025, 3, 14, 10, 0};
}

// The examples with this month charged, two families paid up and one paid ahead.
void fillSchool(AppState& app) {
    mutableData(app).settings.storeName = "Hillside Primary School";
    mutableData(app).settings.address = "14 Orchard Lane, Riverton";
    mutableData(app).settings.phone = "+1 555 0142";
    mutableData(app).settings.cashierName = "Office";
    addSampleData(app);
    std::vector<std::string> classIds;
    // Every class goes into the run, so the month is charged across the whole school.
    for (const ClassGroup* group : app.data().classesSorted()) classIds.push_back(group->id);
    chargeMonth(app, "2025-03", classIds, {}, true);
    int n = 0;
    for (const auto& [id, student] : app.data().students) {
        // Counted in the order of the container: the first student keeps owing, the next two pay
        // their balance down to zero, and the fourth pays 2500 too much and ends at -2500. main
        // picks its students by the same positions.
        if (n == 1 || n == 2) collectStudentPayment(app, id, student.balance, PayMethod::cash, "", newId());
        if (n == 3)
            collectStudentPayment(
                app, id, student.balance + 2500, PayMethod::card,
                "Tuition for January and February 2026 including the late fee for December and "
                "the science trip to the museum",
                newId());
        ++n;
    }
}

void grab(QWidget& widget, const QString& file) {
    test::settle();
    // The image format follows from the file's suffix, here .png.
    widget.grab().save(file);
}

}  // namespace

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    // Checked after QApplication is made, because its constructor takes Qt's own options out of
    // argc and argv; what remains at index 1 is the folder.
    if (argc < 2) return 2;
    const QString folder = QString::fromLocal8Bit(argv[1]);
    QDir().mkpath(folder);
    registerBundledFonts();
    applyTheme(application, lightTheme());

    // Declared before the app, so the folder is removed only after the app is gone.
    QTemporaryDir data;
    AppState app(std::filesystem::path(data.path().toStdString()), galleryNow);
    app.loadAppData({}, nullptr);
    fillSchool(app);
    test::RecordingMessenger messenger;

    // "Amina " has 6 characters and 114 more follow, 120 in all.
    Student longName("Amina " + std::string(114, 'W'));
    longName.classId = app.data().students.begin()->second.classId;
    const std::string longNameId = saveStudent(app, longName).id;

    for (const bool rtl : {false, true}) {
        // Direction, language and currency are all set before the window is built, so each pass
        // makes its widgets with them in place.
        QApplication::setLayoutDirection(rtl ? Qt::RightToLeft : Qt::LeftToRight);
        l10n::loadLanguage(rtl ? "ar" : "en", &readCatalogueResource);
        mutableData(app).settings.currency =
            rtl ? Currency{"SAR", "SAR", 2, false} : Currency{"USD", "$", 2, false};
        for (const int width : {1000, 420}) {
            // Gives ltr-wide, ltr-narrow, rtl-wide and rtl-narrow, which keep the four passes from
            // overwriting each other's files.
            const QString tag =
                QStringLiteral("%1-%2").arg(rtl ? "rtl" : "ltr", width > 700 ? "wide" : "narrow");
            QWidget window;
            window.resize(width, 760);
            auto* layout = new QVBoxLayout(&window);
            layout->setContentsMargins(0, 0, 0, 0);
            layout->addWidget(new StudentsSection(app, messenger, &window));
            window.show();
            grab(window, folder + QStringLiteral("/students-%1.png").arg(tag));

            // The index 3 has to agree with n == 3 in fillSchool.
            const Student& paidAhead = std::next(app.data().students.begin(), 3)->second;
            const AccountEntry* entry = nullptr;
            for (const AccountEntry& e : app.data().entries) {
                // There is no break, so the last match in the list is kept. At least one is
                // needed, as the pointer is dereferenced below.
                if (e.partyId == paidAhead.id) entry = &e;
            }
            // Set up before the preview opens, because a modal dialog holds the call until it
            // closes; the reject() lets the loop go on.
            test::whenModalOpens([&](QWidget* modal) {
                grab(*modal, folder + QStringLiteral("/receipt-%1.png").arg(tag));
                static_cast<QDialog*>(modal)->reject();
            });
            showFeeReceipt(&window, app, messenger, paidAhead, *entry, paidAhead.balance);
            // The statement as it prints: its A4 PDF (for pdftoppm).
            if (width > 700) {
                QFile pdf(folder + QStringLiteral("/statement-%1.pdf").arg(tag));
                if (pdf.open(QIODevice::WriteOnly))
                    pdf.write(printableDocumentPdf(&window, app.data().settings,
                                                   feeStatementPrintable(app, paidAhead)));
            }

            // The dialogs, as they open.
            const auto shoot = [&](const QString& name) {
                // Call it right before opening a dialog. The name is captured by copy since the
                // callback runs after shoot has returned; tag and folder outlive it and are held
                // by reference.
                test::whenModalOpens([&, name](QWidget* modal) {
                    grab(*modal, folder + QStringLiteral("/%1-%2.png").arg(name, tag));
                    static_cast<QDialog*>(modal)->reject();
                });
            };
            const Student& owing = app.data().students.begin()->second;
            shoot(QStringLiteral("collect"));
            showCollectFee(&window, app, messenger, owing.id);
            shoot(QStringLiteral("collect-long-name"));
            showCollectFee(&window, app, messenger, longNameId);
            shoot(QStringLiteral("monthly"));
            showChargeMonthlyFees(&window, app);
            shoot(QStringLiteral("editor"));
            showStudentEditor(&window, app, &owing);

            // The monthly run's busy card, its thread held until the card is taken (the month is charged
            // already, so the run changes nothing the later pictures show).
            std::promise<void> taken;
            // share() makes the future copyable, so the hook can be stored as a copyable function.
            // The run's thread waits in it until the picture is saved and set_value() is called.
            setMonthRunThreadHook([waited = taken.get_future().share()] { waited.wait(); });
            test::whenShown<BusyOverlay>([&](BusyOverlay* busy) {
                grab(*busy, folder + QStringLiteral("/monthly-busy-%1.png").arg(tag));
                taken.set_value();
            });
            // Starts the chain: the click begins the run, the busy card appears while the thread
            // waits, and its picture releases the thread.
            test::whenModalOpens([](QWidget* modal) {
                modal->findChild<QPushButton*>(QStringLiteral("chargeFees"))->click();
            });
            showChargeMonthlyFees(&window, app);
            // Takes the hook away so that later runs do not wait on this pass's promise.
            setMonthRunThreadHook({});
        }
    }
    return 0;
}
