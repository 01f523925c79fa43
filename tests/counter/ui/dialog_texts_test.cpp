// What the counter's dialogs show in Arabic: amounts that keep reading left to right, and long names that
// never push a dialog past its window.
#include <QAbstractButton>
#include <QLabel>
#include <QTest>
#include <functional>

#include "app/counter/ui/held_bills_form.h"
#include "app/counter/ui/line_editor.h"
#include "app/counter/ui/refund_form.h"
#include "app/counter/ui/sale_complete_form.h"
#include "app/counter/ui/sale_detail_form.h"
#include "app/data/ids.h"
#include "app/shell/money.h"
#include "app/shell/translate.h"
#include "app/shell/ui/elided_label.h"
#include "app/shell/ui/fitted_label.h"
#include "app/shell/ui/interface_language.h"
#include "tests/counter/ui/counter_suites.h"
#include "tests/counter/ui/till_fixture.h"
#include "tests/shell/ui/ui_test_support.h"

namespace tessaro::test {

namespace {

// One word of 120 letters: it cannot wrap, so only cutting keeps it inside the card.
const QString kLongName = QStringLiteral("Wide").repeated(30);

// Every text `root` shows: labels, buttons, cut and fitted labels, and the window's title.
QString shownTexts(const QWidget* root) {
    QStringList texts{root->windowTitle()};
    for (const QLabel* label : root->findChildren<QLabel*>()) texts << label->text();
    for (const QAbstractButton* button : root->findChildren<QAbstractButton*>()) texts << button->text();
    for (const ElidedLabel* label : root->findChildren<ElidedLabel*>()) texts << label->text();
    for (const FittedLabel* label : root->findChildren<FittedLabel*>()) texts << label->text();
    return texts.join(QLatin1Char('\n'));
}

// A sale of one pen paid with 20.00 in cash (change 7.66).
const Sale& penSale(Till& till) {
    addToBill(*till.app, till.pen());
    return completeSale(*till.app, {{PayMethod::cash, 2000}}, 0, std::string(), newId()).sale;
}

// Opens a dialog over the till and hands the next modal form to `look` (which the form is closed after).
using Opener = std::function<void(Till&, const std::function<void(QWidget*)>& look)>;

void lookAtNextForm(const std::function<void(QWidget*)>& look) {
    whenFormOpens([look](FormDialog* form) {
        look(form);
        closeForm(form->body());
    });
}

struct DialogCase {
    const char* name;
    Opener open;
    bool showsAmounts = true;
};

std::vector<DialogCase> counterDialogs() {
    return {
        {"bill lines and totals",
         [](Till& till, const auto& look) {
             addToBill(*till.app, till.pen());
             settle();
             if (till.panel().isVisible()) {
                 look(&till.panel());
                 return;
             }
             // A narrow till shows the bill as a page of its own, from the bar under the items.
             lookAtNextForm(look);
             till.screen->findChild<QPushButton*>(QStringLiteral("billBar"))->click();
         }},
        {"payment",
         [](Till& till, const auto& look) {
             addToBill(*till.app, till.pen());
             lookAtNextForm(look);
             till.panel().pay();
         }},
        {"sale complete",
         [](Till& till, const auto& look) {
             addToBill(*till.app, till.pen());
             const SaleOutcome outcome =
                 completeSale(*till.app, {{PayMethod::cash, 2000}}, 0, std::string(), newId());
             lookAtNextForm(look);
             showSaleComplete(till.window.get(), *till.app, till.messenger, outcome);
         }},
        {"refund",
         [](Till& till, const auto& look) {
             const std::string saleId = penSale(till).id;
             lookAtNextForm(look);
             showRefundDialog(till.window.get(), *till.app, saleId);
         }},
        {"sale detail",
         [](Till& till, const auto& look) {
             const std::string saleId = penSale(till).id;
             lookAtNextForm(look);
             showSaleDetail(till.window.get(), *till.app, till.messenger, saleId);
         }},
        {"held bills",
         [](Till& till, const auto& look) {
             addToBill(*till.app, till.pen());
             holdBill(*till.app);
             lookAtNextForm(look);
             showHeldBills(till.window.get(), *till.app);
         }},
        {"line editor",
         [](Till& till, const auto& look) {
             addToBill(*till.app, till.pen());
             lookAtNextForm(look);
             showLineEditor(till.window.get(), *till.app, 0);
         },
         false},
    };
}

const DialogCase& dialogNamed(const QString& name) {
    static const std::vector<DialogCase> cases = counterDialogs();
    for (const DialogCase& c : cases) {
        if (name == QLatin1String(c.name)) return c;
    }
    qFatal("no such dialog");
}

}  // namespace

class DialogTextsTest : public QObject {
    Q_OBJECT
  private slots:
    void amountsReadLeftToRightInArabicDialogs_data() {
        QTest::addColumn<QString>("dialog");
        for (const DialogCase& c : counterDialogs()) {
            if (c.showsAmounts) QTest::newRow(c.name) << QString::fromLatin1(c.name);
        }
    }
    // The pen's 12.34 (or the change of 7.66) stands between isolate marks wherever it is shown: the line's
    // own direction would put the dollar behind the digits ("12.34$").
    void amountsReadLeftToRightInArabicDialogs() {
        QFETCH(QString, dialog);
        InArabic arabic;
        Till till;
        QString texts;
        dialogNamed(dialog).open(till, [&](QWidget* shown) { texts = shownTexts(shown); });
        const Currency& currency = till.app->data().settings.currency;
        int amounts = 0;
        for (std::int64_t amount : {std::int64_t{1234}, std::int64_t{766}}) {
            const QString plain = QString::fromStdString(formatMoney(amount, currency));
            const QString isolated = QChar(0x2066) + plain + QChar(0x2069);
            amounts += int(texts.count(isolated));
            QVERIFY2(!QString(texts).remove(isolated).contains(plain), qPrintable(texts));
        }
        QVERIFY2(amounts > 0, qPrintable(texts));
    }

