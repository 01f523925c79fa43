#pragma once

#include <string>

#include "app/data/counter_records.h"
#include "app/data/data_service.h"

namespace tessaro {

// The held bills of the till. Each changes the data set's held bills (and the open bill the caller holds) in
// memory; the caller writes held.json whole afterwards. A bill keeps its id, time, lines, discount and
// student while it is held, so resuming gives back exactly the bill that was held.

// Puts the open bill at the end of the held bills and starts a new empty one. An open bill without lines is
// not held: false, and nothing changes.
bool holdBill(DataService& service, Bill& openBill);

// Makes the held bill with `heldId` the open bill, after holding the open bill when it has lines (an empty
// open bill is dropped). False, and nothing changes, when no held bill has that id.
bool resumeHeldBill(DataService& service, Bill& openBill, const std::string& heldId);

// Removes the held bill with `heldId`; false when there is none.
bool deleteHeldBill(DataService& service, const std::string& heldId);

}  // namespace tessaro
