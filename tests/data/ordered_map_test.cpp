/*
 * Checks a map with text keys that is walked in the order its keys were first put in. The tests
 * cover that order, the addresses of the records and the independence of copies.
 */
#include "app/data/ordered_map.h"

#include <gtest/gtest.h>

#include <vector>

namespace tessaro {
namespace {

std::vector<std::string> keysOf(const OrderedMap<int>& m) {
    std::vector<std::string> keys;
    for (const auto& [k, v] : m) keys.push_back(k);
    return keys;
}

TEST(OrderedMap, KeepsFirstInsertionOrderAndReplacesInPlace) {
    OrderedMap<int> m;
    m.put("b", 1);
    m.put("a", 2);
    m.put("c", 3);
    m.put("a", 20);
    EXPECT_EQ(keysOf(m), (std::vector<std::string>{"b", "a", "c"}));
    EXPECT_EQ(*m.find("a"), 20);
    EXPECT_TRUE(m.erase("b"));
    EXPECT_FALSE(m.erase("b"));
    // Erasing b gave up its old place, so putting it back adds it at the end, after a and c.
    m.put("b", 4);
    EXPECT_EQ(keysOf(m), (std::vector<std::string>{"a", "c", "b"}));
    EXPECT_EQ(m.find("zz"), nullptr);
}

TEST(OrderedMap, RecordsStayAtTheirAddressAcrossInsertsAndOtherErases) {
    OrderedMap<int> m;
    int& first = m.put("first", 7);
    // A store that grows by reallocating would move its records here, and the reference taken
    // above would dangle.
    for (int i = 0; i < 10000; ++i) m.put("k" + std::to_string(i), i);
    m.erase("k5");
    EXPECT_EQ(&first, m.find("first"));
    EXPECT_EQ(first, 7);
}

TEST(OrderedMap, CopiesAreIndependent) {
    OrderedMap<int> m;
    m.put("a", 1);
    OrderedMap<int> copy = m;
    copy.put("a", 2);
    copy.put("b", 3);
    EXPECT_EQ(*m.find("a"), 1);
    EXPECT_EQ(m.size(), 1u);
    EXPECT_EQ(*copy.find("a"), 2);
}

}  // namespace
}  // namespace tessaro
