#pragma once

#include <functional>
#include <map>

class QWidget;

namespace tessaro {

class AppState;

// The nine sections of the home shell, in the order the navigation lists them.
enum class Section { students, fees, attendance, exams, counter, sales, school, reports, settings };

// Makes a section's screen over the app state. The home shell is given one per built section by the
// application's entry; a section without one shows an empty page with its title.
using SectionFactory = std::function<QWidget*(AppState& app, QWidget* parent)>;
using SectionFactories = std::map<Section, SectionFactory>;

}  // namespace tessaro
