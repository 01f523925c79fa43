#include <QApplication>
#include <QTest>

#include "app/shell/ui/fonts.h"
#include "app/shell/ui/theme.h"
#include "tests/students_ui/fees_screen_test.h"
#include "tests/students_ui/students_road_test.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    tessaro::registerBundledFonts();
    tessaro::applyTheme(app, tessaro::lightTheme());
    tessaro::test::StudentsRoadTest road;
    tessaro::test::FeesScreenTest fees;
    const int failures = QTest::qExec(&road, argc, argv);
    return failures + QTest::qExec(&fees, argc, argv);
}
