// The Fees section over a real app state and data folder.
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

#include "app/shell/ui/app_colors.h"
#include "app/shell/ui/confirm_dialog.h"
#include "app/shell/ui/elided_label.h"
#include "app/shell/ui/form_dialog.h"
#include "app/shell/ui/outlined_field.h"
#include "app/shell/ui/page_list_view.h"
#include "app/shell/ui/row_list_delegate.h"
#include "app/shell/ui/row_list_model.h"
#include "app/shell/ui/stat_card.h"
#include "app/shell/ui/theme.h"
#include "app/state/store_access.h"
#include "app/state/students_operations.h"
#include "app/students/ui/collect_fee_form.h"
#include "app/students/ui/fees_screen.h"
#include "app/students/ui/student_profile.h"
#include "tests/data/temp_folder.h"
#include "tests/shell/ui/documents/document_test_support.h"
#include "tests/shell/ui/ui_test_registry.h"
#include "tests/shell/ui/ui_test_support.h"
#include "tests/students/ui/fees_screen_test.h"

namespace tessaro::test {

namespace {

// The clock stands still, so a charge and a payment made in one test carry the same time and
// cannot be told apart by it.
constexpr LocalTime kNow{2025, 3, 14, 9, 30, 0, 0};

// Students of one class ("c1"), each with its name for its id and the balance given.
void addClassOfStudents(AppState& app, std::initializer_list<std::pair<const char*, std::int64_t>> balances) {
    ClassGroup group("Grade 5", 1);
    group.id = "c1";
    mutableData(app).classes.put("c1", group);
    // The class was put straight into the data, so the service has to be told which document
    // changed.
    serviceOf(app).touch(DocRef::of(DocRef::Kind::classes));
    std::vector<Student> students;
    for (const auto& [name, balance] : balances) {
        Student s(name);
        s.id = name;
        s.classId = "c1";
        // Set directly, with no charge behind it: these students owe money but have no fee
        // history.
        s.balance = balance;
        students.push_back(s);
    }
    putStudents(app, students);
}

// Three students of one class owing 90.00, 40.00 and 20.00.
void addOwingStudents(AppState& app) {
    // Deliberately not in order of debt, so a list showing Ben, Ann, Cal must have sorted them.
    addClassOfStudents(app, {{"Ann", 4000}, {"Ben", 9000}, {"Cal", 2000}});
}

// The Fees section in a shown window of 1100x760 over the owing students of addOwingStudents, or over the
// students given.
struct FeesWindow {
    explicit FeesWindow(std::initializer_list<std::pair<const char*, std::int64_t>> balances = {})
        : app(folder.path(), [] { return kNow; }) {
        app.loadAppData({"en"}, nullptr);
        // An empty list stands for the default students, so a window without students cannot be
        // made this way.
        if (balances.size() == 0) {
            addOwingStudents(app);
        } else {
            addClassOfStudents(app, balances);
        }
        window.resize(1100, 760);
        screen = new FeesScreen(app, messenger, &window);
        // No layout ties the screen to the window, so it needs a size of its own.
        screen->resize(1100, 760);
        window.show();
    }
    // The order of these members matters. The folder must exist before app takes its path, and
    // since destruction runs backwards, window deletes the screen while the messenger and app it
    // refers to are still alive.
    test::TempFolder folder;
    AppState app;
    RecordingMessenger messenger;
    QWidget window;
    // Owned by window as its child, so it is not deleted here.
    FeesScreen* screen = nullptr;
};

QStringList buttonKeys(const RowListItem& row) {
    QStringList keys;
    for (const RowListButton& button : row.buttons) keys << button.key;
    return keys;
}

// Where a row's button lies in the list's viewport, as its delegate draws it.
QRect owingButton(FeesScreen& screen, int row, const QString& key) {
    PageListView* list = screen.owingList();
    auto* delegate = qobject_cast<RowListDelegate*>(list->itemDelegate());
    // The row is dereferenced without a check, so the caller must pass one that exists.
    const RowListItem& item = *screen.owingModel()->rowAt(row);
    QStyleOptionViewItem option;
    // Gives the delegate the same widget state and row rectangle it would get for painting, so the
    // positions match what is on screen.
    option.initFrom(list->viewport());
    option.widget = list;
    option.rect = list->visualRect(screen.owingModel()->index(row));
    const std::vector<QRect> rects = delegate->buttonRects(option, item);
    // The rectangles come in the order of the row's buttons, so one index serves both.
    for (std::size_t i = 0; i < rects.size(); ++i) {
        if (item.buttons[i].key == key) return rects[i];
    }
    // An empty rectangle means the row has no such button; a caller should check for it before
    // clicking.
    return {};
}

}  // namespace

void FeesScreenTest::anOwingStudentPaysFromTheList() {
    FeesWindow fees({{"Ann", 4000}, {"Ben", 9000}, {"Cal", 0}});
    AppState& app = fees.app;
    FeesScreen* screen = fees.screen;

    // 40.00 from Ann and 90.00 from Ben. Cal owes nothing and is missing from the list below.
    QCOMPARE(screen->dueCard()->value(), QStringLiteral("\u2066$130.00\u2069"));
    QCOMPARE(screen->owingIds(), (std::vector<std::string>{"Ben", "Ann"}));
    // Matches "Ann" regardless of case, while "Ben" does not contain the text.
    screen->searchField()->lineEdit()->setText(QStringLiteral("an"));
    QCOMPARE(screen->owingIds(), (std::vector<std::string>{"Ann"}));
    screen->searchField()->lineEdit()->clear();

    // Both answers are arranged beforehand because collect returns only after its forms are
    // closed. The handler for the receipt is set before the click that leads to it.
    whenFormOpens([](FormDialog* collect) {
        // The receipt follows the saved payment.
        whenFormOpens([](FormDialog* receipt) { receipt->reject(); }, collect);
        collect->findChild<QPushButton*>(QStringLiteral("saveCollectedFee"))->click();
    });
    screen->collect("Ben");
    // Nothing was typed into the form, so the amount it proposed was the whole balance: 90.00
    // paid, 0 left.
    QCOMPARE(app.data().students.find("Ben")->balance, std::int64_t{0});
    QCOMPARE(screen->owingIds(), (std::vector<std::string>{"Ann"}));
    QCOMPARE(screen->collectedCard()->value(), QStringLiteral("\u2066$90.00\u2069"));
    QCOMPARE(screen->paymentIds().size(), std::size_t{1});
    QVERIFY(!app.hasOwedWrites());
}

// The profile's medical note: the health sign and "Medical: ..." in the danger colour on a box tinted with
// it.
void FeesScreenTest::theMedicalNoteStandsInATintedBoxWithItsSign() {
    test::TempFolder folder;
    AppState app(folder.path(), [] { return kNow; });
    app.loadAppData({"en"}, nullptr);
    Student s("Ann");
    s.id = "ann";
    s.allergies = "Peanuts";
    putStudents(app, {s});
    RecordingMessenger messenger;
    QWidget window;
    auto* profile = new StudentProfile(app, messenger, "ann", &window);
    window.resize(700, 700);
    profile->resize(700, 700);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    // Both labels are found by object name, so these names are part of what the profile must keep.
    auto* note = profile->findChild<QLabel*>(QStringLiteral("medicalNote"));
    auto* sign = profile->findChild<QLabel*>(QStringLiteral("medicalSign"));
    QVERIFY(note != nullptr && sign != nullptr);
    QCOMPARE(note->text(), QStringLiteral("Medical: Peanuts"));
    QCOMPARE(sign->text(), iconText(Icon::HealthAndSafety));
    const QColor danger = appColorsOf(profile).danger;
    // Asks for the role the label really draws its text with, so the check holds whichever palette
    // role that is.
    QCOMPARE(note->palette().color(note->foregroundRole()), danger);
    QCOMPARE(sign->palette().color(sign->foregroundRole()), danger);
    // The box: a tint of the danger colour around the sign, unlike the profile's own ground beside it.
    const QWidget* box = sign->parentWidget()->parentWidget();
    const QImage image = window.grab().toImage();
    // The two samples lie four pixels either side of the box's left edge at half its height, so
    // the box is what separates them.
    const QPoint inside = box->mapTo(&window, QPoint(4, box->height() / 2));
    const QPoint outside = box->mapTo(&window, QPoint(-4, box->height() / 2));
    const QColor tint = image.pixelColor(inside);
    const QColor ground = image.pixelColor(outside);
    QVERIFY2(tint != ground, qPrintable(tint.name()));
    // A reddish cast is enough here; how strong the tint is stays open.
    QVERIFY2(tint.red() > tint.green() && tint.red() > tint.blue(), qPrintable(tint.name()));
}

// "Edit", "Add fees" and "Collect fee" each show an icon, drawn in the colour of the button's text.
void FeesScreenTest::theProfilesActionsShowTheirIconsInTheirTextsColour() {
    test::TempFolder folder;
    AppState app(folder.path(), [] { return kNow; });
    app.loadAppData({"en"}, nullptr);
    Student s("Ann");
    s.id = "ann";
    putStudents(app, {s});
    RecordingMessenger messenger;
    QWidget window;
    window.resize(1000, 760);
    window.show();
    QStringList found;
    // The handler is set first, since showStudentProfile returns only once the profile is closed.
    // It collects names instead of comparing on the spot, because a failing QCOMPARE would merely
    // return from the lambda and leave the profile open.
    whenShown<StudentProfile>([&](StudentProfile* profile) {
        const ColorScheme& scheme = currentTheme(profile).scheme;
        const std::pair<const char*, QColor> buttons[] = {{"profileEdit", scheme.primary},
                                                          {"profileAddFees", scheme.primary},
                                                          {"profileCollect", scheme.onPrimary}};
        for (const auto& [name, ink] : buttons) {
            // Searches from the window down, so buttons placed outside the profile widget itself
            // are found too.
            auto* button = profile->window()->findChild<QPushButton*>(QString::fromLatin1(name));
            // A missing button or icon just leaves its name out of found, and the final comparison
            // then shows which one it was.
            if (button == nullptr || button->icon().isNull()) continue;
            // The most opaque pixel of the icon is its glyph's colour.
            const QImage icon = button->icon().pixmap(18).toImage();
            // Starts at alpha 0, so a fully transparent icon leaves it unchanged. Half-transparent
            // edge pixels lose to the solid ones inside the glyph.
            QColor strongest(Qt::transparent);
            for (int y = 0; y < icon.height(); ++y) {
                for (int x = 0; x < icon.width(); ++x) {
                    if (icon.pixelColor(x, y).alpha() > strongest.alpha()) strongest = icon.pixelColor(x, y);
                }
            }
            // rgb() leaves the alpha out, so a glyph that is not quite opaque still matches by its
            // colour.
            if (strongest.rgb() == ink.rgb()) found << QString::fromLatin1(name);
        }
        closeForm(profile);
    });
    showStudentProfile(&window, app, messenger, "ann");
    QCOMPARE(found, (QStringList{QStringLiteral("profileEdit"), QStringLiteral("profileAddFees"),
                                 QStringLiteral("profileCollect")}));
}

void FeesScreenTest::theProfileListsTheFeesAndRemovesACharge() {
    test::TempFolder folder;
    AppState app(folder.path(), [] { return kNow; });
    app.loadAppData({"en"}, nullptr);
    Student s("Ann");
    s.id = "ann";
    s.balance = 3000;
    putStudents(app, {s});
    // 30.00 owed before and 50.00 charged now make the 80.00 checked next.
    const FeeCharge& charge = addFees(app, "ann", {{"Lab fee", 5000}}, "", "ch-1");
    QCOMPARE(app.data().students.find("ann")->balance, std::int64_t{8000});
    // Copied, because charge refers to the record that the removal takes away.
    const std::string chargeId = charge.id;
    RecordingMessenger messenger;
    QWidget window;
    auto* profile = new StudentProfile(app, messenger, "ann", &window);
    window.resize(700, 700);
    window.show();
    // History rows are painted by a delegate and have no labels, so their texts are read from the
    // model. Each call collects afresh, which lets the same check run before and after the
    // removal.
    const auto shownTexts = [&] {
        QStringList texts;
        for (const ElidedLabel* label : profile->findChildren<ElidedLabel*>()) texts << label->text();
        for (const QLabel* label : profile->findChildren<QLabel*>()) texts << label->text();
        for (const RowListItem& row : profile->historyModel()->rows()) texts << row.title << row.amount;
        return texts;
    };
    // The fee's name is wrapped in Unicode's first-strong isolate and its end mark, unlike
    // amounts, which are always set left to right.
    QVERIFY(shownTexts().contains(QString::fromUtf8("\u2068Lab fee\u2069")));
    QVERIFY(shownTexts().contains(QStringLiteral("\u2066$80.00\u2069")));

    auto* timer = new QTimer;
    timer->setInterval(5);
    // removeCharge waits for the answer to its question, so the answer has to come from a timer
    // running in that dialog's event loop. Ticks before the question is visible do nothing.
    QObject::connect(timer, &QTimer::timeout, [timer] {
        auto* question = qobject_cast<ConfirmDialog*>(QApplication::activeModalWidget());
        if (question == nullptr || !question->isVisible()) return;
        // Stopped before the click, so a tick that comes while the click is handled cannot press
        // the button twice.
        timer->stop();
        timer->deleteLater();
        question->confirmButton()->click();
    });
    timer->start();
    profile->removeCharge(chargeId);
    // Lets queued events run, deferred deletions among them; labels still waiting to be deleted
    // would be found by the next search.
    QTest::qWait(1);
    QCOMPARE(app.data().students.find("ann")->balance, std::int64_t{3000});
    QVERIFY(!shownTexts().contains(QString::fromUtf8("\u2068Lab fee\u2069")));
    QVERIFY(shownTexts().contains(QStringLiteral("\u2066$30.00\u2069")));
    QVERIFY(!app.hasOwedWrites());
}

void FeesScreenTest::theOwingRowsFollowTheWindowsWidth() {
    // The section is narrower than its window by the navigation rail; the window's width decides.
    struct Case {
        int window;
        bool reminder;
    };
    // The limit lies at a window width of 900: from there on the rows are wide and offer the
    // reminder, and at 899 they are narrow.
    const Case cases[] = {{1400, true}, {900, true}, {899, false}, {420, false}};
    test::TempFolder folder;
    AppState app(folder.path(), [] { return kNow; });
    app.loadAppData({"en"}, nullptr);
    addOwingStudents(app);
    RecordingMessenger messenger;
    for (const Case& c : cases) {
        QWidget window;
        window.resize(c.window, 760);
        auto* screen = new FeesScreen(app, messenger, &window);
        // Leaves room at the left for the rail, 100 pixels in these cases. At a window of 900 the
        // section is thus only 800 wide and must still show wide rows.
        screen->setGeometry(std::min(100, c.window / 4), 0, c.window - std::min(100, c.window / 4), 760);
        window.show();
        QApplication::processEvents();
        const QStringList expected = c.reminder
                                         ? QStringList{QStringLiteral("remind"), QStringLiteral("collect")}
                                         : QStringList{QStringLiteral("collect")};
        // With no rows this loop would check nothing, but the list height compared after it needs
        // three of them.
        for (const RowListItem& row : screen->owingModel()->rows()) {
            QCOMPARE(buttonKeys(row), expected);
            // The avatar's letter, and the amount on the name's line only where the row is narrow.
            QCOMPARE(row.initial, row.title.left(1));
            QCOMPARE(row.amountBesideTitle, !c.reminder);
        }
        // Every row is laid out at its height, whatever the width.
        QCOMPARE(screen->owingList()->height(),
                 3 * screen->owingList()->sizeHintForRow(0) + 2 * screen->owingList()->frameWidth());
    }
}

void FeesScreenTest::aPaymentRepaintsOnlyTheRowItChanged() {
    FeesWindow fees;
    AppState& app = fees.app;
    FeesScreen* screen = fees.screen;
    QCOMPARE(screen->owingIds(), (std::vector<std::string>{"Ben", "Ann", "Cal"}));

    // The spies are made after the list was first filled, so they count just what the payments
    // cause.
    QSignalSpy resets(screen->owingModel(), &QAbstractItemModel::modelReset);
    QSignalSpy changed(screen->owingModel(), &QAbstractItemModel::dataChanged);
    // Ann still owes more than Cal: the order stands and only her row is told.
    collectStudentPayment(app, "Ann", 1000, PayMethod::cash, "", "pay-1");
    QCOMPARE(resets.count(), 0);
    QCOMPARE(changed.count(), 1);
    // The signal's first two arguments are the start and end of the changed range; 1 for both
    // means Ann's row alone.
    QCOMPARE(changed.at(0).at(0).value<QModelIndex>().row(), 1);
    QCOMPARE(changed.at(0).at(1).value<QModelIndex>().row(), 1);
    // 40.00 less the 10.00 paid, still above Cal's 20.00.
    QCOMPARE(screen->owingModel()->rowAt(1)->amount, QStringLiteral("\u2066$30.00\u2069"));
    QCOMPARE(screen->paymentIds(), (std::vector<std::string>{"pay-1"}));

    // Ann now owes less than Cal: the order changes and the list is filled again.
    collectStudentPayment(app, "Ann", 2000, PayMethod::cash, "", "pay-2");
    // Another 20.00 leaves Ann with 10.00, below Cal's 20.00. The count is a total, so this is the
    // first and only reset.
    QCOMPARE(resets.count(), 1);
    QCOMPARE(screen->owingIds(), (std::vector<std::string>{"Ben", "Cal", "Ann"}));
    // The later payment comes first although both carry the same time, so the time alone cannot
    // decide this order.
    QCOMPARE(screen->paymentIds(), (std::vector<std::string>{"pay-2", "pay-1"}));
}

void FeesScreenTest::theRowsButtonsCollectAndOpenTheProfile() {
    FeesWindow fees;
    FeesScreen* screen = fees.screen;
    // Row positions and clicks are reliable only once the window is really on screen.
    QVERIFY(QTest::qWaitForWindowExposed(&fees.window));
    // The view's rows are drawn and clicked in its viewport, and the rectangles used below are in
    // its coordinates.
    QWidget* viewport = screen->owingList()->viewport();

    // "Collect" on the second row opens the collection of that student (Ann, owing 40.00).
    QString collectedBalance;
    // Notes the balance and closes the form without saving, so the rows stay as they are for the
    // second click.
    whenFormOpens([&](FormDialog* collect) {
        collectedBalance = collect->findChild<QLabel*>(QStringLiteral("collectBalance"))->text();
        collect->reject();
    });
    const QRect collectAt = owingButton(*screen, 1, QStringLiteral("collect"));
    // Without this check a missing button would send the click to a meaningless point, and the
    // failure would show up only later.
    QVERIFY(!collectAt.isEmpty());
    QTest::mouseClick(viewport, Qt::LeftButton, {}, collectAt.center());
    // Keeps the event loop running until the text arrives, so the form need not open within the
    // click itself.
    QTRY_COMPARE(collectedBalance, QStringLiteral("\u2066$40.00\u2069"));

    // Elsewhere on the row: the student's profile.
    QString profileTitle;
    whenFormOpens([&](FormDialog* profile) {
        profileTitle = profile->title();
        profile->reject();
    });
    const QRect row = screen->owingList()->visualRect(screen->owingModel()->index(2));
    // The point lies 120 pixels in from the row's left edge and has to miss the buttons; one
    // reaching that far would take the click.
    QTest::mouseClick(viewport, Qt::LeftButton, {}, QPoint(row.left() + 120, row.center().y()));
    QTRY_COMPARE(profileTitle, QStringLiteral("Cal"));
}

void FeesScreenTest::theProfileHistoryRowsOpenTheReceiptAndRemoveTheCharge() {
    test::TempFolder folder;
    AppState app(folder.path(), [] { return kNow; });
    app.loadAppData({"en"}, nullptr);
    Student s("Ann");
    s.id = "ann";
    putStudents(app, {s});
    addFees(app, "ann", {{"Lab fee", 5000}}, "", "ch-1");
    collectStudentPayment(app, "ann", 2000, PayMethod::card, "", "pay-1");
    RecordingMessenger messenger;
    QWidget window;
    auto* profile = new StudentProfile(app, messenger, "ann", &window);
    window.resize(700, 700);
    profile->resize(700, 700);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));

    // The payment with its icon and receipt, the charge with its icon and "Remove" (both made at one time).
    const auto& rows = profile->historyModel()->rows();
    QCOMPARE(rows.size(), std::size_t{2});
    // Finds the payment by its icon, since either row may come first. If neither is a payment,
    // paid becomes 1 and the next check fails.
    const int paid = rows[0].icon == Icon::Payments ? 0 : 1;
    const int charged = 1 - paid;
    QCOMPARE(rows[paid].icon, std::optional<Icon>(Icon::Payments));
    QCOMPARE(rows[paid].buttons.front().key, QStringLiteral("receipt"));
    // A payment lowers the balance and is shown with the true minus sign U+2212, not a hyphen.
    QCOMPARE(rows[paid].amount, QStringLiteral("\u2066\u2212$20.00\u2069"));
    QCOMPARE(rows[charged].icon, std::optional<Icon>(Icon::Receipt));
    QCOMPARE(rows[charged].buttons.front().key, QStringLiteral("removeCharge"));

    // Works out the position at the time of the call, from where the row lies then. front() is
    // enough because the button wanted is the first in its row.
    const auto buttonOf = [&](int row) {
        PageListView* list = profile->historyList();
        QStyleOptionViewItem option;
        option.initFrom(list->viewport());
        option.widget = list;
        option.rect = list->visualRect(profile->historyModel()->index(row));
        return qobject_cast<RowListDelegate*>(list->itemDelegate())
            ->buttonRects(option, *profile->historyModel()->rowAt(row))
            .front();
    };
    QString receiptTitle;
    whenFormOpens([&](FormDialog* receipt) {
        receiptTitle = receipt->title();
        receipt->reject();
    });
    QTest::mouseClick(profile->historyList()->viewport(), Qt::LeftButton, {}, buttonOf(paid).center());
    QTRY_COMPARE(receiptTitle, QStringLiteral("Fee receipt"));

    bool asked = false;
    whenShown<ConfirmDialog>([&asked](ConfirmDialog* question) {
        asked = true;
        question->confirmButton()->click();
    });
    QTest::mouseClick(profile->historyList()->viewport(), Qt::LeftButton, {}, buttonOf(charged).center());
    // Checked before the row count, so a charge that vanished without the question would not pass.
    QTRY_VERIFY(asked);
    QTRY_COMPARE(profile->historyModel()->rows().size(), std::size_t{1});
    // 50.00 charged, 20.00 paid, then the 50.00 taken back: the payment stays and becomes an
    // advance of 20.00.
    QCOMPARE(app.data().students.find("ann")->balance, std::int64_t{-2000});
}

TESSARO_UI_TEST(FeesScreenTest);

}  // namespace tessaro::test
