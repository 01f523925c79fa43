#pragma once

#include <QSize>
#include <QString>
#include <QStringList>
#include <vector>

#include "tests/survey/known_breaches.h"
#include "tests/survey/survey_rules.h"

class QApplication;
class QWidget;

namespace tessaro::survey {

struct SurveyOptions {
    bool full = false;  // every language, theme and size; otherwise each language and theme once
    QString school;     // a school folder's parent to survey (build/bench/generate_school's); else none
    QString shots;      // where the pictures of breaches go; none when empty
    QStringList only;   // names of screens to survey; every screen when empty
};

struct Finding {
    QString screen;
    QString look;
    Breach breach;
    QString knownAs;  // the issue that mends it, when it is a known breach
};

// Opens every section, tab, form, dialog, question, picker and document preview over the stress school in
// each look, and gives what breaks the rules.
std::vector<Finding> runSurvey(QApplication& application, const SurveyOptions& options);

// The issue that mends a breach of `screen`, when the breach is one of `known`; empty otherwise.
QString knownIssueOf(const QString& screen, const Breach& breach,
                     const std::vector<KnownBreach>& known = knownBreaches());

// Prints every finding and the known breaches that no longer happen; true when nothing unknown was found.
bool report(const std::vector<Finding>& findings, const SurveyOptions& options);

// Draws `top` (with the modal window over it, if any) and outlines `at` (in `checked`'s coordinates).
bool savePicture(QWidget& top, QWidget* checked, const QRect& at, const QString& path);

}  // namespace tessaro::survey
