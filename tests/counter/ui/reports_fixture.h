#pragma once

#include <QApplication>
#include <QLabel>
#include <QPointer>
#include <QTimer>
#include <functional>
#include <string>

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

}  // namespace tessaro::test
