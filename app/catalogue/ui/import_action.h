#pragma once

#include <QWidget>
#include <functional>

#include "app/catalogue/import_mapping.h"
#include "app/state/app_state.h"

namespace tessaro {

// The body of the "Import finished" summary: the counts, the first 20 row messages and how many more there
// were, and the file's columns that the import recognised.
class ImportSummary : public QWidget {
    Q_OBJECT
  public:
    ImportSummary(const ImportResult& result, const QStringList& columns = {}, QWidget* parent = nullptr);
    // The texts shown, top to bottom.
    QStringList lines() const;
};

// The headers of the file's columns that the import reads, in the file's order, as the file has them.
QStringList recognisedColumns(const ImportTable& table);

// The lines of the summary, translated: the counts, "• " and each of the first 20 messages, "…and {n} more",
// and the recognised columns when there are any.
QStringList importSummaryLines(const ImportResult& result, const QStringList& columns);

// The "Import" action of the items screen: picks an item-list file, reads it and matches its rows against the
// catalogue on a thread of its own while the window shows the rows read, then stores the items on the thread
// of the screens and shows the summary. A refused file is shown untranslated as an error message and stores
// nothing; a failed write is shown by runAction.
void importItemList(QWidget* screen, AppState& app);

// For tests: runs on the import's thread before it reads the file (nothing when empty).
void setImportThreadHook(std::function<void()> hook);

}  // namespace tessaro
