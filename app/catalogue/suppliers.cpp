/*
 * Keeps the suppliers and what is owed to them in the service's data set. Changes are made in
 * memory first, then each document they affect is marked with touch. A payment moves two things
 * together, the supplier's balance and the list of account entries, and its entry id makes it
 * repeatable without paying twice. The remaining functions only read: they sort, sum and build the
 * texts that screens show.
 */
#include "app/catalogue/suppliers.h"

#include <algorithm>
#include <limits>
#include <stdexcept>

#include "app/data/checked_money.h"
#include "app/data/text.h"
#include "app/shell/languages.h"
#include "app/shell/money.h"

namespace tessaro {

Supplier& saveSupplier(DataService& service, const Supplier& candidate) {
    Supplier supplier = candidate;
    supplier.name = std::string(trimText(candidate.name));
    supplier.phone = std::string(trimText(candidate.phone));
    supplier.email = std::string(trimText(candidate.email));
    if (supplier.name.empty()) throw UserError("Enter a name.");
    DataSet& data = service.data();
    // The candidate's balance counts only for an id not stored yet; an edit made from an old copy
    // cannot undo a payment recorded since.
    if (const Supplier* stored = data.suppliers.find(supplier.id)) supplier.balance = stored->balance;
    Supplier& saved = data.suppliers.put(supplier.id, supplier);
    service.touch(DocRef::of(DocRef::Kind::suppliers));
    return saved;
}

AccountEntry supplierPaymentEntry(const Supplier& supplier, std::int64_t amount, LocalTime time,
                                  std::string entryId, std::string note) {
    AccountEntry entry;
    entry.id = std::move(entryId);
    entry.party = std::string(kPartySupplier);
    entry.partyId = supplier.id;
    entry.partyName = supplier.name;
    entry.amount = amount;
    entry.method = PayMethod::cash;
    entry.time = time;
    entry.note = std::move(note);
    return entry;
}

const AccountEntry& paySupplier(DataService& service, const std::string& supplierId, std::int64_t amount,
                                const std::string& entryId) {
    DataSet& data = service.data();
    // The search for the entry id comes before the supplier and the amount are checked, so a retry
    // is answered from the recorded entry whatever the other arguments hold.
    for (const AccountEntry& entry : data.entries) {
        if (entry.id != entryId || entry.party != kPartySupplier) continue;
        // A retry after a failed write pays nothing again but writes both documents again.
        service.touch(DocRef::of(DocRef::Kind::suppliers));
        // The year is taken from the recorded entry, not from the clock: a retry after New Year
        // still writes the document that holds the payment.
        service.touch(DocRef::entriesYear(entry.time));
        return entry;
    }
    Supplier* supplier = data.suppliers.find(supplierId);
    if (!supplier) throw std::invalid_argument("there is no supplier with the id " + supplierId);
    if (amount < 1) throw UserError("Enter an amount more than zero.");
    // Worked out before anything is changed, so a refused overflow leaves both balance and entries
    // as they were. Paying 500 on a balance of 300 gives -200.
    const std::int64_t balance = subtractMoney(supplier->balance, amount);

    supplier->balance = balance;
    data.entries.push_back(supplierPaymentEntry(*supplier, amount, service.now(), entryId));
    service.touch(DocRef::of(DocRef::Kind::suppliers));
    service.touch(DocRef::entriesYear(data.entries.back().time));
    return data.entries.back();
}

std::vector<const Supplier*> suppliersByName(const DataSet& data) {
    std::vector<std::pair<std::string, const Supplier*>> keyed;
    keyed.reserve(data.suppliers.size());
    // Each name is lower-cased once here instead of at every comparison. The pointers lead into
    // data.suppliers, so the result is good only while those entries stay in place.
    for (const auto& [id, supplier] : data.suppliers)
        keyed.emplace_back(toLowerText(supplier.name), &supplier);
    // Stable, so suppliers whose lower-cased names are equal keep their stored order.
    std::stable_sort(keyed.begin(), keyed.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<const Supplier*> sorted;
    sorted.reserve(keyed.size());
    for (const auto& [key, supplier] : keyed) sorted.push_back(supplier);
    return sorted;
}

std::int64_t owedToSuppliers(const DataSet& data) {
    std::int64_t owed = 0;
    for (const auto& [id, supplier] : data.suppliers) {
        // An overpaid supplier does not lower what is owed to the others: balances of 500, -200
        // and 300 give 800.
        if (supplier.balance < 1) continue;
        if (__builtin_add_overflow(owed, supplier.balance, &owed))
            return std::numeric_limits<std::int64_t>::max();
    }
    return owed;
}

std::string paymentPrefill(const Supplier& supplier, const Currency& currency) {
    return supplier.balance >= 1 ? formatMoneyPlain(supplier.balance, currency) : std::string();
}

std::string supplierSubtitle(const Supplier& supplier) {
    // A phone and an address of mail read left to right in any line.
    std::string line = supplier.phone.empty() ? std::string() : isolateLtr(supplier.phone);
    if (!supplier.email.empty()) {
        if (!line.empty()) line += " · ";
        line += isolateLtr(supplier.email);
    }
    return line;
}

}  // namespace tessaro
