// The catalogue's dialogs with a 120-letter item, category and supplier: they stay inside the window, in
// Arabic, wide and narrow.
#include <QApplication>
#include <QTest>
#include <functional>

#include "app/catalogue/ui/count_stock_form.h"
#include "app/catalogue/ui/item_editor_form.h"
#include "app/catalogue/ui/receive_stock_form.h"
#include "app/catalogue/ui/supplier_forms.h"
#include "app/shell/translate.h"
#include "app/shell/ui/interface_language.h"
#include "app/state/catalogue_operations.h"
#include "app/state/items_operations.h"
#include "tests/data/temp_folder.h"
#include "tests/shell/ui/long_named_school.h"
#include "tests/shell/ui/ui_test_registry.h"
#include "tests/shell/ui/ui_test_support.h"

namespace tessaro::test {

namespace {

// Each entry pairs a row name with the call that opens that dialog over the given window; a dialog
// added here is surveyed with the rest. The list is static, so the reference returned stays valid
// and both functions of the test class work on the same entries.
const std::vector<LongNamesDialog>& dialogs() {
    static const std::vector<LongNamesDialog> all{
        {"item editor", [](QWidget* w, LongNamedSchool& s) { showItemEditor(w, s.app, &s.item(), false); }},
        {"count stock", [](QWidget* w, LongNamedSchool& s) { showCountStock(w, s.app, s.item()); }},
        {"receive stock", [](QWidget* w, LongNamedSchool& s) { showReceiveStock(w, s.app); }},
        {"supplier editor",
         [](QWidget* w, LongNamedSchool& s) { showSupplierEditor(w, s.app, &s.supplier()); }},
        {"pay supplier", [](QWidget* w, LongNamedSchool& s) { showPaySupplier(w, s.app, s.supplier()); }},
    };
    return all;
}

}  // namespace

class CatalogueLongNamesTest : public QObject {
    Q_OBJECT
  private slots:
    // Qt Test pairs this function with the test by its name plus "_data" and calls it first, then
    // runs the test once for each row it added. Both must be given the same list.
    void catalogueDialogsStayInsideTheWindow_data() { addDialogSurveyRows(dialogs()); }
    void catalogueDialogsStayInsideTheWindow() { checkSurveyedDialog<LongNamedSchool>(dialogs()); }
};

TESSARO_UI_TEST(CatalogueLongNamesTest);

}  // namespace tessaro::test

#include "long_names_test.moc"
