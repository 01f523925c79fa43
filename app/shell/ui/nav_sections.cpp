/*
 * Holds the fixed table of navigation destinations, whose order defines the section indexes used
 * by the sheet, and looks up their translated labels.
 */
#include "app/shell/ui/nav_sections.h"

#include "app/shell/translate.h"
#include "app/shell/ui/ui_text.h"

namespace tessaro {

const std::array<NavSection, 9> kNavSections{{
    {Section::students, l10n::noop("Students"), Icon::People},
    {Section::fees, l10n::noop("Fees"), Icon::Wallet},
    {Section::attendance, l10n::noop("Attendance"), Icon::FactCheck},
    {Section::exams, l10n::noop("Exams"), Icon::Grading},
    {Section::counter, l10n::noop("Counter"), Icon::PointOfSale},
    {Section::sales, l10n::noop("Sales"), Icon::ReceiptLong},
    {Section::school, l10n::noop("School"), Icon::Domain},
    {Section::reports, l10n::noop("Reports"), Icon::Insights},
    {Section::settings, l10n::noop("Settings"), Icon::Settings},
}};

// Translates on each call, not when the table is built. An index out of range, negative ones
// included after the cast, makes at() throw.
QString navLabel(int index) {
    return qs(l10n::tr(kNavSections.at(static_cast<std::size_t>(index)).label));
}

}  // namespace tessaro
