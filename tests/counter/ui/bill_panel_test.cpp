/*
 * Works the till's bill panel as a cashier would, and checks both what it shows and what the open
 * bill holds afterwards. Each test builds its own `Till`, puts a pen on the bill, presses widgets
 * found by their object names and then reads the panel, `app->openBill()` or `app->data()`. A
 * dialog holds up the call that opens it, so the handler that types and presses inside it is
 * always set up before that call. The two helpers at the top wrap this for the line editor and the
 * discount dialog, and turn a refusal into a returned message.
 */
#include <QAction>
#include <QLabel>
#include <QMenu>
#include <QTest>
#include <QToolButton>
#include <cstdlib>
#include <limits>

#include "app/counter/ui/bill_line_tile.h"
#include "app/school/teacher_palette.h"
#include "app/shell/ui/confirm_dialog.h"
#include "app/shell/ui/outlined_field.h"
#include "app/shell/ui/status_pill.h"
#include "app/state/store_access.h"
#include "tests/counter/ui/counter_suites.h"
#include "tests/counter/ui/till_fixture.h"

namespace tessaro::test {

namespace {

// Opens the line editor of the first line, types the texts and presses "Save"; gives back the message shown
// when the editor stayed open (then closes it), or nothing when it closed.
std::optional<QString> saveLine(Till& till, const QString& qty, const QString& price) {
    std::optional<QString> refused;
    // The handler must be in place before `editLine`, which comes back only when the form has
    // closed; by then `refused` has been filled through the reference.
    whenFormOpens(QStringLiteral("Pen"), [&](FormDialog* form) {
        form->findChild<OutlinedField*>(QStringLiteral("lineQty"))->setText(qty);
        form->findChild<OutlinedField*>(QStringLiteral("linePrice"))->setText(price);
        form->findChild<QPushButton*>(QStringLiteral("saveLine"))->click();
        // A form still visible after "Save" has refused the input. It is closed here because
        // nothing else would close it, and `editLine` would go on waiting.
        if (form->isVisible()) {
            refused = snackText();
            form->close();
        }
    });
    till.panel().editLine(0);
    return refused;
}

// Opens "Discount on bill", chooses the mode, types `text` and presses "Apply"; as saveLine.
std::optional<QString> applyBillDiscount(Till& till, bool percent, const QString& text) {
    std::optional<QString> refused;
    whenFormOpens(QStringLiteral("Discount on bill"), [&](FormDialog* form) {
        // The mode comes before the text, since it decides whether the same digits are a
        // percentage or an amount of money.
        form->findChild<QPushButton*>(percent ? QStringLiteral("modePercent") : QStringLiteral("modeAmount"))
            ->click();
        form->findChild<OutlinedField*>(QStringLiteral("discountField"))->setText(text);
        form->findChild<QPushButton*>(QStringLiteral("applyDiscount"))->click();
        if (form->isVisible()) {
            refused = snackText();
            form->close();
        }
    });
    till.panel().menuAction(BillPanel::MenuEntry::discount)->trigger();
    return refused;
}

}  // namespace

// Qt Test runs each private slot as a test, and one that has a `_data` slot once for each row of
// it. The layout direction belongs to the application and outlives a till, so the tests that
// change it put back left to right at their end.
class BillPanelTest : public QObject {
    Q_OBJECT

