/*
 * Checks how a document reference becomes a file name, how lists of references merge, and that one
 * save call with such a list writes the documents it names and leaves another unwritten. The first
 * two tests need no store; the last runs on the store fixture and reads the written documents back
 * through it.
 */
#include "app/data/doc_ref.h"

#include <gtest/gtest.h>

#include "tests/data/store_fixture.h"

namespace tessaro::test {
namespace {

TEST(DocRef, NamesEachDocumentByWhatItHolds) {
    const LocalTime t{2025, 3, 14, 9, 30, 0};
    const std::pair<DocRef, const char*> cases[] = {
        {DocRef::of(DocRef::Kind::students), "customers.json"},
        {DocRef::of(DocRef::Kind::heldBills), "held.json"},
        {DocRef::of(DocRef::Kind::counters), "counters.json"},
        {DocRef::salesDay(t), "sales-2025-03-14.json"},
        {DocRef::movesMonth(t), "moves-2025-03.json"},
        {DocRef::entriesYear(t), "entries-2025.json"},
        {DocRef::attendanceYear(2024), "attendance-2024.json"},
    };
    for (const auto& [ref, name] : cases) EXPECT_EQ(ref.docName(), name);
}

TEST(DocRef, MergingKeepsTheFirstMentionOfEachDocument) {
    DocRefs into{DocRef::of(DocRef::Kind::charges), DocRef::entriesYear({2025, 1, 2})};
    // A yearly reference is the same for any time in its year: 2025-01-02 and 2025-12-31 both give
    // entries-2025.json, so the second is dropped. The 2024 one is new and goes to the end.
    mergeDocRefs(into, {DocRef::entriesYear({2025, 12, 31}), DocRef::of(DocRef::Kind::students),
                        DocRef::entriesYear({2024, 6, 1})});
    std::vector<std::string> names;
    for (const DocRef& ref : into) names.push_back(ref.docName());
    EXPECT_EQ(names, (std::vector<std::string>{"charges.json", "entries-2025.json", "customers.json",
                                               "entries-2024.json"}));
}

using GroupSave = StoreTest;

TEST_F(GroupSave, WritesEveryListedDocumentFromTheData) {
    DataSet data;
    data.counters.put("sale", 7);
    data.entries.push_back(AccountEntry::fromJson(
        parseJson(R"({"id":"e1","time":"2024-05-01T10:00:00.000000","party":"customer","amount":5})")));
    // The fixture's now lies in 2024, the year of the entry above.
    store.save(data, {DocRef::of(DocRef::Kind::counters), DocRef::entriesYear(now)});
    EXPECT_EQ(doc("counters.json")["sale"], 7);
    EXPECT_EQ(doc("entries-2024.json").size(), 1u);
    EXPECT_FALSE(hasDoc("customers.json"));
}

}  // namespace
}  // namespace tessaro::test
