#pragma once

// What the survey opens besides the sections and their tabs: every `show...` entry point of the screens, and
// the questions and pickers they lead to, each over the stress school.

#include <QString>
#include <functional>
#include <vector>

#include "app/shell/ui/sections.h"
#include "tests/survey/stress_school.h"

class QWidget;

namespace tessaro {
class AppState;
namespace engine {
class ChannelMessenger;
}
}  // namespace tessaro

namespace tessaro::survey {

struct SurveyedSchool {
    AppState& app;
    engine::ChannelMessenger& messenger;
    StressActivity made;
};

struct Opening {
    QString name;   // the entry point's name; a second opening of one entry point adds what differs
    QString entry;  // the `show...` function it goes through, or empty for a question or picker
    std::function<void(QWidget* context, SurveyedSchool& school)> open;
    bool modal = true;                    // false: it shows something in the window and returns
    Section section = Section::students;  // the section open under it
};

const std::vector<Opening>& surveyOpenings();

// Entry points of the kit that every form goes through, so every opening above surveys them too.
const std::vector<QString>& entryPointsReachedThroughOthers();

}  // namespace tessaro::survey
