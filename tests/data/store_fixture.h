/*
 * Puts a FileStore on a temporary folder and lets a test look at the same files from outside it.
 * Documents are planted and read as raw bytes through paths built from `folder`, so a test checks
 * what is on disk and not what the store holds in memory. The free functions build the list of
 * documents for a day and small records in which only the values passed in vary.
 */
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>

#include "app/data/file_store.h"
#include "tests/data/temp_folder.h"

namespace tessaro::test {

// A file store over a fresh data folder, with a clock the test sets.
class StoreTest : public ::testing::Test {
  protected:
    // Must stay the first member: `folder` and `store` are built from its path, and it is
    // destroyed last, so the files go after the store is gone.
    TempFolder temp;
    LocalTime now{2024, 5, 1, 10, 0, 0};
    DataFolder folder{temp.path()};
    // The clock reads `now` at each call, so assigning `now` in a test moves the store's time
    // without rebuilding it.
    FileStore store{DataFolder(temp.path()), [this] { return now; }};

    std::filesystem::path file(const std::string& name) { return folder.directory() / (name + ".json"); }
    void putDoc(const std::string& name, std::string_view bytes) { writeBytes(file(name), bytes); }
    std::string docBytes(const std::string& name) { return readBytes(file(name)); }
    Json doc(const std::string& name) { return parseJson(docBytes(name)); }
    bool hasDoc(const std::string& name) { return std::filesystem::exists(file(name)); }

    // Every file and folder beside and inside the data folder, with the files' bytes.
    std::map<std::string, std::string> snapshot() const {
        std::map<std::string, std::string> out;
        for (const auto& entry : std::filesystem::recursive_directory_iterator(temp.path())) {
            const std::string key = std::filesystem::relative(entry.path(), temp.path()).string();
            // A folder gets a marker in place of bytes, so an empty folder left behind also shows
            // when two snapshots are compared.
            out[key] = entry.is_directory() ? std::string("<folder>") : readBytes(entry.path());
        }
        return out;
    }
    // The files in the data folder whose names start with `prefix`.
    std::vector<std::string> filesStartingWith(const std::string& prefix) {
        std::vector<std::string> out;
        for (const auto& entry : std::filesystem::directory_iterator(folder.directory())) {
            const std::string name = entry.path().filename().string();
            if (name.starts_with(prefix)) out.push_back(name);
        }
        // Directory iteration has no set order; sorting lets a test compare with a fixed list.
        std::sort(out.begin(), out.end());
        return out;
    }
};

// Every collection and the four periods of `day`: each document a save can write.
inline std::vector<DocRef> everyDocOf(const LocalTime& day) {
    std::vector<DocRef> every;
    // Counts on the collection kinds running from 0 without gaps, with `exams` the last of them.
    for (int kind = 0; kind <= static_cast<int>(DocRef::Kind::exams); ++kind)
        every.push_back(DocRef::of(static_cast<DocRef::Kind>(kind)));
    every.push_back(DocRef::salesDay(day));
    every.push_back(DocRef::movesMonth(day));
    every.push_back(DocRef::entriesYear(day));
    every.push_back(DocRef::attendanceYear(day.year));
    return every;
}

inline Sale saleAt(const std::string& id, const LocalTime& time) {
    Sale sale("S-000001", SaleKind::sale, time, {}, {}, std::nullopt, "", "", "", TaxMode::exclusive);
    sale.id = id;
    return sale;
}

inline StockMove moveAt(const std::string& ref, const LocalTime& time) {
    StockMove move;
    move.productId = "p1";
    move.ref = ref;
    move.time = time;
    return move;
}

inline AccountEntry entryAt(const std::string& id, const LocalTime& time) {
    AccountEntry entry;
    entry.id = id;
    entry.party = std::string(kPartyCustomer);
    entry.partyId = "s1";
    entry.amount = 1000;
    entry.time = time;
    return entry;
}

inline LocalTime at(int year, int month, int day, int hour = 9) {
    return LocalTime{year, month, day, hour};
}

}  // namespace tessaro::test
