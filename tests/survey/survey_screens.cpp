/*
 * Supplies the dialogs and other entry points the survey opens, each paired with a call that fills
 * it from the stress school. The lookups before the table pick records that strain a layout, such
 * as the longest names, or find the ones `StressActivity` holds by id. The table is built once,
 * but its functions look up and translate only when called, so they see the school and the
 * language of that moment. The stress records and activity must be in place by then, since a
 * lookup returns a reference and has no way to say that nothing was found.
 */
#include "tests/survey/survey_screens.h"

#include <QApplication>
#include <QPushButton>
#include <QWidget>

#include "app/catalogue/ui/count_stock_form.h"
#include "app/catalogue/ui/item_editor_form.h"
#include "app/catalogue/ui/receive_stock_form.h"
#include "app/catalogue/ui/supplier_forms.h"
#include "app/counter/ui/discount_form.h"
#include "app/counter/ui/drawer_forms.h"
#include "app/counter/ui/held_bills_form.h"
#include "app/counter/ui/line_editor.h"
#include "app/counter/ui/payment_form.h"
#include "app/counter/ui/refund_form.h"
#include "app/counter/ui/sale_complete_form.h"
#include "app/counter/ui/sale_detail_form.h"
#include "app/school/ui/attendance_register.h"
#include "app/school/ui/class_editor_form.h"
#include "app/school/ui/exam_editor_form.h"
#include "app/school/ui/marks_grid.h"
#include "app/school/ui/report_card_preview.h"
#include "app/school/ui/teacher_editor_form.h"
#include "app/shell/translate.h"
#include "app/shell/ui/confirm_dialog.h"
#include "app/shell/ui/date_picker_dialog.h"
#include "app/shell/ui/documents/document_preview.h"
#include "app/shell/ui/more_sheet.h"
#include "app/shell/ui/settings/settings_dialogs.h"
#include "app/shell/ui/settings_pickers.h"
#include "app/shell/ui/snack_bar.h"
#include "app/shell/ui/ui_text.h"
#include "app/state/app_state.h"
#include "app/students/statement.h"
#include "app/students/ui/add_fees_form.h"
#include "app/students/ui/charge_monthly_form.h"
#include "app/students/ui/collect_fee_form.h"
#include "app/students/ui/fee_receipt_document.h"
#include "app/students/ui/fee_statement_document.h"
#include "app/students/ui/student_editor_form.h"
#include "app/students/ui/student_picker_form.h"
#include "app/students/ui/student_profile.h"

