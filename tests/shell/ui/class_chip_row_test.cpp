// The class filter head shared by the lists by class.
#include <QAbstractButton>
#include <QApplication>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>
#include <QToolButton>

#include "app/shell/ui/chip.h"
#include "app/shell/ui/class_chip_row.h"
#include "app/shell/ui/outlined_field.h"
#include "app/shell/ui/search_field.h"
#include "tests/shell/ui/ui_test_registry.h"

namespace tessaro::test {

namespace {

QStringList textsOf(const std::vector<QAbstractButton*>& chips) {
    QStringList texts;
    for (const QAbstractButton* chip : chips) texts << chip->text();
    return texts;
}

// Gives the text of the first checked chip, or an empty string when none is checked. It stops
// there, so it does not show that no other chip is checked as well.
QString checkedText(const ClassChipRow& row) {
    for (const QAbstractButton* chip : row.chips())
        if (chip->isChecked()) return chip->text();
    return {};
}

}  // namespace

// Qt Test runs each private slot as a test, and the slot ending in _data supplies the rows for the
// test it is named after. The tests build their own row of chips and share nothing but the
// application's layout direction.
class ClassChipRowTest : public QObject {
    Q_OBJECT
  private slots:
    // A refresh with the same choices keeps the very chips; other choices remake them, and the chip of the
    // selected id is the checked one either way.
    void remakesTheChipsOnlyWhenTheChoicesChange() {
        ClassChipRow row;
        row.setChoices({{"", QStringLiteral("All classes")}, {"c1", QStringLiteral("Class 1")}}, "c1");
        // This copies the list of chip pointers, to be compared by identity after the next
        // refresh.
        const auto first = row.chips();
        QCOMPARE(textsOf(first), QStringList({QStringLiteral("All classes"), QStringLiteral("Class 1")}));
        QCOMPARE(checkedText(row), QStringLiteral("Class 1"));

        row.setChoices({{"", QStringLiteral("All classes")}, {"c1", QStringLiteral("Class 1")}}, "");
        // The comparison is between pointers: equal texts on newly made chips would fail here.
        // Only the check mark may move.
        QCOMPARE(row.chips(), first);
        QCOMPARE(checkedText(row), QStringLiteral("All classes"));

        // The ids are the same as before, but a changed text is enough to count as other choices.
        // The pointers in first are not used from here on, as those chips have been replaced.
        row.setChoices({{"", QStringLiteral("All classes")}, {"c1", QStringLiteral("Class 1 · 3")}}, "c1");
        QCOMPARE(textsOf(row.chips()),
                 QStringList({QStringLiteral("All classes"), QStringLiteral("Class 1 · 3")}));
        QCOMPARE(checkedText(row), QStringLiteral("Class 1 · 3"));
    }

    void aClickSaysWhichChoiceAndTheChipsStayExclusive() {
        ClassChipRow row;
        row.setChoices({{"c1", QStringLiteral("Class 1")}, {"c2", QStringLiteral("Class 2")}}, "c1");
        // The spy is attached after the choices are set, so it counts only what the click sends.
        QSignalSpy chosen(&row, &ClassChipRow::chosen);
        row.chips().at(1)->click();
        QCOMPARE(chosen.size(), 1);
        // The signal carries the id of the choice and not the text on the chip.
        QCOMPARE(chosen.at(0).at(0).value<std::string>(), std::string("c2"));
        QCOMPARE(checkedText(row), QStringLiteral("Class 2"));
    }

    // A control kept after the chips is not one of the choices and outlives every remaking of them.
    void aControlAfterTheChipsStaysLastAndApart() {
        ClassChipRow row;
        // Made without a parent; the check on parentWidget below shows that the row has placed it
        // inside a widget, which then owns it.
        auto* left = new Chip(QStringLiteral("Left school"));
        row.addAfterChips(left);
        row.setChoices({{"c1", QStringLiteral("Class 1")}}, "c1");
        // The second call has other choices, so the chips are remade while the control is already
        // in place.
        row.setChoices({{"c1", QStringLiteral("Class 1")}, {"c2", QStringLiteral("Class 2")}}, "c1");
        // The control is not counted among the chips, although it is a Chip itself.
        QCOMPARE(row.chips().size(), std::size_t{2});
        QVERIFY(left->parentWidget() != nullptr);
        left->click();
        QVERIFY(left->isChecked());
        QCOMPARE(checkedText(row), QStringLiteral("Class 1"));  // not exclusive with the class chips
        // The order is compared by horizontal position alone, which works only while everything
        // stands on one line, hence the generous width. Positions are read once the window is
        // exposed and the layout has run.
        row.resize(800, 200);
        row.show();
        QVERIFY(QTest::qWaitForWindowExposed(&row));
        for (const QAbstractButton* chip : row.chips())
            QVERIFY(chip->geometry().right() < left->geometry().left());
    }

