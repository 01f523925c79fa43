#pragma once

#include <QApplication>
#include <QPushButton>
#include <QTimer>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/school/ui/school_section.h"
#include "app/shell/ui/fonts.h"
#include "app/shell/ui/snack_bar.h"
#include "app/shell/ui/theme.h"
#include "app/state/app_state.h"
#include "app/state/store_access.h"
#include "tests/data/temp_folder.h"
#include "tests/shell/ui/ui_test_registry.h"
#include "tests/shell/ui/ui_test_support.h"

namespace tessaro::test {

// The clock of the Attendance and Exams tests: a Friday in term.
inline constexpr LocalTime kTermDay{2025, 3, 14, 9, 30, 0, 0};

// The application's fonts and light theme, as the screens are shown; each suite calls it first.
inline void useAppTheme() {
    registerBundledFonts();
    applyTheme(*qApp, lightTheme());
}

// The School section in a shown window over an app state on an empty temporary data folder.
struct SchoolWindow {
    explicit SchoolWindow(int width = 1100, int height = 760)
        : app(folder.path(), [] { return LocalTime{2024, 5, 3, 9, 30, 0, 0}; }) {
        app.loadAppData({"en"}, nullptr);
        window.resize(width, height);
        section = new SchoolSection(app, &window);
        section->resize(width, height);
        window.show();
    }

    test::TempFolder folder;
    AppState app;
    QWidget window;
    SchoolSection* section = nullptr;
};

// Puts class "Grade 5" (id c1) with the given subjects and `students` students ("Student 1"..., ids s1...,
// rolls 1...) into the app state, through a commit as a screen's change would.
inline void addClassWithStudents(AppState& app, int students, std::vector<std::string> subjects = {}) {
    ClassGroup group("Grade 5", 1);
    group.id = "c1";
    group.subjects = std::move(subjects);
    mutableData(app).classes.put("c1", group);
    for (int i = 1; i <= students; ++i) {
        Student s("Student " + std::to_string(i));
        s.id = "s" + std::to_string(i);
        s.classId = "c1";
        s.roll = std::to_string(i);
        mutableData(app).students.put(s.id, s);
    }
    serviceOf(app).touch(DocRef::of(DocRef::Kind::classes));
    serviceOf(app).touch(DocRef::of(DocRef::Kind::students));
    app.commit();
}

}  // namespace tessaro::test
