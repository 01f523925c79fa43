#pragma once

#include <QApplication>
#include <QLabel>
#include <QPointer>
#include <QTimer>
#include <functional>
#include <string>

#include "app/counter/ui/reports_screen.h"
#include "app/shell/ui/form_dialog.h"
#include "app/shell/ui/snack_bar.h"
#include "app/state/app_state.h"
#include "app/state/counter_operations.h"
#include "app/state/store_access.h"
#include "tests/data/temp_folder.h"
#include "tests/shell/ui/ui_test_support.h"

namespace tessaro::test {

// An app state over a real data folder with a clock the test moves, and the till's steps to make sales.
struct CounterApp {
    test::TempFolder folder;
    LocalTime clock{2025, 3, 14, 9, 30};
    AppState app{folder.path(), [this] { return clock; }};

    CounterApp() { app.loadAppData({"en"}, nullptr); }

    Product& addItem(const std::string& name, std::int64_t price, double stock = 0, bool track = false,
                     std::int64_t cost = 0) {
        Product p(name, price);
        p.trackStock = track;
        p.stock = stock;
        p.cost = cost;
        const std::string id = p.id;
        Product& stored = mutableData(app).products.put(id, std::move(p));
        serviceOf(app).touch(DocRef::of(DocRef::Kind::products));
        app.commit();
        return stored;
    }

    Student& addStudent(const std::string& name, std::int64_t balance = 0) {
        Student s(name);
        s.balance = balance;
        const std::string id = s.id;
        Student& stored = mutableData(app).students.put(id, std::move(s));
        serviceOf(app).touch(DocRef::of(DocRef::Kind::students));
        app.commit();
        return stored;
    }

    // Sells `qty` of each item at the till, paid in full by `method`, for the student when given.
    const Sale& sell(const std::vector<std::pair<const Product*, double>>& lines,
                     PayMethod method = PayMethod::cash, const Student* student = nullptr) {
        for (const auto& [product, qty] : lines) {
            addToBill(app, *product);
            setLineQty(app, app.openBill().lines.size() - 1, qty);
        }
        if (student != nullptr) setBillStudent(app, *student);
        const std::int64_t total = openBillTotals(app).total;
        return completeSale(app, {Payment{method, total}}, 0, "", newId()).sale;
    }
};

// Two days of a pen (10.00) at the till: `qty` of `dayBefore` sold for cash on 13 Mar 2025 at 10:00; on the
// 14th a pen paid by card at 9:00, 0.3 of it refunded at 12:00; then the clock stands at 17:00.
inline void sellTwoDays(CounterApp& c, const Product& pen, const Product& dayBefore, double qty) {
    c.clock = {2025, 3, 13, 10, 0};
    c.sell({{&dayBefore, qty}});
    c.clock = {2025, 3, 14, 9, 0};
    const Sale& sale = c.sell({{&pen, 1}}, PayMethod::card);
    c.clock = {2025, 3, 14, 12, 0};
    applyRefund(c.app, sale, {{0, 0.3}}, PayMethod::card, false, newId());
    c.clock = {2025, 3, 14, 17, 0};
}

// The Reports section shown in a window 900 high, in the direction given.
struct ShownReports {
    ShownReports(AppState& app, int width, Qt::LayoutDirection direction = Qt::LeftToRight) {
        window.setLayoutDirection(direction);
        window.resize(width, 900);
        screen = new ReportsScreen(app, &window);
        screen->resize(width, 900);
        window.show();
    }
    QWidget window;
    ReportsScreen* screen = nullptr;
};

}  // namespace tessaro::test