    void longNamesNeverWidenADialog_data() {
        QTest::addColumn<QString>("dialog");
        QTest::addColumn<QSize>("window");
        for (const DialogCase& c : counterDialogs()) {
            for (const QSize size : {QSize(1400, 900), QSize(420, 800)}) {
                QTest::addRow("%s, %dx%d", c.name, size.width(), size.height())
                    << QString::fromLatin1(c.name) << size;
            }
        }
    }
    // An item and a student named with 120 letters: the dialog stays inside the window and nothing in it
    // reaches past its parent's edges (a text is cut or wrapped instead).
    void longNamesNeverWidenADialog() {
        QFETCH(QString, dialog);
        QFETCH(QSize, window);
        InArabic arabic;
        Till till;
        Product pen = till.pen();
        pen.name = kLongName.toStdString();
        saveProduct(*till.app, pen);
        Student student = till.student();
        student.name = kLongName.toStdString();
        saveStudent(*till.app, student);
        setBillStudent(*till.app, till.student());
        // Twice: the wide till holds the window at its wide minimum until it has turned narrow.
        for (int i = 0; i < 2; ++i) {
            till.window->resize(window);
            settle();
        }
        QString problem = QStringLiteral("not opened");
        int width = 0;
        dialogNamed(dialog).open(till, [&](QWidget* shown) {
            settle();
            problem = overflowingWidget(shown);
            width = shown->width();
        });
        QVERIFY2(problem.isEmpty(), qPrintable(problem));
        QVERIFY2(width <= window.width() && till.window->width() == window.width(),
                 qPrintable(QStringLiteral("%1 in %2").arg(width).arg(till.window->width())));
    }
};

TESSARO_UI_TEST(DialogTextsTest);

}  // namespace tessaro::test

#include "dialog_texts_test.moc"
