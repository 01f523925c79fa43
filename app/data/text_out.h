#pragma once

#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

namespace tessaro {

// Appends to a string that is grown ahead of the text, so that each piece costs one bounds check and a copy
// instead of a call into the string for every character: documents of several MiB are written out after each
// change. The string gets its final length when the writer goes; nothing else may use it meanwhile.
class TextOut {
  public:
    // `expected`: about how long the text will be, when that is known (from the last time it was written,
    // say), so that the string grows once.
    explicit TextOut(std::string& s, std::size_t expected = 0) : s_(s), at_(s.size()) {
        if (expected > 0) s_.resize(at_ + expected);
    }
    // Writes over `s` from its start, in the room it has already, without clearing it first: a buffer kept
    // from an earlier text is used again at the cost of the new text only.
    struct Overwrite {};
    TextOut(std::string& s, Overwrite) : s_(s), at_(0) { s_.resize(s_.capacity()); }
    ~TextOut() { s_.resize(at_); }
    TextOut(const TextOut&) = delete;
    TextOut& operator=(const TextOut&) = delete;

    // Room for at least `n` more characters at the returned place; advance() then keeps those written.
    char* room(std::size_t n) {
        if (s_.size() - at_ < n) grow(n);
        return s_.data() + at_;
    }
    void advance(std::size_t n) { at_ += n; }
    void put(char c) {
        *room(1) = c;
        ++at_;
    }
    void put(std::string_view text) {
        if (text.empty()) return;
        std::memcpy(room(text.size()), text.data(), text.size());
        at_ += text.size();
    }

  private:
    void grow(std::size_t n);

    std::string& s_;
    std::size_t at_;
};

// A text as stored JSON writes a string: quoted, with '"', '\\' and control characters escaped and U+FFFD for
// each malformed UTF-8 sequence, so that the text always reads back.
void putJsonText(TextOut& out, std::string_view text);
void putWhole(TextOut& out, std::int64_t value);
void putWhole(TextOut& out, std::uint64_t value);
// The shortest text of a finite real that reads back exactly (5.0, 1.5, 1e+21, 1e-7); a real that is not
// finite fails with JsonError.
void putReal(TextOut& out, double value);

}  // namespace tessaro