  private slots:
    void payShowsItsIconAtItsTextsStartEdge_data() {
        QTest::addColumn<int>("direction");
        QTest::newRow("left to right") << int(Qt::LeftToRight);
        QTest::newRow("right to left") << int(Qt::RightToLeft);
    }
    // The icon stands 4 before the text in reading order, and the pair in the middle of the button, in either
    // direction (the style put a large text's icon far from it in right-to-left lines).
    void payShowsItsIconAtItsTextsStartEdge() {
        QFETCH(int, direction);
        // Set before the till is built, so that its widgets are laid out in this direction from
        // the start.
        QApplication::setLayoutDirection(static_cast<Qt::LayoutDirection>(direction));
        Till till;
        addToBill(*till.app, till.pen());
        // Icon and text have their final places only after the layouts have run.
        settle();
        QPushButton* pay = till.panel().payButton();
        auto* icon = pay->findChild<QLabel*>(QStringLiteral("payIcon"));
        auto* text = pay->findChild<QLabel*>(QStringLiteral("payText"));
        QVERIFY(icon != nullptr && text != nullptr);
        QCOMPARE(text->text(), QStringLiteral("Pay"));
        QCOMPARE(pay->accessibleName(), QStringLiteral("Pay"));
        const QRect i = icon->geometry();
        const QRect t = text->geometry();
        // One pixel of difference is allowed, as centres of an odd and an even height cannot meet
        // exactly.
        QCOMPARE(std::abs(i.center().y() - t.center().y()) <= 1, true);
        if (direction == Qt::LeftToRight) {
            // `QRect::right()` is the last pixel inside, hence the extra 1: an icon from 10 to 29
            // and a text starting at 34 leave 34 - 29 - 1 = 4 between them.
            QCOMPARE(t.left() - i.right() - 1, 4);
        } else {
            QCOMPARE(i.left() - t.right() - 1, 4);
        }
        const QRect pair = i.united(t);
        // Compares the free space on both sides. In a button 101 wide, a pair from 30 to 70 has 30
        // on the left and 100 - 70 = 30 on the right; an odd rest may put it one pixel off.
        QVERIFY(std::abs(pair.left() - (pay->width() - 1 - pair.right())) <= 1);
        QApplication::setLayoutDirection(Qt::LeftToRight);
    }

    void anEmptyBillCannotBePaidHeldDiscountedOrCleared() {
        Till till;
        BillPanel& panel = till.panel();
        QVERIFY(!panel.payButton()->isEnabled());
        // This button follows the held bills, not the open one, so the scan below is no reason for
        // it to become enabled.
        QVERIFY(!panel.heldButton()->isEnabled());
        for (auto entry :
             {BillPanel::MenuEntry::discount, BillPanel::MenuEntry::hold, BillPanel::MenuEntry::clear})
            QVERIFY(!panel.menuAction(entry)->isEnabled());
        till.scan(QStringLiteral("4006381333931"));
        QVERIFY(panel.payButton()->isEnabled());
        for (auto entry :
             {BillPanel::MenuEntry::discount, BillPanel::MenuEntry::hold, BillPanel::MenuEntry::clear})
            QVERIFY(panel.menuAction(entry)->isEnabled());
    }

    // A quantity that would read as 0 or is past the limit, or a price that cannot be, is refused with a
    // message; the line is never removed by a typo.
    void theLineEditorRefusesWhatCannotBeSaved_data() {
        QTest::addColumn<QString>("qty");
        QTest::addColumn<QString>("price");
        QTest::newRow("zero") << "0"
                              << "12.34";
        // More than 0 as typed, but it would be kept as 0, so a check of the typed number alone
        // would let it through.
        QTest::newRow("rounds to zero") << "0.0004"
                                        << "12.34";
        // One above the largest quantity, 1000000, which the next test saves.
        QTest::newRow("past a million") << "1000001"
                                        << "12.34";
        QTest::newRow("not a number") << "two"
                                      << "12.34";
        // An empty price is not taken as 0, although a typed 0 is a price that can be saved.
        QTest::newRow("no price") << "1"
                                  << "";
        QTest::newRow("negative price") << "1"
                                        << "-1";
    }
    void theLineEditorRefusesWhatCannotBeSaved() {
        QFETCH(QString, qty);
        QFETCH(QString, price);
        Till till;
        till.scan(QStringLiteral("4006381333931"));
        // A copy, not a reference: it has to keep the lines as they were before the editor was
        // used.
        const Bill before = till.app->openBill();
        QCOMPARE(saveLine(till, qty, price),
                 std::optional<QString>(QStringLiteral("Check the quantity and price.")));
        QCOMPARE(till.app->openBill().lines, before.lines);
    }

