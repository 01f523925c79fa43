// Renders the three tabs of the School section with example data to PNG files, left to right and right to
// left, wide and narrow. Usage: school_gallery <folder>
#include <QApplication>
#include <QDir>
#include <QTabWidget>

#include "app/catalogue/ui/item_editor_form.h"
#include "app/school/ui/class_editor_form.h"
#include "app/school/ui/school_section.h"
#include "app/school/ui/teacher_editor_form.h"
#include "app/shell/ui/fonts.h"
#include "app/shell/ui/form_dialog.h"
#include "app/shell/ui/theme.h"
#include "app/state/app_state.h"
#include "app/state/items_operations.h"
#include "app/state/school_operations.h"
#include "tests/data/temp_folder.h"
#include "tests/shell/ui/gallery_kit.h"

using namespace tessaro;
using test::settle;

namespace {

// Fills a temporary school with example staff, classes and items, then photographs the section's
// tabs and three editors in both directions and two window sizes. Teachers are saved before
// classes because a class refers to its teacher by the id that saving returns. The examples are
// deliberately uneven, with missing phones, classes without a teacher and items out of stock, so
// the pictures show empty states as well as full ones.
void addExamples(AppState& app) {
    const char* names[] = {"Amina Yusuf", "Bilal Ahmed", "Chen Wei", "Dorothy Mensah", "Émile Laurent"};
    const char* titles[] = {"Mathematics", "English", "Science", "Principal", "Art"};
    std::vector<std::string> staffIds;
    for (int i = 0; i < 5; ++i) {
        StaffMember member(names[i], i * 2);
        member.title = titles[i];
        member.regNo = i % 2 == 0 ? "B.Ed." : "";
        member.phone = i < 3 ? "+92 300 123456" + std::to_string(i) : "";
        staffIds.push_back(saveTeacher(app, member).id);
    }
    const std::vector<std::string> subjects{"English",   "Mathematics", "Science", "Urdu",
                                            "Islamiyat", "Art",         "Computer"};
    for (int grade = 1; grade <= 7; ++grade) {
        ClassGroup group("Grade " + std::to_string(grade), grade);
        group.section = grade % 3 == 0 ? "B" : "A";
        group.monthlyFee = 150000 + grade * 25000;
        // There are five teachers for seven grades. The test on the grade also keeps the index
        // inside staffIds, and grades 6 and 7 stay without a teacher.
        group.teacherId = grade <= 5 ? staffIds[static_cast<std::size_t>(grade - 1)] : "";
        // Grade 1 gets the first two subjects and each later grade one more. The cap of 7 stops
        // grade 7 from reading past the end of the list.
        group.subjects.assign(subjects.begin(), subjects.begin() + std::min<long>(grade + 1, 7));
        saveClass(app, group);
    }
    struct Seed {
        const char* name;
        std::int64_t price;
        bool service;
        double stock;
        const char* category;
    };
    const Seed items[] = {{"Admission fee", 500000, true, 0, "Fees"},
                          {"Transport fee", 300000, true, 0, "Fees"},
                          {"Exercise book (200 pages)", 25000, false, 140, "Stationery"},
                          {"School tie", 45000, false, 3, "Uniform"},
                          {"Sports shirt, size M", 120000, false, 0, "Uniform"},
                          {"Geometry box", 65000, false, 22, "Stationery"},
                          {"Science workbook, Grade 5", 80000, false, 5, "Books"}};
    for (const Seed& seed : items) {
        Product product(seed.name, seed.price);
        product.isService = seed.service;
        product.trackStock = !seed.service;
        product.stock = seed.stock;
        // The cost is 60 percent of the price in whole numbers. Multiplying before dividing
        // matters, since 6 / 10 alone would be 0: a price of 25000 gives a cost of 15000.
        product.cost = seed.price * 6 / 10;
        product.category = seed.category;
        // Services have no stock and get no SKU. For goods it comes from the price, so 25000 gives
        // SKU-250, and two goods with the same price would share one.
        if (!seed.service) product.sku = "SKU-" + std::to_string(seed.price / 100);
        saveProduct(app, product);
    }
}

}  // namespace

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    registerBundledFonts();
    applyTheme(application, lightTheme());
    const QString folder = test::outputFolder(argc, argv, "school-gallery");
    test::TempFolder data;
    AppState app(data.path());
    app.loadAppData({"en"}, nullptr);
    addExamples(app);

    const char* tabNames[] = {"classes", "teachers", "items"};
    for (Qt::LayoutDirection direction : {Qt::LeftToRight, Qt::RightToLeft}) {
        // The direction is set for the whole application before the window is created, so the
        // window and the editors opened over it are laid out that way from the start.
        QApplication::setLayoutDirection(direction);
        for (QSize size : {QSize(1100, 720), QSize(420, 800)}) {
            QWidget window;
            window.resize(size);
            window.setAutoFillBackground(true);
            auto* section = new SchoolSection(app, &window);
            section->resize(size);
            window.show();
            for (int tab = 0; tab < 3; ++tab) {
                // The names in tabNames are matched to the tabs by position, so a change in the
                // order of the tabs must be made there too.
                section->tabs()->setCurrentIndex(tab);
                // The layout has to settle after the tab changes, or the picture could show it
                // half done.
                settle();
                const QString name =
                    QStringLiteral("%1-%2-%3.png")
                        .arg(QLatin1String(tabNames[tab]),
                             direction == Qt::RightToLeft ? QStringLiteral("rtl") : QStringLiteral("ltr"),
                             size.width() > 700 ? QStringLiteral("wide") : QStringLiteral("narrow"));
                window.grab().save(folder + QLatin1Char('/') + name);
            }
            const QString tag =
                QStringLiteral("-%1-%2.png")
                    .arg(direction == Qt::RightToLeft ? QStringLiteral("rtl") : QStringLiteral("ltr"),
                         size.width() > 700 ? QStringLiteral("wide") : QStringLiteral("narrow"));
            // Taking the first entry needs a list that is not empty, which addExamples ensures for
            // classes and staff.
            const ClassGroup* group = app.data().classesSorted().front();
            // The editor is created inside the callback, when the dialog that will hold it exists.
            // The tag carries direction and size, so the four rounds do not overwrite each other's
            // files.
            test::grabWithForm(window, QStringLiteral("Editor"), [&](FormDialog&) {
                return new ClassEditorForm(app, group);
            }).save(folder + QStringLiteral("/class-editor") + tag);
            const StaffMember* member = app.data().activeStaffSorted().front();
            test::grabWithForm(window, QStringLiteral("Editor"), [&](FormDialog&) {
                return new TeacherEditorForm(app, member);
            }).save(folder + QStringLiteral("/teacher-editor") + tag);
            // The search has to find the Geometry box from the examples; renaming that item there
            // would leave nothing to take the first of.
            const Product* item = app.data().searchProducts("geometry", 1).front();
            test::grabWithForm(window, QStringLiteral("Editor"), [&](FormDialog&) {
                return new ItemEditorForm(app, item, false);
            }).save(folder + QStringLiteral("/item-editor") + tag);
        }
    }
    return 0;
}
