// The survey of every screen: survey [--full] [--school <folder>] [--shots <folder>] [screen ...]
//
// Without --full each language and theme is looked at once (the form that runs in the tests); with it, every
// language, theme and size. --school surveys the large school that build/bench/generate_school wrote under
// that folder, with the stress records added to a copy. Prints each breach and saves a picture of it; fails
// on a breach that is not in the list of known ones.
#include <QApplication>
#include <cstdio>

#include "app/shell/ui/fonts.h"
#include "tests/survey/survey_run.h"

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    tessaro::registerBundledFonts();
    tessaro::survey::SurveyOptions options;
    const QStringList arguments = QApplication::arguments().mid(1);
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        const QString& argument = arguments[i];
        if (argument == QLatin1String("--full")) {
            options.full = true;
        } else if ((argument == QLatin1String("--school") || argument == QLatin1String("--shots")) &&
                   i + 1 < arguments.size()) {
            (argument == QLatin1String("--school") ? options.school : options.shots) = arguments[++i];
        } else if (argument.startsWith(QLatin1String("--"))) {
            std::fprintf(stderr,
                         "usage: survey [--full] [--school <folder>] [--shots <folder>] [screen ...]\n");
            return 2;
        } else {
            options.only << argument;
        }
    }
    const auto findings = tessaro::survey::runSurvey(application, options);
    return tessaro::survey::report(findings, options) ? 0 : 1;
}