    void theLineEditorSavesAndRemoves() {
        Till till;
        till.scan(QStringLiteral("4006381333931"));
        // Both values sit on the edge of what is allowed, the largest quantity and the lowest
        // price, and the editor closes without a message.
        QCOMPARE(saveLine(till, QStringLiteral("1000000"), QStringLiteral("0")), std::nullopt);
        QCOMPARE(till.app->openBill().lines.at(0).qty, 1000000.0);
        QCOMPARE(till.app->openBill().lines.at(0).unitPrice, std::int64_t{0});
        // Removing a line is a button of its own in the editor; a quantity of 0 does not do it, as
        // the rows above show.
        whenFormOpens(QStringLiteral("Pen"), [](FormDialog* form) {
            form->findChild<QPushButton*>(QStringLiteral("removeLine"))->click();
        });
        till.panel().editLine(0);
        QVERIFY(till.app->openBill().lines.empty());
    }

    void theDiscountDialogTakesOnlyWhatItCanApply_data() {
        QTest::addColumn<bool>("percent");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("refusal");  // empty when applied
        // This column and the next are read only for rows that are applied; in refused rows their
        // zeros just fill the place.
        QTest::addColumn<double>("percentSet");
        QTest::addColumn<qint64>("amountSet");
        const QString range = QStringLiteral("Enter a percentage from 0 to 100.");
        QTest::newRow("over 100") << true << "100.5" << range << 0.0 << qint64(0);
        QTest::newRow("below 0") << true << "-1" << range << 0.0 << qint64(0);
        QTest::newRow("not a number") << true << "nan" << range << 0.0 << qint64(0);
        QTest::newRow("infinite") << true << "inf" << range << 0.0 << qint64(0);
        QTest::newRow("words") << true << "ten" << range << 0.0 << qint64(0);
        QTest::newRow("negative amount") << false << "-1"
                                         << "Enter an amount." << 0.0 << qint64(0);
        QTest::newRow("empty amount") << false << ""
                                      << "Enter an amount." << 0.0 << qint64(0);
        QTest::newRow("12.5 percent") << true << "12.5"
                                      << "" << 12.5 << qint64(0);
        QTest::newRow("100 percent") << true << "100"
                                     << "" << 100.0 << qint64(0);
        // Typing 0 is the way to take a discount off: it is accepted and replaces the one already
        // set with none.
        QTest::newRow("0 percent is none") << true << "0"
                                           << "" << 0.0 << qint64(0);
        // Money is held in cents, so "2.50" becomes 250.
        QTest::newRow("an amount") << false << "2.50"
                                   << "" << 0.0 << qint64(250);
        QTest::newRow("0 amount is none") << false << "0"
                                          << "" << 0.0 << qint64(0);
    }
    void theDiscountDialogTakesOnlyWhatItCanApply() {
        QFETCH(bool, percent);
        QFETCH(QString, text);
        QFETCH(QString, refusal);
        QFETCH(double, percentSet);
        QFETCH(qint64, amountSet);
        Till till;
        till.scan(QStringLiteral("4006381333931"));
        // A discount of 5 percent is there beforehand. Without it, a refusal that wrongly cleared
        // the discount, or a 0 that changed nothing, would look the same as the right result.
        setBillDiscount(*till.app, Discount{5, 0});
        const auto refused = applyBillDiscount(till, percent, text);
        if (refusal.isEmpty()) {
            QCOMPARE(refused, std::nullopt);
            // Both parts are compared, so an amount must also clear the old percentage: "2.50"
            // gives {0, 250} and not {5, 250}.
            QCOMPARE(till.app->openBill().discount, (Discount{percentSet, amountSet}));
        } else {
            QCOMPARE(refused, std::optional<QString>(refusal));
            QCOMPARE(till.app->openBill().discount, (Discount{5, 0}));
        }
    }

    void aWholeBillDiscountBringsTheTotalToZero() {
        Till till;
        till.scan(QStringLiteral("4006381333931"));
        QCOMPARE(applyBillDiscount(till, true, QStringLiteral("100")), std::nullopt);
        // The marks around the amount are the Unicode left-to-right isolate and its end, which
        // keep the dollar sign before the digits in right-to-left text too.
        QCOMPARE(till.panel().totalText(), QStringLiteral("\u2066$0.00\u2069"));
    }

