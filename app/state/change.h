#pragma once

#include <cstdint>
#include <initializer_list>

#include "app/data/doc_ref.h"

namespace tessaro {

// A collection of the data that an operation can change. Screens name the ones they show and refresh only
// when one of those changed.
enum class Change : std::uint8_t {
    settings,
    students,
    classes,
    staff,
    products,  // the items and their stock moves
    sales,
    openBill,
    heldBills,
    shifts,
    entries,
    charges,
    attendance,
    exams,
    suppliers,
};

// A small set of changes: Changes{Change::students, Change::charges}, `a | b`, `.has(Change::x)`.
class Changes {
  public:
    constexpr Changes() = default;
    constexpr Changes(Change change) : bits_(bit(change)) {}
    constexpr Changes(std::initializer_list<Change> changes) {
        for (Change change : changes) bits_ |= bit(change);
    }
    // Every collection: a load or a restore replaced all the data.
    static constexpr Changes all() {
        Changes every;
        every.bits_ = bit(Change::suppliers) * 2 - 1;
        return every;
    }

    constexpr bool has(Change change) const { return (bits_ & bit(change)) != 0; }
    // True when the two sets share a collection.
    constexpr bool overlaps(const Changes& other) const { return (bits_ & other.bits_) != 0; }
    constexpr bool empty() const { return bits_ == 0; }
    constexpr Changes operator|(const Changes& other) const {
        Changes both;
        both.bits_ = bits_ | other.bits_;
        return both;
    }
    constexpr Changes& operator|=(const Changes& other) {
        bits_ |= other.bits_;
        return *this;
    }
    constexpr bool operator==(const Changes&) const = default;

  private:
    static constexpr std::uint32_t bit(Change change) {
        return std::uint32_t{1} << static_cast<unsigned>(change);
    }

    std::uint32_t bits_ = 0;
};

// What the screens see change when a document is written: each document kind is one collection, and a
// period's documents are their collection's (the stock moves are the items'). The numbering counters show
// nowhere.
constexpr Changes changeOf(DocRef::Kind kind) {
    switch (kind) {
        case DocRef::Kind::settings:
            return Change::settings;
        case DocRef::Kind::products:
            return Change::products;
        case DocRef::Kind::students:
            return Change::students;
        case DocRef::Kind::suppliers:
            return Change::suppliers;
        case DocRef::Kind::counters:
            return {};
        case DocRef::Kind::shifts:
            return Change::shifts;
        case DocRef::Kind::heldBills:
            return Change::heldBills;
        case DocRef::Kind::staff:
            return Change::staff;
        case DocRef::Kind::classes:
            return Change::classes;
        case DocRef::Kind::charges:
            return Change::charges;
        case DocRef::Kind::exams:
            return Change::exams;
        case DocRef::Kind::salesDay:
            return Change::sales;
        case DocRef::Kind::movesMonth:
            return Change::products;
        case DocRef::Kind::entriesYear:
            return Change::entries;
        case DocRef::Kind::attendanceYear:
            return Change::attendance;
    }
    return {};
}

// The collections the documents hold.
inline Changes changesOf(const DocRefs& docs) {
    Changes changes;
    for (const DocRef& doc : docs) changes |= changeOf(doc.kind);
    return changes;
}

}  // namespace tessaro
