#pragma once

#include <gtest/gtest.h>

#include <string_view>

#include "app/data/json.h"

namespace tessaro::test {

// The record's stored text is exactly `expected`, and reading it back (from the object and from the text)
// gives the record again.
template <class Record, class... ReadArgs>
void expectStoredForm(const Record& record, std::string_view expected, ReadArgs... readArgs) {
    EXPECT_EQ(encodeJson(record.toJson()), expected);
    EXPECT_EQ(Record::fromJson(record.toJson(), readArgs...), record);
    EXPECT_EQ(Record::fromJson(parseJson(expected), readArgs...), record);
}

}  // namespace tessaro::test
