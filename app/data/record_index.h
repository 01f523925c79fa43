#pragma once

#include <cstddef>
#include <list>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "app/data/counter_records.h"
#include "app/data/money_records.h"

namespace tessaro {

// Lookups into the data set's sales and stock moves that would otherwise walk every record of every loaded
// period: a sale by id, the refunds of a sale, the sales of a customer, a day's sales, a day's account
// entries and a month's moves.
//
// The index follows the lists without being told: each lookup first checks that the list still has the
// size and the first and last records it indexed. Records added at the end (a sale, a refund, a move) are
// indexed one by one; any other change (a period loaded into the middle, records removed, the list replaced)
// indexes the list again. Records keep their address in a list, so the index holds pointers to them. The
// program never takes a record out of the middle of these lists; code that did so and added as many at the
// end would have to make a new list.
//
// A copy of the data set gets an empty index of its own: the pointers name the original's records.
class RecordIndex {
  public:
    // The records of one period, in list order; shared, so that a document written on another thread keeps
    // the list it was given while the index moves on.
    template <class Record>
    using Period = std::shared_ptr<const std::vector<const Record*>>;

    RecordIndex() = default;
    RecordIndex(const RecordIndex&) {}
    RecordIndex(RecordIndex&&) noexcept {}
    RecordIndex& operator=(const RecordIndex&) {
        *this = RecordIndex();
        return *this;
    }
    RecordIndex& operator=(RecordIndex&& other) noexcept;
    ~RecordIndex() = default;

    // The newest sale with the id; nothing for an empty id.
    const Sale* sale(const std::list<Sale>& sales, std::string_view id) const;
    // The refunds pointing to the sale id, in list order.
    std::vector<const Sale*> refundsOf(const std::list<Sale>& sales, std::string_view saleId) const;
    // The sales and refunds naming the customer id, in list order; nothing for an empty id.
    std::vector<const Sale*> salesOfCustomer(const std::list<Sale>& sales, std::string_view customerId) const;
    // The sales of the time's day, in list order.
    Period<Sale> salesOfDay(const std::list<Sale>& sales, const LocalTime& day) const;
    // The moves of the time's month, in list order.
    Period<StockMove> movesOfMonth(const std::list<StockMove>& moves, const LocalTime& month) const;
    // The account entries of the time's day, in list order.
    Period<AccountEntry> entriesOfDay(const std::list<AccountEntry>& entries, const LocalTime& day) const;

  private:
    // What a list looked like when it was last indexed.
    template <class Record>
    struct Seen {
        std::size_t size = 0;
        const Record* front = nullptr;
        const Record* back = nullptr;
        LocalTime frontTime, backTime;
    };
    struct SalesIndex {
        Seen<Sale> seen;
        std::unordered_map<std::string_view, const Sale*> byId;
        std::unordered_map<std::string_view, std::vector<const Sale*>> refunds;
        std::unordered_map<std::string_view, std::vector<const Sale*>> byCustomer;
        void add(const Sale& sale);
    };
    // Apart from the ids: the drawer asks for days on the first open of a section, and hashing every sale's
    // id and customer there would cost what the days save.
    struct SaleDaysIndex {
        Seen<Sale> seen;
        std::unordered_map<int, std::shared_ptr<std::vector<const Sale*>>> byDay;
        void add(const Sale& sale);
    };
    struct MovesIndex {
        Seen<StockMove> seen;
        std::unordered_map<int, std::shared_ptr<std::vector<const StockMove*>>> byMonth;
        void add(const StockMove& move);
    };

    struct EntriesIndex {
        Seen<AccountEntry> seen;
        std::unordered_map<int, std::shared_ptr<std::vector<const AccountEntry*>>> byDay;
        void add(const AccountEntry& entry);
    };

    const SalesIndex& sales(const std::list<Sale>& list) const;
    const SaleDaysIndex& saleDays(const std::list<Sale>& list) const;
    const MovesIndex& moves(const std::list<StockMove>& list) const;
    const EntriesIndex& entries(const std::list<AccountEntry>& list) const;

    mutable std::unique_ptr<SalesIndex> sales_;
    mutable std::unique_ptr<SaleDaysIndex> saleDays_;
    mutable std::unique_ptr<MovesIndex> moves_;
    mutable std::unique_ptr<EntriesIndex> entries_;
};

}  // namespace tessaro
