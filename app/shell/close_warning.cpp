/*
 * Joins the names of the owed documents with commas and fills them, with the cause, into the
 * translated question.
 */
#include "app/shell/close_warning.h"

namespace tessaro {

std::string unsavedAtCloseText(const DocRefs& owed, const std::string& cause) {
    std::string names;
    for (const DocRef& doc : owed) {
        if (!names.empty()) names += ", ";
        names += doc.docName();
    }
    return l10n::tr(kUnsavedAtCloseText, {{"names", names}, {"e", cause}});
}

}  // namespace tessaro