    // A total past 64 bits is refused on the panel, where the cashier sees it, and the bill cannot be paid.
    void aTotalThatCannotBeHeldIsShownAndCannotBePaid() {
        Till till;
        till.scan(QStringLiteral("4006381333931"));
        mutableOpenBill(*till.app).lines.push_back(mutableOpenBill(*till.app).lines.front());
        // One such price still fits into 64 bits, two do not: 2 x 9223372036854775807 is past the
        // limit, so it is the sum that fails and not a single line.
        setLinePrice(*till.app, 0, std::numeric_limits<std::int64_t>::max());
        setLinePrice(*till.app, 1, std::numeric_limits<std::int64_t>::max());
        QCOMPARE(till.panel().refusal(), QStringLiteral("This amount is too large."));
        QCOMPARE(till.panel().totalText(), QStringLiteral("–"));
        QVERIFY(!till.panel().payButton()->isEnabled());
        // With the second line at 0 only the largest 64-bit price is left. That can be held, so
        // the message goes away and the bill can be paid again.
        setLineQty(*till.app, 1, 0);
        QCOMPARE(till.panel().refusal(), QString());
        QVERIFY(till.panel().payButton()->isEnabled());
    }

    // Holding, resuming and deleting write held.json; when that fails the cashier is told, and the change
    // stays in memory, owed to the next write.
    void aHeldBillsWriteThatFailsIsShown_data() {
        QTest::addColumn<QString>("action");
        QTest::newRow("hold") << "hold";
        QTest::newRow("resume") << "resume";
        QTest::newRow("delete") << "delete";
    }
    void aHeldBillsWriteThatFailsIsShown() {
        QFETCH(QString, action);
        Till till;
        till.scan(QStringLiteral("4006381333931"));
        // Resuming and deleting need a bill that is already held, and it must be held before the
        // file is blocked so that this first write succeeds.
        if (action != QStringLiteral("hold")) QVERIFY(holdBill(*till.app));
        till.block("held.json");
        QString shown;
        if (action == QStringLiteral("hold")) {
            till.scan(QStringLiteral("4006381333931"));
            till.panel().menuAction(BillPanel::MenuEntry::hold)->trigger();
            shown = snackText();
        } else {
            whenFormOpens(QStringLiteral("Held bills"), [&](FormDialog* form) {
                // The question opens from within the click on "Delete", so its handler has to wait
                // before that click is made.
                if (action == QStringLiteral("delete"))
                    whenShown<ConfirmDialog>([](ConfirmDialog* ask) { ask->confirmButton()->click(); });
                form->findChild<QAbstractButton*>(action == QStringLiteral("resume")
                                                      ? QStringLiteral("resumeHeld")
                                                      : QStringLiteral("deleteHeld"))
                    ->click();
                settle();
                // A form that stays open must say that nothing is held any more, and its message
                // is read while it is there. If it closed by itself, `shown` is still empty and
                // the message is read from the till after the click returns.
                if (form->isVisible()) {
                    shown = snackText();
                    QVERIFY(form->findChild<QLabel*>(QStringLiteral("noHeldBills")) != nullptr);
                    form->close();
                }
            });
            till.panel().heldButton()->click();
            if (shown.isEmpty()) shown = snackText();
        }
        QVERIFY2(shown.contains(QStringLiteral("Saving will be tried again")), qPrintable(shown));
        QVERIFY(till.app->hasOwedWrites());
        // The change holds in memory despite the failed write: holding leaves one held bill,
        // resuming and deleting leave none.
        const std::size_t held = action == QStringLiteral("hold") ? 1 : 0;
        QCOMPARE(till.app->data().heldBills.size(), held);
        // Only resuming brings the line back to the open bill; holding has moved it away and
        // deleting has dropped it.
        QCOMPARE(till.app->openBill().lines.size(),
                 std::size_t{action == QStringLiteral("resume") ? 1u : 0u});
    }

