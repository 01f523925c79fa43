#pragma once

#include <expat.h>

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace tessaro {

// Gives expat a part piece by piece without scanning a long unfinished token again for every piece. expat
// keeps a token that a piece cut off (a comment, a tag with a long attribute) and scans it from its start at
// the next call, so a token spread over n pieces would cost n times its length. Here, once a call leaves a
// long token unfinished, the pieces are held back until as many bytes again have come: the token is scanned
// a few times in all, and the whole part costs what it costs in one piece.
class ExpatFeed {
  public:
    explicit ExpatFeed(XML_Parser parser) : parser_(parser) {}

    // Gives `piece` to expat now or holds it for later; `last` gives everything held and ends the document.
    // False when expat refused the text (malformed, or stopped by a handler).
    bool feed(std::string_view piece, bool last);

  private:
    // Unfinished tokens up to this long are simply scanned again.
    static constexpr std::size_t kShortToken = std::size_t{64} << 10;
    // expat takes an int length.
    static constexpr std::size_t kMaxCall = std::size_t{1} << 30;

    XML_Parser parser_;
    std::string held_;
    std::uint64_t given_ = 0;
    std::size_t holdUntil_ = 0;
};

}  // namespace tessaro
