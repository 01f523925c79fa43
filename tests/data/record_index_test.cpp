// The data set's lookups of sales, moves and account entries follow every way the lists change: each case
// changes the lists, and every lookup must then give what a walk over the lists gives.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "app/data/data_set.h"

namespace tessaro {
namespace {

// Builds a sale known by a fixed id. Giving refundOf is what makes it a refund, so the kind and
// the link cannot disagree.
Sale sale(const std::string& id, LocalTime time, const std::optional<std::string>& refundOf = std::nullopt,
          const std::optional<std::string>& customer = std::nullopt) {
    Sale s("N-" + id, refundOf ? SaleKind::refund : SaleKind::sale, time, {}, {}, customer, "", "", "",
           TaxMode::exclusive);
    s.id = id;
    s.refundOf = refundOf;
    return s;
}

StockMove move(const std::string& ref, LocalTime time) {
    StockMove m;
    m.ref = ref;
    m.time = time;
    return m;
}

AccountEntry entry(const std::string& id, LocalTime time) {
    AccountEntry e;
    e.id = id;
    e.time = time;
    return e;
}

LocalTime at(int month, int day, int minute) {
    return LocalTime{2025, month, day, 10, minute};
}

// What the lookups must give, by walking the lists.
const Sale* walkFind(const DataSet& data, const std::string& id) {
    // Walks on after a match instead of returning, so the last of two sales with the same id wins.
    // An empty id finds nothing.
    const Sale* found = nullptr;
    for (const Sale& s : data.sales) {
        if (!id.empty() && s.id == id) found = &s;
    }
    return found;
}

std::vector<const Sale*> walkRefunds(const DataSet& data, const std::string& saleId) {
    std::vector<const Sale*> out;
    for (const Sale& s : data.sales) {
        // An empty optional is not equal to any text, so a refund without a link belongs to no
        // sale.
        if (s.kind == SaleKind::refund && s.refundOf == saleId) out.push_back(&s);
    }
    return out;
}

std::vector<const Sale*> walkCustomer(const DataSet& data, const std::string& customer) {
    std::vector<const Sale*> out;
    for (const Sale& s : data.sales) {
        // An empty customer asks for nobody: sale b in school() has an empty customer id and must
        // still not be given.
        if (!customer.empty() && s.customerId == customer) out.push_back(&s);
    }
    return out;
}

std::vector<const Sale*> walkDay(const DataSet& data, const LocalTime& day) {
    std::vector<const Sale*> out;
    for (const Sale& s : data.sales) {
        if (s.time.year == day.year && s.time.month == day.month && s.time.day == day.day) out.push_back(&s);
    }
    return out;
}

// Matches year and month only, so any day of a month asks for the same moves.
std::vector<const StockMove*> walkMonth(const DataSet& data, const LocalTime& month) {
    std::vector<const StockMove*> out;
    for (const StockMove& m : data.moves) {
        if (m.time.year == month.year && m.time.month == month.month) out.push_back(&m);
    }
    return out;
}

std::vector<const AccountEntry*> walkEntries(const DataSet& data, const LocalTime& day) {
    std::vector<const AccountEntry*> out;
    for (const AccountEntry& e : data.entries) {
        if (e.time.year == day.year && e.time.month == day.month && e.time.day == day.day) out.push_back(&e);
    }
    return out;
}

// Asks for records that are there and for ones that are not. Addresses are compared, not contents:
// a result must be the very record inside this data set, and several must come in list order.
void expectLookupsAsWalks(const DataSet& data) {
    for (const std::string id : {"a", "b", "c", "d", "e", "r1", "r2", "new", ""}) {
        EXPECT_EQ(data.findSale(id), walkFind(data, id)) << "sale " << id;
    }
    for (const Sale& s : data.sales)
        EXPECT_EQ(data.refundsOf(s), walkRefunds(data, s.id)) << "refunds of " << s.id;
    for (const std::string customer : {"s1", "s2", "s3", ""})
        EXPECT_EQ(data.salesOfCustomer(customer), walkCustomer(data, customer)) << "customer " << customer;
    // No record of school() falls on 9 May, so an empty day and month are asked for too. The
    // results are dereferenced, so even then they must not be null.
    for (const LocalTime& day : {at(3, 1, 0), at(3, 2, 0), at(4, 1, 0), at(5, 9, 0)}) {
        EXPECT_EQ(*data.salesOfDay(day), walkDay(data, day)) << "day " << day.toText();
        EXPECT_EQ(*data.movesOfMonth(day), walkMonth(data, day)) << "month " << day.toText();
        EXPECT_EQ(*data.entriesOfDay(day), walkEntries(data, day)) << "entries of " << day.toText();
    }
}

// Four sales, two moves and two entries, in time order. Sale a is refunded by r1 on the next day,
// and 1 March holds the sales a and b.
DataSet school() {
    DataSet data;
    data.sales.push_back(sale("a", at(3, 1, 1), std::nullopt, "s1"));
    data.sales.push_back(sale("b", at(3, 1, 2), std::nullopt, ""));  // a customer named, without an id
    data.sales.push_back(sale("r1", at(3, 2, 0), "a", "s1"));
    data.sales.push_back(sale("c", at(4, 1, 0)));
    data.moves.push_back(move("a", at(3, 1, 1)));
    data.moves.push_back(move("c", at(4, 1, 0)));
    data.entries.push_back(entry("p1", at(3, 1, 4)));
    data.entries.push_back(entry("p2", at(3, 2, 0)));
    return data;
}

// Each change works straight on the lists, with no call that tells the data set about it, so the
// lookups must notice by themselves.
TEST(RecordIndex, FollowsEveryChangeOfTheLists) {
    const std::vector<std::pair<std::string, std::function<void(DataSet&)>>> changes = {
        {"nothing", [](DataSet&) {}},
        {"a sale and a refund added at the end",
         [](DataSet& d) {
             d.sales.push_back(sale("d", at(3, 2, 5), std::nullopt, "s2"));
             d.sales.push_back(sale("r2", at(3, 2, 6), "a", "s1"));
             d.moves.push_back(move("d", at(3, 2, 5)));
             d.entries.push_back(entry("p3", at(3, 2, 5)));
         }},
        {"records made with the clock set back a month",
         [](DataSet& d) {
             // The new sale stands after c of 1 April but belongs to 1 March, so the sales of that
             // day are no longer next to each other in the list.
             d.sales.push_back(sale("d", at(3, 1, 9)));
             d.entries.push_back(entry("p3", at(3, 1, 9)));
         }},
        {"an older day merged into the middle",
         [](DataSet& d) {
             std::list<Sale> older{sale("e", at(3, 1, 1), std::nullopt, "s1"), sale("d", at(3, 1, 3))};
             // merge needs both lists sorted by this same order, and moves the nodes over without
             // copying. On equal times the sales already there come first, giving a, e, b, d, r1,
             // c.
             d.sales.merge(older, [](const Sale& x, const Sale& y) { return x.time < y.time; });
             d.moves.push_front(move("e", at(3, 1, 0)));
             d.entries.push_front(entry("p0", at(3, 1, 0)));
         }},
        {"an older month put in front and a new sale at the end",
         [](DataSet& d) {
             d.sales.push_front(sale("e", at(3, 1, 0)));
             d.sales.push_back(sale("d", at(5, 9, 0)));
         }},
        {"the last records gone",
         [](DataSet& d) {
             d.sales.pop_back();
             d.moves.pop_back();
             d.entries.pop_back();
         }},
        {"the last sale gone and another made in its place",
         [](DataSet& d) {
             // The number of sales is the same before and after, so the length alone cannot show
             // this change.
             d.sales.pop_back();
             d.sales.push_back(sale("new", at(5, 9, 0)));
         }},
        {"emptied and filled again with as many records",
         [](DataSet& d) {
             d.sales.clear();
             // Again four sales, two moves and two entries, so the lengths match those of
             // school(). All four sales are refunds of e, e itself included.
             for (const char* id : {"e", "d", "r2", "new"}) d.sales.push_back(sale(id, at(4, 1, 1), "e"));
             d.moves.clear();
             d.moves.push_back(move("x", at(5, 9, 0)));
             d.moves.push_back(move("y", at(5, 9, 1)));
             d.entries.clear();
             d.entries.push_back(entry("q1", at(5, 9, 0)));
             d.entries.push_back(entry("q2", at(4, 1, 0)));
         }},
        {"a sale id given twice: the newest counts",
         [](DataSet& d) { d.sales.push_back(sale("b", at(4, 1, 5), std::nullopt, "s3")); }},
        {"the lists replaced",
         [](DataSet& d) {
             d.sales = std::list<Sale>{sale("d", at(3, 1, 1))};
             d.moves = {};
             d.entries = std::list<AccountEntry>{entry("q1", at(3, 2, 0))};
         }},
        {"the lists emptied", [](DataSet& d) {
             d.sales.clear();
             d.moves.clear();
             d.entries.clear();
         }}};
    for (const auto& [name, change] : changes) {
        SCOPED_TRACE(name);
        DataSet data = school();
        expectLookupsAsWalks(data);  // indexed before the change
        change(data);
        expectLookupsAsWalks(data);
        // Twice, so that a sale added after a lookup is found too.
        data.sales.push_back(sale("new", at(5, 9, 30)));
        data.entries.push_back(entry("new", at(5, 9, 30)));
        // Two of the changes already added a sale called new, so for them the id now occurs twice
        // and the later sale must be found.
        expectLookupsAsWalks(data);
    }
}

TEST(RecordIndex, ACopyLooksUpItsOwnRecords) {
    DataSet data = school();
    expectLookupsAsWalks(data);
    const DataSet copy = data;
    // b is second in the list, and the address must lie in the copy's list, not in that of data.
    EXPECT_EQ(copy.findSale("b"), &*std::next(copy.sales.begin()));
    expectLookupsAsWalks(copy);
    DataSet assigned;
    // Looked up while still empty, so that an answer kept from then would show after the
    // assignment.
    expectLookupsAsWalks(assigned);
    assigned = data;
    expectLookupsAsWalks(assigned);
    DataSet moved = std::move(data);
    expectLookupsAsWalks(moved);
}

TEST(RecordIndex, APeriodHandedOutKeepsItsRecordsWhenTheDayGrows) {
    DataSet data = school();
    const auto day = data.salesOfDay(at(3, 1, 0));
    // A copy of the pointers to a and b, to compare with later. They stay valid because a
    // std::list does not move its elements when another is added.
    const std::vector<const Sale*> before = *day;
    data.sales.push_back(sale("d", at(3, 1, 59)));
    EXPECT_EQ(*day, before);
    EXPECT_EQ(data.salesOfDay(at(3, 1, 0))->size(), before.size() + 1);
}

}  // namespace
}  // namespace tessaro