    // A held bill is a customer's basket: "Delete" asks first, and only "Delete" in the question removes it.
    void deletingAHeldBillAsksFirst_data() {
        QTest::addColumn<bool>("confirmed");
        QTest::newRow("cancelled") << false;
        QTest::newRow("confirmed") << true;
    }
    void deletingAHeldBillAsksFirst() {
        QFETCH(bool, confirmed);
        Till till;
        till.scan(QStringLiteral("4006381333931"));
        QVERIFY(holdBill(*till.app));
        QString asked;
        whenFormOpens(QStringLiteral("Held bills"), [&](FormDialog* form) {
            // Set up inside the form's handler and before "Delete" is pressed, as the question
            // appears on top of the form while that click is still running.
            whenShown<ConfirmDialog>([&](ConfirmDialog* ask) {
                asked = ask->windowTitle();
                (confirmed ? ask->confirmButton() : ask->cancelButton())->click();
            });
            form->findChild<QAbstractButton*>(QStringLiteral("deleteHeld"))->click();
            settle();
            // The label for an empty list must be there exactly when the deletion was confirmed;
            // after "Cancel" the bill is still listed.
            QCOMPARE(form->findChild<QLabel*>(QStringLiteral("noHeldBills")) != nullptr, confirmed);
            form->close();
        });
        till.panel().heldButton()->click();
        // `asked` is filled only by the question's handler, so it stays empty, and this fails, if
        // the bill was deleted without asking.
        QCOMPARE(asked, QStringLiteral("Delete this held bill?"));
        QCOMPARE(till.app->data().heldBills.size(), std::size_t{confirmed ? 0u : 1u});
    }

    // The held bills' button: its icon greys out while there is nothing held, and its count is a round
    // badge on its top corner at the end edge, in both directions.
    void theHeldBillsButtonShowsItsStateAndCount_data() {
        QTest::addColumn<Qt::LayoutDirection>("direction");
        QTest::newRow("left to right") << Qt::LeftToRight;
        QTest::newRow("right to left") << Qt::RightToLeft;
    }
    void theHeldBillsButtonShowsItsStateAndCount() {
        QFETCH(Qt::LayoutDirection, direction);
        QApplication::setLayoutDirection(direction);
        // Made before the till and therefore destroyed after it, so the theme is in place for as
        // long as the widgets exist.
        const ThemeForTheTest theme;
        Till till;
        QToolButton* held = till.panel().heldButton();
        // Drawn over white: the button itself is see-through.
        const auto picture = [held] {
            QImage image(held->size(), QImage::Format_RGB32);
            image.fill(Qt::white);
            held->render(&image);
            return image;
        };
        // Taken while nothing is held; the second picture follows once a bill is held and the
        // button has been redrawn.
        const QImage off = picture();
        till.scan(QStringLiteral("4006381333931"));
        QVERIFY(holdBill(*till.app));
        settle();
        const QImage on = picture();
        QVERIFY2(off != on, "the disabled button looks the same as the enabled one");
        // The glyph's darkest ink: lighter when disabled.
        const auto darkest = [](const QImage& image) {
            int least = 255;
            // Reads only the middle third each way, which keeps the badge in the corner out of the
            // measure. An image 48 high is read from row 16 to row 31.
            for (int y = image.height() / 3; y < image.height() * 2 / 3; ++y) {
                for (int x = image.width() / 3; x < image.width() * 2 / 3; ++x)
                    least = std::min(least, qGray(image.pixel(x, y)));
            }
            return least;
        };
        // Asks for more than 40 of the 255 grey levels, so that small differences in drawing do
        // not pass for a greyed-out icon.
        QVERIFY2(darkest(off) > darkest(on) + 40,
                 qPrintable(QStringLiteral("%1 / %2").arg(darkest(off)).arg(darkest(on))));
        auto* badge = held->findChild<QLabel*>(QStringLiteral("heldBadge"));
        QVERIFY(badge != nullptr && badge->isVisible());
        QCOMPARE(badge->text(), QStringLiteral("1"));
        // As wide as it is high, which a round badge needs.
        QCOMPARE(badge->width(), badge->height());
        QCOMPARE(badge->y(), 0);
        if (direction == Qt::LeftToRight) {
            // The last pixel column of the button is `width() - 1`, and the badge must reach it;
            // read right to left, the end edge is column 0 instead.
            QCOMPARE(badge->geometry().right(), held->width() - 1);
        } else {
            QCOMPARE(badge->x(), 0);
        }
        QApplication::setLayoutDirection(Qt::LeftToRight);
    }

