// Renders the drawer dialogs, the sales history with a sale and the refund dialog, and the Reports section
// with example data to PNG files, in English and Arabic, wide and narrow, light and dark.
// Usage: reports_gallery <folder>
#include <QApplication>
#include <QDir>
#include <QTimer>

#include "app/counter/ui/drawer_forms.h"
#include "app/counter/ui/refund_form.h"
#include "app/counter/ui/reports_screen.h"
#include "app/counter/ui/sale_detail_form.h"
#include "app/counter/ui/sales_history_screen.h"
#include "app/shell/ui/fonts.h"
#include "app/shell/ui/theme.h"
#include "app/state/counter_operations.h"
#include "app/state/store_access.h"
#include "tests/counter/ui/reports_fixture.h"
#include "tests/shell/ui/documents/document_test_support.h"
#include "tests/shell/ui/gallery_kit.h"

using namespace tessaro;

namespace {

// Builds the example data in order: people and items first, then the shift, the sales and the
// refund that need them. The clock is set before each dated step.
void fillSchool(test::CounterApp& c) {
    ClassGroup group("Grade 5", 1);
    group.section = "A";
    mutableData(c.app).classes.put(group.id, group);
    const char* names[] = {"Amina Okafor", "Brian Silva", "Chloe Haddad", "Daniel Mensah"};
    std::vector<const Student*> students;
    for (int i = 0; i < 4; ++i) {
        Student& s = c.addStudent(names[i], i % 2 == 0 ? 4500 : 0);
        s.classId = group.id;
        students.push_back(&s);
    }
    // The fourth student gets no mark, so the day has present, late, absent and unmarked at once.
    mutableData(c.app).attendance.put(attendanceKey(group.id, "2025-03-14"),
                                      AttendanceDay(group.id, "2025-03-14",
                                                    {{students[0]->id, Mark::present},
                                                     {students[1]->id, Mark::late},
                                                     {students[2]->id, Mark::absent}}));
    // The loop below sells 12 pens against this stock of 4, while the tie starts at 0 and the
    // books have plenty.
    const Product& pen = c.addItem("Blue pen", 150, 4, true, 60);
    const Product& book = c.addItem("Exercise book, 96 pages", 450, 40, true, 210);
    const Product& trip = c.addItem("Museum trip fee", 2500);
    // addItem has no argument for a service, so the flag is set on the stored item.
    mutableData(c.app).products.find(trip.id)->isService = true;
    const Product& tie = c.addItem("School tie", 1200, 0, true, 700);
    (void)tie;
    // The shift opens on the 14th although the first four sales are dated before it; the last four
    // fall on its day.
    c.clock = {2025, 3, 14, 7, 55};
    openShift(c.app, 5000, "shift-1");
    const LocalTime times[] = {{2025, 3, 10, 9, 5},   {2025, 3, 11, 13, 40}, {2025, 3, 12, 8, 20},
                               {2025, 3, 13, 15, 0},  {2025, 3, 14, 8, 10},  {2025, 3, 14, 10, 30},
                               {2025, 3, 14, 12, 15}, {2025, 3, 14, 14, 45}};
    int i = 0;
    for (const LocalTime& t : times) {
        c.clock = t;
        // Sales 1 and 4 are by card and 0, 2, 5 and 6 in cash. Sales 3 and 7 are the trips, which
        // pay by mobile whatever is chosen here.
        const PayMethod method = i % 3 == 1 ? PayMethod::card : PayMethod::cash;
        // Even sales go to the students in turn: 0, 2, 4 and 6 give students 0, 1, 2 and 3. Odd
        // ones have no student.
        const Student* who = i % 2 == 0 ? students[static_cast<std::size_t>(i / 2 % 4)] : nullptr;
        if (i % 4 == 3) {
            c.sell({{&trip, 1}}, PayMethod::mobile, who);
        } else {
            c.sell({{&pen, 1 + i % 3}, {&book, 2}}, method, who);
        }
        ++i;
    }
    c.clock = {2025, 3, 14, 15, 10};
    const Sale& first = *std::next(c.app.data().sales.begin(), 4);
    applyRefund(c.app, first, {{1, 1}}, PayMethod::cash, true, "refund-1");
    moveCash(c.app, -2000, "Bank deposit");
    // The clock stays here for every picture, so "today" is the 14th with its sales and refund.
    c.clock = {2025, 3, 14, 16, 30};
}

}  // namespace

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    registerBundledFonts();
    const QString folder = test::outputFolder(argc, argv, "reports-gallery");
    test::CounterApp c;
    fillSchool(c);
    // The sale that fillSchool partly refunded, so its details and the refund dialog have a refund
    // to account for.
    const std::string saleId = std::next(c.app.data().sales.begin(), 4)->id;
    test::RecordingMessenger messenger;
    test::LookSet looks;
    looks.sizes = {QSize(1400, 900), QSize(420, 800), QSize(1400, 1900), QSize(420, 2600)};
    test::forEachLook(application, looks, [&](const test::Look& look) {
        const QSize size = look.size;
        // Heights above 1000 are the tall sizes; the suffix marks their files apart from the
        // ordinary ones.
        const QString tag = look.tag() + (size.height() > 1000 ? QStringLiteral("-tall") : QString());
        // Shows a screen; `open` (when given) opens a dialog over it, which is shot and closed.
        const auto shoot = [&](const QString& name, const std::function<QWidget*(QWidget*)>& make,
                               const std::function<void(QWidget*)>& open = {}) {
            test::ShotWindow window(size);
            QWidget* screen = window.showScreen(make);
            test::settle(20);
            const QString file = folder + QLatin1Char('/') + name + tag + QStringLiteral(".png");
            if (!open) {
                test::grabWithModal(window).save(file);
                return;
            }
            // Set before the dialog opens, because a modal dialog with its own event loop holds up
            // open(screen) until it closes. The timer fires inside that loop, while the window it
            // refers to still exists.
            QTimer::singleShot(150, [&window, file] {
                for (int i = 0; i < 10; ++i) QApplication::processEvents();
                test::grabWithModal(window).save(file);
                // Closing the dialog lets open(screen) return and the next picture start.
                if (auto* modal = qobject_cast<QDialog*>(QApplication::activeModalWidget())) modal->reject();
            });
            open(screen);
        };
        const auto reports = [&](QWidget* p) { return new ReportsScreen(c.app, p); };
        const auto history = [&](QWidget* p) { return new SalesHistoryScreen(c.app, messenger, p); };
        // The tall sizes serve the long Reports page only; the return ends this look, and the
        // others still follow.
        if (size.height() > 1000) {
            shoot(QStringLiteral("reports"), reports);
            return;
        }
        shoot(QStringLiteral("reports"), reports);
        shoot(QStringLiteral("history"), history);
        shoot(QStringLiteral("sale-detail"), history,
              [&](QWidget* s) { showSaleDetail(s, c.app, messenger, saleId); });
        shoot(QStringLiteral("refund"), history, [&](QWidget* s) { showRefundDialog(s, c.app, saleId); });
        shoot(QStringLiteral("pay-in-out"), reports, [&](QWidget* s) { showPayInOut(s, c.app); });
        shoot(QStringLiteral("close-shift"), reports, [&](QWidget* s) { showCloseShift(s, c.app); });
        shoot(QStringLiteral("open-shift"), reports, [&](QWidget* s) { showOpenShift(s, c.app); });
    });
    return 0;
}
