/*
 * Runs three QTest classes one after another in a single QApplication, with the fonts and the
 * light theme set up first, and returns their results added together, so zero means that none
 * failed.
 */
#include <QApplication>
#include <QTest>

#include "app/shell/ui/fonts.h"
#include "app/shell/ui/theme.h"
#include "tests/students_ui/fees_screen_test.h"
#include "tests/students_ui/house_test.h"
#include "tests/students_ui/students_road_test.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    tessaro::registerBundledFonts();
    tessaro::applyTheme(app, tessaro::lightTheme());
    tessaro::test::StudentsRoadTest road;
    tessaro::test::HouseTest house;
    tessaro::test::FeesScreenTest fees;
    int failed = QTest::qExec(&road, argc, argv);
    failed += QTest::qExec(&house, argc, argv);
    failed += QTest::qExec(&fees, argc, argv);
    return failed;
}