    // The "More" menu's entries are 48 high, as the till's other targets.
    void theMoreMenusEntriesAreTouchHigh() {
        const ThemeForTheTest theme;
        Till till;
        till.scan(QStringLiteral("4006381333931"));
        QAction* hold = till.panel().menuAction(BillPanel::MenuEntry::hold);
        // The panel hands out only the action, so the menu is reached as the action's parent; the
        // cast gives null if that is something else.
        auto* menu = qobject_cast<QMenu*>(hold->parent());
        QVERIFY(menu != nullptr);
        // The menu has not been opened, so its style must be applied by hand before the heights of
        // its entries mean anything.
        menu->ensurePolished();
        for (QAction* entry : menu->actions()) {
            QVERIFY2(menu->actionGeometry(entry).height() >= 48, qPrintable(entry->text()));
        }
    }

    void theStepperRemovesALineBelowOneThousandth() {
        Till till;
        till.scan(QStringLiteral("4006381333931"));
        setLineQty(*till.app, 0, 1.5);
        // The stepper goes by 1 and keeps the fraction: 1.5 becomes 0.5 and then 1.5 again. The
        // tile is fetched anew for each press, so no pointer is kept over a change of the bill.
        till.panel().lineTiles().at(0)->stepper()->lessButton()->click();
        settle();
        QCOMPARE(till.app->openBill().lines.at(0).qty, 0.5);
        till.panel().lineTiles().at(0)->stepper()->moreButton()->click();
        settle();
        QCOMPARE(till.app->openBill().lines.at(0).qty, 1.5);
        setLineQty(*till.app, 0, 0.5);
        // From 0.5 one step less would be -0.5, so the line goes away instead of keeping a
        // quantity below 0.
        till.panel().lineTiles().at(0)->stepper()->lessButton()->click();
        settle();
        QVERIFY(till.app->openBill().lines.empty());
        QVERIFY(till.panel().lineTiles().isEmpty());
    }

    void clearingTheBillTakesItsStudentAndDiscount() {
        Till till;
        till.scan(QStringLiteral("4006381333931"));
        setBillStudent(*till.app, till.student());
        setBillDiscount(*till.app, Discount{0, 100});
        QCOMPARE(till.panel().studentChip()->text(), QStringLiteral("Amina Haddad"));
        // Started before the menu entry is triggered, because that call waits for the answer. The
        // timer fires while the question is open and finds it as the active modal window.
        QTimer::singleShot(20, [] {
            auto* ask = qobject_cast<ConfirmDialog*>(QApplication::activeModalWidget());
            QVERIFY(ask != nullptr);
            ask->confirmButton()->click();
        });
        till.panel().menuAction(BillPanel::MenuEntry::clear)->trigger();
        QVERIFY(till.app->openBill().lines.empty());
        // Student and discount belong to the bill, so they must not pass on to the next customer.
        QVERIFY(!till.app->openBill().customer);
        QVERIFY(till.app->openBill().discount.isNone());
        QCOMPARE(till.panel().studentChip()->text(), QStringLiteral("Add student"));
    }

    void aSellerWhoLeftShowsInTheColourOfNoOne() {
        Till till;
        StaffMember rosa("Rosa Diaz", 2);
        mutableData(*till.app).staff.put(rosa.id, rosa);
        till.scan(QStringLiteral("4006381333931"));
        // The seller has to be in the staff list at this point to be found; only afterwards is the
        // record erased.
        setLineSeller(*till.app, 0, mutableData(*till.app).staff.find(rosa.id));
        mutableData(*till.app).staff.erase(rosa.id);
        // Erasing directly in the data tells nobody, so the panel is informed here and the tile is
        // looked up only after that.
        till.app->notify(Change::staff);
        auto* pill = till.panel().lineTiles().at(0)->findChild<StatusPill*>(QStringLiteral("seller"));
        QVERIFY(pill != nullptr);
        // The name still shows although the staff record is gone; only the colour falls back to
        // the one for no teacher.
        QCOMPARE(pill->text(), QStringLiteral("Rosa Diaz"));
        QCOMPARE(pill->color(), QColor::fromRgb(TeacherPalette::colors[TeacherPalette::kNoTeacherIndex]));
    }
};

namespace {
// The class has `Q_OBJECT` inside a .cpp file, so the code moc makes for it comes in through the
// include at the end; without that it would not link.
TESSARO_UI_TEST(BillPanelTest);
}

}  // namespace tessaro::test

#include "bill_panel_test.moc"
