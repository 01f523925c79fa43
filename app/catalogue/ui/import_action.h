#pragma once

#include <QWidget>

#include "app/catalogue/import_mapping.h"
#include "app/state/app_state.h"

namespace tessaro {

// The body of the "Import finished" summary: the counts, the first 20 row messages and how many more there
// were, and the columns the import recognises.
class ImportSummary : public QWidget {
    Q_OBJECT
  public:
    ImportSummary(const ImportResult& result, QWidget* parent = nullptr);
    // The texts shown, top to bottom.
    QStringList lines() const;
};

// The lines of the summary, translated: the counts, "• " and each of the first 20 messages, "…and {n} more",
// the recognised columns.
QStringList importSummaryLines(const ImportResult& result);

// The "Import" action of the items screen: picks an item-list file, reads it and imports it, then shows the
// summary. A refused file is shown untranslated as an error message and stores nothing; a failed write is
// shown by runAction.
void importItemList(QWidget* screen, AppState& app);

}  // namespace tessaro
