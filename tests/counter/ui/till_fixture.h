#pragma once

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "app/counter/ui/bill_panel.h"
#include "app/counter/ui/till_screen.h"
#include "app/shell/ui/documents/file_dialogs.h"
#include "app/shell/ui/form_dialog.h"
#include "app/shell/ui/info_banner.h"
#include "app/shell/ui/money_field.h"
#include "app/shell/ui/snack_bar.h"
#include "app/state/counter_operations.h"
#include "app/state/items_operations.h"
#include "app/state/store_access.h"
#include "app/state/students_operations.h"
#include "tests/shell/ui/documents/document_test_support.h"
#include "tests/shell/ui/ui_test_support.h"

namespace tessaro::test {

namespace fs = std::filesystem;

// The program over one data folder, with the fixed clock of 14 Mar 2025, 09:30: a pen of 12.34 (10 in stock,
// barcode 4006381333931), a student and the till in a wide window.
struct Till {
    Till() {
        start();
        Product pen("Pen", 1234);
        pen.barcode = "4006381333931";
        pen.stock = 10;
        penId = saveProduct(*app, pen).id;
        studentId = saveStudent(*app, Student("Amina Haddad")).id;
        show();
    }
    void start() {
        app = std::make_unique<AppState>(fs::path(dir.path().toStdString()), [] {
            return LocalTime{2025, 3, 14, 9, 30};
        });
        app->loadAppData({}, nullptr);
    }
    void show() {
        window = std::make_unique<QWidget>();
        window->resize(1200, 800);
        auto* layout = new QVBoxLayout(window.get());
        screen = new TillScreen(*app, messenger, window.get());
        layout->addWidget(screen);
        window->show();
        settle();
    }
    // A new program over the same folder.
    void restart() {
        window.reset();
        start();
        show();
    }
    // A folder where the document's file belongs makes its write fail.
    fs::path block(const std::string& doc) {
        const fs::path path = storeOf(*app).folder().fileFor(doc);
        fs::remove(path);
        fs::create_directories(path);
        return path;
    }
    void scan(const QString& code) {
        screen->searchField()->setText(code);
        screen->submitSearch();
    }
    BillPanel& panel() { return *screen->billPanel(); }
    // Pays the open bill with `amount` typed in `method` through `panel` (the wide one when none) and closes
    // the sale-complete dialog, saving the receipt when `receipt` is given. Gives back the texts the
    // sale-complete dialog showed (the change, then any warning), or, when the payment dialog stayed open,
    // the message it showed (and closes it).
    QStringList pay(const QString& amount, const QString& method = QStringLiteral("cash"),
                    const std::optional<fs::path>& receipt = std::nullopt, BillPanel* through = nullptr) {
        QStringList shown;
        whenFormOpens(QStringLiteral("Payment"), [this, amount, method, receipt, &shown](FormDialog* form) {
            form->findChild<QPushButton*>(QStringLiteral("method:") + method)->click();
            form->findChild<MoneyField*>(QStringLiteral("paymentAmount"))->setText(amount);
            form->findChild<QPushButton*>(QStringLiteral("completeSale"))->click();
            if (form->isVisible()) {
                shown << snackText();
                form->close();
                return;
            }
            whenFormOpens(QStringLiteral("Sale complete"), [this, &shown, receipt](FormDialog* done) {
                if (auto* change = done->findChild<QLabel*>(QStringLiteral("giveChange")))
                    shown << change->text();
                if (auto* banner = done->findChild<InfoBanner*>()) shown << banner->message();
                if (receipt) {
                    dialogs.answers.push_back(*receipt);
                    done->findChild<QPushButton*>(QStringLiteral("saveReceipt"))->click();
                }
                done->findChild<QPushButton*>(QStringLiteral("saleDone"))->click();
            });
        });
        (through != nullptr ? *through : panel()).pay();
        return shown;
    }
    const Product& pen() { return *app->data().products.find(penId); }
    const Student& student() { return *app->data().students.find(studentId); }

    QTemporaryDir dir;
    AnsweringFileDialogs dialogs;
    ScopedFileDialogs scopedDialogs{dialogs};
    RecordingMessenger messenger;
    std::unique_ptr<AppState> app;
    std::unique_ptr<QWidget> window;
    TillScreen* screen = nullptr;
    std::string penId;
    std::string studentId;
};

}  // namespace tessaro::test
