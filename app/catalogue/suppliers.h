#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "app/data/data_service.h"
#include "app/data/data_set.h"
#include "app/data/ids.h"

namespace tessaro {

// ---- Suppliers: the firms the school buys stock from, each with what the school owes it.

// Stores the supplier under its id with name, phone and email trimmed (a new one goes last). Refuses an empty
// name with "Enter a name.". A stored supplier keeps its balance: only receipts and payments move it. Touches
// suppliers.json.
Supplier& saveSupplier(DataService& service, const Supplier& candidate);

// The account entry of a cash payment to the supplier: party, the supplier's id and name, amount, time and
// note. Both a payment and a delivery paid at receipt write this one form.
AccountEntry supplierPaymentEntry(const Supplier& supplier, std::int64_t amount, LocalTime time,
                                  std::string entryId, std::string note = {});

// Records a cash payment to the supplier: lowers its balance (below 0 when paying more than is owed) and
// appends the entry. Refuses an amount below 1 minor unit, and a balance past 64 bits. A payment whose
// `entryId` is already recorded is returned as it is, so a retry pays nothing twice. Touches suppliers.json,
// then the entries document of the payment's year.
const AccountEntry& paySupplier(DataService& service, const std::string& supplierId, std::int64_t amount,
                                const std::string& entryId = newId());

// The suppliers sorted by their lower-cased names, character by character.
std::vector<const Supplier*> suppliersByName(const DataSet& data);

// What the school owes: the sum of the balances of 1 minor unit or more; saturates rather than wrapping.
std::int64_t owedToSuppliers(const DataSet& data);

// The payment dialog's starting text: the balance when something is owed, else empty.
std::string paymentPrefill(const Supplier& supplier, const Currency& currency);

// The card's second line: phone and email, those not empty, joined with " · ".
std::string supplierSubtitle(const Supplier& supplier);

}  // namespace tessaro
