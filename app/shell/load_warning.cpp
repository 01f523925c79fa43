/*
 * Chooses one start-up message: a load error is translated and returned at once, leaving damaged
 * documents unnamed; otherwise their names are joined into one sentence.
 */
#include "app/shell/load_warning.h"

namespace tessaro {

std::optional<std::string> loadWarning(const std::optional<std::string>& loadError,
                                       const std::vector<DamagedDoc>& damaged) {
    if (loadError) return l10n::tr(*loadError);
    if (damaged.empty()) return std::nullopt;
    std::string names;
    for (const DamagedDoc& doc : damaged) {
        if (!names.empty()) names += ", ";
        names += doc.name;
    }
    return l10n::tr(kDamagedDocsText, {{"names", names}});
}

}  // namespace tessaro
