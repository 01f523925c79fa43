/*
 * Checks the search over past sales, its newest-first order, its limit, and the line of text shown
 * under a sale. The fixture holds the data set, and each test fills it through add before
 * searching. The same search is reached through searchSales and through a SalesSearchIndex, whose
 * texts may be prepared in steps: rebuild comes first, then addTexts until it returns true, and
 * only then a search for words.
 */
#include "app/counter/sales_history.h"

#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace tessaro {
namespace {

class SalesHistoryTest : public ::testing::Test {
  protected:
    DataSet data;

    // Returns the stored sale itself, so a test can fill in sellers and payments after adding it.
    // The reference ends when data.sales is cleared.
    Sale& add(const std::string& number, const LocalTime& time, const std::string& student,
              const std::vector<std::string>& items) {
        std::vector<SaleLine> lines;
        for (const std::string& name : items) {
            SaleLine l;
            l.name = name;
            l.qty = 1;
            lines.push_back(l);
        }
        data.sales.push_back(
            Sale(number, SaleKind::sale, time, lines, {}, std::nullopt, student, "", "", TaxMode::exclusive));
        return data.sales.back();
    }

    // Keeps the order of the result, so comparing the numbers checks the sorting as well as the
    // matches.
    std::vector<std::string> numbers(const SalesHistory& h) {
        std::vector<std::string> out;
        for (const Sale* s : h.sales) out.push_back(s->number);
        return out;
    }
};

TEST_F(SalesHistoryTest, FindsByNumberStudentOrItemIgnoringCaseAndBlanks) {
    add("S-000001", {2025, 3, 10, 9}, "Ali Hassan", {"Blue pen"});
    add("S-000002", {2025, 3, 10, 10}, "Zoë Émile", {"Ruler", "Pen refill"});
    add("S-000003", {2025, 3, 11, 8}, "", {"Uniform"});
    struct Case {
        const char* search;
        std::vector<std::string> expected;
    };
    // Blanks around the words are dropped, and case is ignored beyond plain ASCII too, as ÉMILE
    // finds Émile. "PEN" also matches the second item of S-000002.
    const std::vector<Case> cases = {
        {"", {"S-000003", "S-000002", "S-000001"}},
        {"  PEN ", {"S-000002", "S-000001"}},
        {"ali", {"S-000001"}},
        {"ÉMILE", {"S-000002"}},
        {"s-000003", {"S-000003"}},
        {"nothing like it", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.search);
        const SalesHistory h = searchSales(data, c.search);
        EXPECT_EQ(numbers(h), c.expected);
        EXPECT_FALSE(h.more);
    }
}

TEST_F(SalesHistoryTest, ListsTheNewest300AndSaysWhenThereAreMore) {
    LocalTime t{2025, 3, 1, 8};
    // A hundred sales share each time, so among equal times the one added later must come first.
    // Of 301 sales only S-0, the oldest, falls off the list.
    for (int i = 0; i < 301; ++i) add("S-" + std::to_string(i), t.addDays(i / 100), "", {"Pen"});
    const SalesHistory all = searchSales(data, "");
    ASSERT_EQ(all.sales.size(), 300u);
    EXPECT_TRUE(all.more);
    EXPECT_EQ(all.sales.front()->number, "S-300");
    EXPECT_EQ(all.sales.back()->number, "S-1");
    const SalesHistory exact = searchSales(data, "", 301);
    // A limit equal to the number of sales leaves nothing out, so there are no more to tell of.
    EXPECT_FALSE(exact.more);
}

// An index whose texts are lowered a part at a time lists at once and, once every part is in, finds what an
// index made whole finds; a search before then is refused rather than answered from part of the sales. A sale
// rung while the clock was set back still takes its place by time.
TEST_F(SalesHistoryTest, TextsLoweredInPartsFindWhatAWholeIndexFinds) {
    for (int i = 0; i < 10; ++i)
        add("S-" + std::to_string(i), {2025, 3, 1 + i, 8}, "Ali", {"Pen " + std::to_string(i)});
    // Added last but dated between S-4 and S-5, so an index that trusted the order of adding would
    // put it first.
    add("S-late", {2025, 3, 5, 9}, "Zoë", {"Ruler"});
    const SalesSearchIndex whole(data);
    for (const std::size_t step : {std::size_t{1}, std::size_t{3}, std::size_t{11}, std::size_t{50}}) {
        SCOPED_TRACE(step);
        SalesSearchIndex parts;
        // With false the sales are listed but their texts are left for addTexts.
        parts.rebuild(data, false);
        EXPECT_EQ(numbers(parts.search("")), numbers(whole.search("")));
        EXPECT_THROW(parts.search("pen"), std::logic_error);
        // Starts at one because the call that returns true ends the loop uncounted. For 11 sales,
        // steps of 3 take (11 + 2) / 3 = 4 calls, and steps of 11 or 50 take one.
        std::size_t calls = 1;
        while (!parts.addTexts(step)) ++calls;
        EXPECT_EQ(calls, (11 + step - 1) / step);
        for (const char* search : {"pen", "PEN 7", "zoë", "s-late", "ali"})
            EXPECT_EQ(numbers(parts.search(search)), numbers(whole.search(search))) << search;
    }
    // Newest first, S-9 to S-5 fill places 0 to 4; S-late, of 5 March at 9:00, comes next, ahead
    // of S-4 at 8:00 that day.
    EXPECT_EQ(numbers(whole.search("")).at(5), "S-late");

    // No sales at all: the texts are in after one step.
    data.sales.clear();
    SalesSearchIndex empty;
    empty.rebuild(data, false);
    EXPECT_TRUE(empty.addTexts(1));
    EXPECT_TRUE(empty.search("pen").sales.empty());
}

TEST_F(SalesHistoryTest, TheSubtitleNamesSellersItemsAndMethodsOnce) {
    Sale& sale = add("S-1", {2025, 3, 10, 9, 5}, "", {"Pen", "Ink", "Ruler"});
    sale.lines[0].staffName = "Mona";
    sale.lines[1].staffName = "Omar";
    sale.lines[2].staffName = "Mona";
    sale.lines[2].qty = 0.5;
    sale.payments = {{PayMethod::cash, 100}, {PayMethod::card, 50}, {PayMethod::cash, 10}};
    // Names and methods stand in the order they first appear, each once. The quantities add up to
    // 1 + 1 + 0.5 = 2.5.
    EXPECT_EQ(historySubtitle(sale), "09:05 · Mona · Omar · 2.5 items · Cash, Card");
}

}  // namespace
}  // namespace tessaro