namespace tessaro::survey {

namespace {

// Gives the product with the longest name among services or among the rest, as `service` asks; on
// equal lengths the earlier one stays. At least one product of that kind must exist, because the
// result is dereferenced unchecked.
const Product& longItem(const AppState& app, bool service) {
    const Product* found = nullptr;
    for (const auto& [id, product] : app.data().products) {
        if (product.isService != service) continue;
        if (found == nullptr || product.name.size() > found->name.size()) found = &product;
        // A name of 120 or more is long enough to test with, so the scan ends there and a longer
        // one further on is not looked for.
        if (found->name.size() >= 120) break;
    }
    return *found;
}

// Scans all suppliers with no early stop, keeping the first of the longest names. There must be at
// least one.
const Supplier& longSupplier(const AppState& app) {
    const Supplier* found = nullptr;
    for (const auto& [id, supplier] : app.data().suppliers) {
        if (found == nullptr || supplier.name.size() > found->name.size()) found = &supplier;
    }
    return *found;
}

// The same scan over the staff; it compares names alone and needs at least one member.
const StaffMember& longTeacher(const AppState& app) {
    const StaffMember* found = nullptr;
    for (const auto& [id, member] : app.data().staff) {
        if (found == nullptr || member.name.size() > found->name.size()) found = &member;
    }
    return *found;
}

// The id comes from the activity added for this survey. The student must still be there when a
// dialog asks, as the result of `find` is dereferenced unchecked.
const Student& student(SurveyedSchool& s) {
    return *s.app.data().students.find(s.made.longStudentId);
}

const Exam& exam(SurveyedSchool& s) {
    return *s.app.data().exams.find(s.made.examId);
}

// An id that matches nothing gives the last sale rather than an error, so at least one sale must
// exist.
const Sale& sale(SurveyedSchool& s, const std::string& id) {
    for (const Sale& found : s.app.data().sales) {
        if (found.id == id) return found;
    }
    return s.app.data().sales.back();
}

// The student's latest payment, for its receipt.
const AccountEntry& payment(SurveyedSchool& s) {
    const AccountEntry* found = nullptr;
    for (const AccountEntry& entry : s.app.data().entries) {
        // There is no break, so the last match in list order wins: amounts of 500, -200 and 300
        // for this student give the 300 entry. Without a positive one the last entry of the whole
        // list is used, whoever it belongs to.
        if (entry.partyId == s.made.longStudentId && entry.amount > 0) found = &entry;
    }
    return found != nullptr ? *found : s.app.data().entries.back();
}

}  // namespace

const std::vector<Opening>& surveyOpenings() {
    using W = QWidget*;
    using S = SurveyedSchool&;
    // An opening that leaves out the last two fields is modal and goes over the students section.
    // The survey goes through the table in this order over one school, so whatever an opening
    // changes is seen by those after it and by the looks that follow.
    static const std::vector<Opening> all{
        // Students and fees
        {"student profile", "showStudentProfile",
         [](W w, S s) { showStudentProfile(w, s.app, s.messenger, s.made.longStudentId); }},
        {"student profile, mixed scripts", "showStudentProfile",
         [](W w, S s) { showStudentProfile(w, s.app, s.messenger, s.made.mixedStudentId); }},
        {"student editor", "showStudentEditor", [](W w, S s) { showStudentEditor(w, s.app, &student(s)); }},
        {"new student", "showStudentEditor", [](W w, S s) { showStudentEditor(w, s.app, nullptr); }},
        {"student picker", "showStudentPicker", [](W w, S s) { showStudentPicker(w, s.app, true); }},
        {"add fees", "showAddFees", [](W w, S s) { showAddFees(w, s.app, s.made.longStudentId); }},
        {"collect fee", "showCollectFee",
         [](W w, S s) { showCollectFee(w, s.app, s.messenger, s.made.longStudentId); }},
        {"charge monthly fees", "showChargeMonthlyFees", [](W w, S s) { showChargeMonthlyFees(w, s.app); }},
        {"fee receipt", "showFeeReceipt",
         [](W w, S s) {
             // One reference serves both calls, so the receipt and the balance on it are for the
             // same payment.
             const AccountEntry& entry = payment(s);
             showFeeReceipt(w, s.app, s.messenger, student(s), entry,
                            balanceAfterPayment(s.app.data(), student(s), entry));
         }},
        {"fee statement", "showFeeStatement",
         [](W w, S s) { showFeeStatement(w, s.app, s.messenger, student(s)); }},
        {"document preview", "showDocumentPreview",
         [](W w, S s) {
             showDocumentPreview(w, s.app.data().settings, s.messenger,
                                 feeStatementPrintable(s.app, student(s)));
         }},
        // School
        {"class editor", "showClassEditor",
         [](W w, S s) { showClassEditor(w, s.app, s.app.data().classes.find(s.made.longClassId)); }},
        {"teacher editor", "showTeacherEditor",
         [](W w, S s) { showTeacherEditor(w, s.app, &longTeacher(s.app)); }},
        {"attendance register", "showAttendanceRegister",
         [](W w, S s) { showAttendanceRegister(w, s.app, s.made.longClassId, kSurveyNow); }},
        {"exam editor", "showExamEditor",
         [](W w, S s) { showExamEditor(w, s.app, s.messenger, s.made.longClassId, &exam(s)); }},
        {"marks", "showMarksDialog", [](W w, S s) { showMarksDialog(w, s.app, s.messenger, exam(s)); }},
        {"report card", "showReportCard",
         [](W w, S s) { showReportCard(w, s.app, s.messenger, exam(s), student(s)); }},
        // Items and suppliers
        {"item editor", "showItemEditor",
         [](W w, S s) { showItemEditor(w, s.app, &longItem(s.app, false), false); }},
        {"fee item editor", "showItemEditor",
         [](W w, S s) { showItemEditor(w, s.app, &longItem(s.app, true), true); }},
        {"count stock", "showCountStock", [](W w, S s) { showCountStock(w, s.app, longItem(s.app, false)); }},
        {"receive stock", "showReceiveStock", [](W w, S s) { showReceiveStock(w, s.app); }},
        {"supplier editor", "showSupplierEditor",
         [](W w, S s) { showSupplierEditor(w, s.app, &longSupplier(s.app)); }},
        {"pay supplier", "showPaySupplier", [](W w, S s) { showPaySupplier(w, s.app, longSupplier(s.app)); }},
        // The counter
        {"line editor", "showLineEditor", [](W w, S s) { showLineEditor(w, s.app, 0); }},
        {"discount", "showDiscountDialog",
         [](W w, S s) {
             showDiscountDialog(w, s.app.data().settings.currency, kNoDiscount, qs(l10n::tr("Discount")));
         }},
        {"payment", "showPaymentDialog", [](W w, S s) { showPaymentDialog(w, s.app); }},
        {"held bills", "showHeldBills", [](W w, S s) { showHeldBills(w, s.app); }},
        {"sale complete", "showSaleComplete",
         [](W w, S s) {
             // The outcome is put together from a stored sale, so the dialog can be shown without
             // taking a payment first.
             showSaleComplete(w, s.app, s.messenger, SaleOutcome{sale(s, s.made.saleId), {}});
         }},
        {"sale detail", "showSaleDetail",
         [](W w, S s) { showSaleDetail(w, s.app, s.messenger, s.made.saleId); }},
        {"refund detail", "showSaleDetail",
         [](W w, S s) { showSaleDetail(w, s.app, s.messenger, s.made.refundId); }},
        {"refund", "showRefundDialog", [](W w, S s) { showRefundDialog(w, s.app, s.made.saleId); }},
        {"pay in or out", "showPayInOut", [](W w, S s) { showPayInOut(w, s.app); }},
        {"close shift", "showCloseShift", [](W w, S s) { showCloseShift(w, s.app); }},
        {"open shift", "showOpenShift", [](W w, S s) { showOpenShift(w, s.app); }},
        // What a section's own button opens (queued, so it is given its turn here)
        {"export chooser", "",
         [](W w, S) {
             // This dialog is reached through the object name of a button in the current section.
             // If the button is not found nothing is clicked, and the survey records that nothing
             // opened.
             if (auto* button = w->findChild<QPushButton*>(QStringLiteral("exportCsv"))) button->click();
             // A dialog opened in one of these turns runs its own loop inside `processEvents`, so
             // the surveyor's timer can find and close it before the call returns.
             for (int i = 0; i < 8; ++i) QApplication::processEvents();
         },
         true, Section::reports},
        // The shell
        {"more sheet", "showMoreSheet", [](W w, S) { showMoreSheet(w, 4, 5); }},
        {"snack", "showSnack",
         [](W w, S) { showSnack(w, qs(l10n::tr("What you typed in this form is not saved."))); }, false},
        {"question", "",
         [](W w, S s) {
             // The long student's name goes into the title, so the question is checked with a long
             // text in it.
             confirm(w, qs(l10n::tr("Delete {name}?", {{"name", student(s).name}})),
                     qs(l10n::tr("Only students added by mistake can be deleted.")), qs(l10n::tr("Delete")),
                     true);
         }},
        {"date picker", "", [](W w, S) { pickDate(w, kSurveyNow.addDays(-365), kSurveyNow, kSurveyNow); }},
        {"currency picker", "", [](W w, S s) { pickCurrency(w, s.app.data().settings.currency); }},
        {"language picker", "", [](W w, S) { pickLanguage(w, "en"); }},
        {"address setting", "",
         [](W w, S s) {
             editTextSetting(w, qs(l10n::tr("Address")),
                             QString::fromStdString(s.app.data().settings.address), {},
                             TextSettingOptions{false, 3});
         }},
    };
    return all;
}

// The survey test adds these names to those the openings cover, so their declarations are not
// taken for entry points left out.
const std::vector<QString>& entryPointsReachedThroughOthers() {
    // Every form opens through showFormDialog; the item, class and teacher editors through showRecordEditor.
    static const std::vector<QString> kit{"showFormDialog", "showRecordEditor"};
    return kit;
}

}  // namespace tessaro::survey
