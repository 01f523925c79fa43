#pragma once

#include <algorithm>
#include <initializer_list>
#include <map>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "app/data/enums.h"

namespace tessaro {

// The attendance marks of one class on one day, by student id, in id order: a map's interface over one sorted
// array. Two years of a large school's registers hold close to a million marks; a node per mark took five
// times the memory of the marks' text. Marks are read and written in id order, so filling one goes at the
// end; putting in or taking out one mark moves the marks after it (a class has a few dozen).
class MarkMap {
  public:
    using key_type = std::string;
    using mapped_type = Mark;
    using value_type = std::pair<std::string, Mark>;
    using Entries = std::vector<value_type>;
    using iterator = Entries::iterator;
    using const_iterator = Entries::const_iterator;
    using size_type = std::size_t;

    MarkMap() = default;
    MarkMap(std::initializer_list<value_type> marks) {
        for (const auto& [id, mark] : marks) insert_or_assign(id, mark);
    }
    // Converts from the ordered map that callers build a day's marks in.
    MarkMap(const std::map<std::string, Mark>& marks) : entries_(marks.begin(), marks.end()) {}

    iterator begin() { return entries_.begin(); }
    iterator end() { return entries_.end(); }
    const_iterator begin() const { return entries_.begin(); }
    const_iterator end() const { return entries_.end(); }
    size_type size() const { return entries_.size(); }
    bool empty() const { return entries_.empty(); }
    void clear() { entries_.clear(); }
    // Room for `count` marks: a register read from its document takes no more memory than its marks need.
    void reserve(size_type count) { entries_.reserve(count); }

    iterator find(std::string_view id) {
        return entries_.begin() + (findIn(entries_, id) - entries_.cbegin());
    }
    const_iterator find(std::string_view id) const { return findIn(entries_, id); }
    size_type count(std::string_view id) const { return find(id) == end() ? 0 : 1; }
    bool contains(std::string_view id) const { return find(id) != end(); }

    Mark& at(std::string_view id) {
        const auto found = find(id);
        if (found == end()) throw std::out_of_range("no mark for this student");
        return found->second;
    }
    const Mark& at(std::string_view id) const {
        const auto found = find(id);
        if (found == end()) throw std::out_of_range("no mark for this student");
        return found->second;
    }

    // The student's mark, made present when there was none (as a map's default value).
    Mark& operator[](const std::string& id) { return insert(id, Mark::present, false).first->second; }
    std::pair<iterator, bool> insert_or_assign(const std::string& id, Mark mark) {
        return insert(id, mark, true);
    }
    std::pair<iterator, bool> emplace(const std::string& id, Mark mark) { return insert(id, mark, false); }
    std::pair<iterator, bool> try_emplace(const std::string& id, Mark mark) {
        return insert(id, mark, false);
    }

    size_type erase(std::string_view id) {
        const auto found = find(id);
        if (found == end()) return 0;
        entries_.erase(found);
        return 1;
    }
    iterator erase(const_iterator at) { return entries_.erase(at); }

    bool operator==(const MarkMap&) const = default;
    bool operator==(const std::map<std::string, Mark>& other) const {
        return std::equal(begin(), end(), other.begin(), other.end(), [](const value_type& a, const auto& b) {
            return a.first == b.first && a.second == b.second;
        });
    }

  private:
    static const_iterator lowerBoundIn(const Entries& entries, std::string_view id) {
        // Filling in order: the new id is past the last one.
        if (entries.empty() || entries.back().first < id) return entries.end();
        return std::lower_bound(
            entries.begin(), entries.end(), id,
            [](const value_type& entry, std::string_view key) { return entry.first < key; });
    }
    static const_iterator findIn(const Entries& entries, std::string_view id) {
        const auto at = lowerBoundIn(entries, id);
        return at != entries.end() && at->first == id ? at : entries.end();
    }
    iterator lowerBound(std::string_view id) {
        return entries_.begin() + (lowerBoundIn(entries_, id) - entries_.cbegin());
    }
    std::pair<iterator, bool> insert(const std::string& id, Mark mark, bool assign) {
        const auto at = lowerBound(id);
        if (at != entries_.end() && at->first == id) {
            if (assign) at->second = mark;
            return {at, false};
        }
        return {entries_.emplace(at, id, mark), true};
    }

    Entries entries_;
};

}  // namespace tessaro
