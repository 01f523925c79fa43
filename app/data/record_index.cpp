#include "app/data/record_index.h"

#include <iterator>

namespace tessaro {

namespace {

int dayNumber(const LocalTime& t) {
    return (t.year * 100 + t.month) * 100 + t.day;
}

int monthNumber(const LocalTime& t) {
    return t.year * 100 + t.month;
}

// An address taken over by a new record after the old one went is seen as a change too, since the first
// and last records are also compared by their time.
template <class Seen, class Record>
bool sameEnds(const Seen& seen, const Record* front, const Record* back) {
    return seen.front == front && seen.back == back && seen.frontTime == front->time &&
           seen.backTime == back->time;
}

template <class Seen, class Record>
void remember(Seen& seen, const std::list<Record>& list) {
    seen.size = list.size();
    seen.front = list.empty() ? nullptr : &list.front();
    seen.back = list.empty() ? nullptr : &list.back();
    if (!list.empty()) {
        seen.frontTime = list.front().time;
        seen.backTime = list.back().time;
    }
}

// Brings `index` up to the list: nothing when it is current, the added records when the list only grew at
// its end, the whole list otherwise.
template <class Index, class Record>
void follow(std::unique_ptr<Index>& index, const std::list<Record>& list) {
    if (index) {
        auto& seen = index->seen;
        if (seen.size == list.size() &&
            (list.empty() ? seen.front == nullptr : sameEnds(seen, &list.front(), &list.back())))
            return;
        if (seen.size > 0 && list.size() > seen.size && seen.front == &list.front()) {
            // The record before the added ones must be the one last seen at the end.
            auto firstAdded = std::prev(list.end(), static_cast<std::ptrdiff_t>(list.size() - seen.size));
            const Record& before = *std::prev(firstAdded);
            if (sameEnds(seen, &list.front(), &before)) {
                for (auto at = firstAdded; at != list.end(); ++at) index->add(*at);
                remember(seen, list);
                return;
            }
        }
    }
    index = std::make_unique<Index>();
    for (const Record& record : list) index->add(record);
    remember(index->seen, list);
}

// A period handed out stays as it was: the records added later go into a new list.
template <class Record>
void appendShared(std::shared_ptr<std::vector<const Record*>>& period, const Record* record) {
    if (!period || period.use_count() > 1) {
        period = period ? std::make_shared<std::vector<const Record*>>(*period)
                        : std::make_shared<std::vector<const Record*>>();
    }
    period->push_back(record);
}

// The period kept at `key`, or an empty one.
template <class Record>
RecordIndex::Period<Record> periodAt(
    const std::unordered_map<int, std::shared_ptr<std::vector<const Record*>>>& periods, int key) {
    const auto found = periods.find(key);
    if (found == periods.end()) return std::make_shared<const std::vector<const Record*>>();
    return found->second;
}

}  // namespace

RecordIndex& RecordIndex::operator=(RecordIndex&&) noexcept {
    sales_.reset();
    saleDays_.reset();
    moves_.reset();
    entries_.reset();
    return *this;
}

void RecordIndex::SalesIndex::add(const Sale& sale) {
    if (!sale.id.empty()) byId[sale.id] = &sale;  // a later record of the same id wins, as the newest
    if (sale.kind == SaleKind::refund && sale.refundOf) refunds[*sale.refundOf].push_back(&sale);
    if (sale.customerId && !sale.customerId->empty()) byCustomer[*sale.customerId].push_back(&sale);
}

void RecordIndex::SaleDaysIndex::add(const Sale& sale) {
    appendShared(byDay[dayNumber(sale.time)], &sale);
}

void RecordIndex::MovesIndex::add(const StockMove& move) {
    appendShared(byMonth[monthNumber(move.time)], &move);
}

void RecordIndex::EntriesIndex::add(const AccountEntry& entry) {
    appendShared(byDay[dayNumber(entry.time)], &entry);
}

const RecordIndex::SalesIndex& RecordIndex::sales(const std::list<Sale>& list) const {
    follow(sales_, list);
    return *sales_;
}

const RecordIndex::SaleDaysIndex& RecordIndex::saleDays(const std::list<Sale>& list) const {
    follow(saleDays_, list);
    return *saleDays_;
}

const RecordIndex::MovesIndex& RecordIndex::moves(const std::list<StockMove>& list) const {
    follow(moves_, list);
    return *moves_;
}

const RecordIndex::EntriesIndex& RecordIndex::entries(const std::list<AccountEntry>& list) const {
    follow(entries_, list);
    return *entries_;
}

const Sale* RecordIndex::sale(const std::list<Sale>& list, std::string_view id) const {
    if (id.empty()) return nullptr;
    const SalesIndex& index = sales(list);
    const auto found = index.byId.find(id);
    return found == index.byId.end() ? nullptr : found->second;
}

std::vector<const Sale*> RecordIndex::refundsOf(const std::list<Sale>& list, std::string_view saleId) const {
    const SalesIndex& index = sales(list);
    const auto found = index.refunds.find(saleId);
    return found == index.refunds.end() ? std::vector<const Sale*>{} : found->second;
}

std::vector<const Sale*> RecordIndex::salesOfCustomer(const std::list<Sale>& list,
                                                      std::string_view customerId) const {
    if (customerId.empty()) return {};
    const SalesIndex& index = sales(list);
    const auto found = index.byCustomer.find(customerId);
    return found == index.byCustomer.end() ? std::vector<const Sale*>{} : found->second;
}

RecordIndex::Period<Sale> RecordIndex::salesOfDay(const std::list<Sale>& list, const LocalTime& day) const {
    return periodAt(saleDays(list).byDay, dayNumber(day));
}

RecordIndex::Period<StockMove> RecordIndex::movesOfMonth(const std::list<StockMove>& list,
                                                         const LocalTime& month) const {
    return periodAt(moves(list).byMonth, monthNumber(month));
}

RecordIndex::Period<AccountEntry> RecordIndex::entriesOfDay(const std::list<AccountEntry>& list,
                                                            const LocalTime& day) const {
    return periodAt(entries(list).byDay, dayNumber(day));
}

}  // namespace tessaro
