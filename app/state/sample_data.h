#pragma once

namespace tessaro {

class AppState;

// Fills the school with examples to try every section: the six fee items and four shop items that are not
// there yet (by name, and by SKU), and, into a school without them, four teachers, three classes and, into a
// school without students, twelve students. Texts are stored in the interface language in use. Each record is
// saved, notified and written as if typed in; the first failure stops the run and reaches the caller, and
// what was saved before stays. Running it again adds nothing new.
void addSampleData(AppState& app);

}  // namespace tessaro
