#pragma once

class QWidget;

namespace tessaro {

class AppState;

// "Back up": asks where to save the backup of everything (named for today) and writes it safely. "Backup
// saved." shows only once the file is written; a failure shows through runAction, a cancel shows nothing.
void saveBackupToFile(QWidget* context, AppState& app);

// "Restore": asks for a backup file (up to 1 GB, refused unread beyond that), asks for confirmation and
// replaces everything with it; "Backup restored." once done, a failure through runAction with the data
// untouched.
void restoreBackupFromFile(QWidget* context, AppState& app);

}  // namespace tessaro