    void theSearchStandsAboveTheChipsWithItsButtonsBeside() {
        ClassChipRow row;
        OutlinedField* search = row.addSearch(QStringLiteral("Search students"));
        // A second call makes no new field but returns the one already there.
        QCOMPARE(row.addSearch(QStringLiteral("again")), search);
        QCOMPARE(row.searchField(), search);
        auto* add = new QPushButton(QStringLiteral("Add"));
        row.addBesideSearch(add);
        row.setChoices({{"c1", QStringLiteral("Class 1")}}, "c1");
        row.resize(600, 200);
        row.show();
        QVERIFY(QTest::qWaitForWindowExposed(&row));
        const QAbstractButton* chip = row.chips().front();
        // A chip's geometry is relative to its own parent, so its top is mapped to the row before
        // it is compared with the search field.
        QVERIFY(search->geometry().bottom() < chip->mapTo(&row, QPoint(0, 0)).y());
        QVERIFY(search->geometry().right() < add->geometry().left());
    }

    // The search sign stands at the field's start, left or right by the direction, and only search fields
    // have it; making the field a search again puts no second sign.
    void theSearchSignStandsAtTheFieldsStart_data() {
        QTest::addColumn<Qt::LayoutDirection>("direction");
        QTest::newRow("left to right") << Qt::LeftToRight;
        QTest::newRow("right to left") << Qt::RightToLeft;
    }
    void theSearchSignStandsAtTheFieldsStart() {
        QFETCH(Qt::LayoutDirection, direction);
        // The direction is set before the widgets are made and applies to the whole application,
        // which is why the last line of the test sets it back.
        QApplication::setLayoutDirection(direction);
        QWidget window;
        // An ordinary field for contrast: it must show no sign at all.
        auto* plain = new OutlinedField(QStringLiteral("Name"), &window);
        ClassChipRow row(8, &window);
        OutlinedField* search = row.addSearch(QStringLiteral("Search students"));
        window.resize(400, 200);
        // The window has no layout, so both widgets are placed by hand, one below the other.
        plain->setGeometry(0, 0, 400, 56);
        row.setGeometry(0, 60, 400, 120);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        // The signs drawn in a field: where each stands, from the field's start edge.
        const auto signStarts = [direction](QLineEdit* edit) {
            QList<int> starts;
            // The signs are looked up as tool buttons inside the line edit, which is how Qt shows
            // a line edit's actions; hidden buttons are not counted.
            for (const QToolButton* sign : edit->findChildren<QToolButton*>()) {
                if (!sign->isVisible()) continue;
                const QRect at = sign->geometry();
                // Measures from the right edge when the direction is right to left. QRect::right()
                // is the last column inside, hence the - 1: in an edit 400 wide, a sign whose
                // right is 389 stands 400 - 1 - 389 = 10 from the start, the same as a left of 10
                // in the other direction.
                starts << (direction == Qt::LeftToRight ? at.left() : edit->width() - 1 - at.right());
            }
            return starts;
        };
        QVERIFY(signStarts(plain->lineEdit()).isEmpty());
        const QList<int> starts = signStarts(search->lineEdit());
        QCOMPARE(starts.size(), 1);
        // Standing at the start is taken to mean within the first quarter of the field.
        QVERIFY2(starts.front() < search->lineEdit()->width() / 4,
                 qPrintable(QString::number(starts.front())));
        // The field is a search field already, so the list must keep both its single entry and its
        // position.
        makeSearchField(search->lineEdit());
        QCOMPARE(signStarts(search->lineEdit()), starts);
        QVERIFY(isInSearchField(search->lineEdit(), &window));
        QApplication::setLayoutDirection(Qt::LeftToRight);
    }
};

TESSARO_UI_TEST(ClassChipRowTest);

}  // namespace tessaro::test

#include "class_chip_row_test.moc"
