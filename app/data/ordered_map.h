#pragma once

#include <cstddef>
#include <iterator>
#include <list>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>

namespace tessaro {

// A map by id that keeps the order in which keys were first put in. Putting a record again under the same
// key replaces it in place. Records live in list nodes, so a reference to one stays valid until that record
// is erased, whatever else is put in or taken out. The index looks keys up by views of the entries' own keys,
// which stay where they are in their nodes: a key is held once (a large school's start puts in tens of
// thousands of them).
template <typename T>
class OrderedMap {
  public:
    using Entry = std::pair<const std::string, T>;
    using iterator = typename std::list<Entry>::iterator;
    using const_iterator = typename std::list<Entry>::const_iterator;

    OrderedMap() = default;
    OrderedMap(const OrderedMap& other) { *this = other; }
    OrderedMap& operator=(const OrderedMap& other) {
        if (this != &other) {
            clear();
            for (const auto& [key, value] : other) put(key, value);
        }
        return *this;
    }
    OrderedMap(OrderedMap&&) noexcept = default;
    OrderedMap& operator=(OrderedMap&&) noexcept = default;

    // Puts `value` under `key`: a new key goes last, an existing key keeps its place. Returns the stored
    // record.
    T& put(const std::string& key, T value) {
        const auto found = index_.find(key);
        if (found != index_.end()) {
            found->second->second = std::move(value);
            return found->second->second;
        }
        entries_.emplace_back(key, std::move(value));
        const auto it = std::prev(entries_.end());
        try {
            index_.emplace(std::string_view(it->first), it);
        } catch (...) {
            entries_.pop_back();
            throw;
        }
        return it->second;
    }

    T* find(const std::string& key) {
        const auto found = index_.find(key);
        return found == index_.end() ? nullptr : &found->second->second;
    }
    const T* find(const std::string& key) const {
        const auto found = index_.find(key);
        return found == index_.end() ? nullptr : &found->second->second;
    }
    bool contains(const std::string& key) const { return index_.count(key) != 0; }

    // Removes the record under `key`; true when there was one.
    bool erase(const std::string& key) {
        const auto found = index_.find(key);
        if (found == index_.end()) return false;
        // The index's key views the entry's: it goes first.
        const iterator entry = found->second;
        index_.erase(found);
        entries_.erase(entry);
        return true;
    }

    void clear() {
        index_.clear();
        entries_.clear();
    }
    std::size_t size() const { return entries_.size(); }
    bool empty() const { return entries_.empty(); }

    iterator begin() { return entries_.begin(); }
    iterator end() { return entries_.end(); }
    const_iterator begin() const { return entries_.begin(); }
    const_iterator end() const { return entries_.end(); }

    bool operator==(const OrderedMap& other) const { return entries_ == other.entries_; }

  private:
    std::list<Entry> entries_;
    std::unordered_map<std::string_view, iterator> index_;
};

}  // namespace tessaro
