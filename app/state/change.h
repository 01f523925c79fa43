#pragma once

#include <cstdint>
#include <initializer_list>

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

}  // namespace tessaro
