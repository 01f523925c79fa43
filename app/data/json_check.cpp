#include "app/data/json_check.h"

#include <charconv>
#include <cstdint>
#include <cstring>
#include <vector>

#include "app/data/json.h"
#include "app/data/plain_bytes.h"
#include "app/data/text.h"

namespace tessaro {

namespace {

// Objects with more keys than this are left to the tree, whose key index makes duplicates cheap to find.
constexpr std::size_t kMaxKeysChecked = 64;

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

class WrittenFormCheck {
  public:
    explicit WrittenFormCheck(std::string_view text) : s_(text) {}

    bool run() {
        if (!value()) return false;
        while (true) {
            if (open_.empty()) return at_ == s_.size();
            if (at_ >= s_.size()) return false;
            const char c = s_[at_++];
            Open& top = open_.back();
            if (c == ',') {
                if (top.object && !key()) return false;
                if (!value()) return false;
            } else if (c == (top.object ? '}' : ']')) {
                keys_.resize(top.firstKey);
                open_.pop_back();
            } else {
                return false;
            }
        }
    }

  private:
    struct Open {
        bool object = false;
        std::size_t firstKey = 0;  // where the object's keys start in keys_
    };

    // One value; a container is only opened, its elements follow in run().
    bool value() {
        if (at_ >= s_.size() || ++values_ > kMaxJsonValues) return false;
        const char c = s_[at_];
        if (c == '{' || c == '[') {
            if (open_.size() >= static_cast<std::size_t>(kMaxJsonDepth) || ++containers_ > kMaxJsonContainers)
                return false;
            ++at_;
            const bool object = c == '{';
            if (at_ < s_.size() && s_[at_] == (object ? '}' : ']')) {
                ++at_;
                return true;
            }
            open_.push_back({object, keys_.size()});
            return object ? key() && value() : value();
        }
        if (c == '"') return text(nullptr);
        if (c == '-' || isDigit(c)) return number();
        return word("true") || word("false") || word("null");
    }

    // A key, its colon, and no other key of the same object before it. Keys compare as written: each text
    // has only one written form.
    bool key() {
        std::string_view k;
        if (at_ >= s_.size() || s_[at_] != '"' || !text(&k)) return false;
        const std::size_t first = open_.back().firstKey;
        if (keys_.size() - first >= kMaxKeysChecked) return false;
        for (std::size_t i = first; i < keys_.size(); ++i) {
            if (keys_[i] == k) return false;
        }
        keys_.push_back(k);
        if (at_ >= s_.size() || s_[at_] != ':') return false;
        ++at_;
        return true;
    }

    bool word(std::string_view w) {
        if (s_.substr(at_, w.size()) != w) return false;
        at_ += w.size();
        return true;
    }

    // A text whose only escapes are those the writer uses for a quote, a backslash and the control
    // characters with a short escape; any other escape (\u, \/) is read well but written differently.
    bool text(std::string_view* out) {
        const std::size_t start = ++at_;
        while (at_ < s_.size()) {
            // Most of a document is plain ASCII inside texts: eight bytes at a time while none needs a look.
            for (std::uint64_t w; at_ + sizeof w <= s_.size(); at_ += sizeof w) {
                std::memcpy(&w, s_.data() + at_, sizeof w);
                if (anyNotPlain(w)) break;
            }
            if (at_ >= s_.size()) break;
            const auto c = static_cast<unsigned char>(s_[at_]);
            if (c == '"') {
                if (out != nullptr) *out = s_.substr(start, at_ - start);
                ++at_;
                return true;
            }
            if (c == '\\') {
                if (at_ + 1 >= s_.size()) return false;
                switch (s_[at_ + 1]) {
                    case '"':
                    case '\\':
                    case 'b':
                    case 'f':
                    case 'n':
                    case 'r':
                    case 't':
                        at_ += 2;
                        continue;
                    default:
                        return false;
                }
            }
            if (c < 0x20) return false;
            if (c < 0x80) {
                ++at_;
            } else if (!nextCodePoint(s_, at_)) {
                return false;
            }
        }
        return false;
    }

    bool number() {
        const std::size_t start = at_;
        if (s_[at_] == '-') ++at_;
        if (at_ >= s_.size() || !isDigit(s_[at_])) return false;
        if (s_[at_] == '0') {
            ++at_;
        } else {
            while (at_ < s_.size() && isDigit(s_[at_])) ++at_;
        }
        bool real = false;
        if (at_ < s_.size() && s_[at_] == '.') {
            real = true;
            if (!digits()) return false;
        }
        if (at_ < s_.size() && (s_[at_] == 'e' || s_[at_] == 'E')) {
            real = true;
            if (at_ + 1 < s_.size() && (s_[at_ + 1] == '+' || s_[at_ + 1] == '-')) ++at_;
            if (!digits()) return false;
        }
        const std::string_view token = s_.substr(start, at_ - start);
        const char* const end = token.data() + token.size();
        if (!real) {
            // The reader keeps whole numbers within int64 as they are; "-0", a leading zero or one past the
            // range would be written otherwise.
            std::int64_t v = 0;
            const auto [ptr, ec] = std::from_chars(token.data(), end, v);
            if (ec != std::errc() || ptr != end) return false;
            char buf[24];
            const auto written = std::to_chars(buf, buf + sizeof buf, v);
            return std::string_view(buf, static_cast<std::size_t>(written.ptr - buf)) == token;
        }
        double v = 0;
        const auto [ptr, ec] = std::from_chars(token.data(), end, v);
        if (ec != std::errc() || ptr != end) return false;
        try {
            return formatReal(v) == token;
        } catch (const JsonError&) {
            return false;
        }
    }

    // Moves past the character at at_ and at least one digit after it.
    bool digits() {
        ++at_;
        if (at_ >= s_.size() || !isDigit(s_[at_])) return false;
        while (at_ < s_.size() && isDigit(s_[at_])) ++at_;
        return true;
    }

    std::string_view s_;
    std::size_t at_ = 0;
    std::size_t values_ = 0;
    std::size_t containers_ = 0;
    std::vector<Open> open_;
    std::vector<std::string_view> keys_;
};

}  // namespace

bool isWrittenJson(std::string_view text) {
    return WrittenFormCheck(text).run();
}

}  // namespace tessaro
