#pragma once

class QLayout;

namespace tessaro {

// Empties a layout of rows or cards that is about to be filled again: every widget is hidden at once and
// deleted once the event being handled is over (one of them may be the button whose press changed what the
// rows show), nested layouts and their widgets go the same way, and spacers go now.
void clearRowsLater(QLayout* layout);

}  // namespace tessaro
