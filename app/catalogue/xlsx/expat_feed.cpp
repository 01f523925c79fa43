/*
 * Passes pieces of XML to expat, holding them back after a long token was left unfinished. Each
 * successful parse sets the threshold for the next call.
 */
#include "app/catalogue/xlsx/expat_feed.h"

#include <algorithm>

namespace tessaro {

bool ExpatFeed::feed(std::string_view piece, bool last) {
    if (!last && held_.size() + piece.size() < holdUntil_) {
        held_.append(piece);
        return true;
    }
    std::string_view text = piece;
    if (!held_.empty()) {
        held_.append(piece);
        text = held_;
    }
    bool refused = false;
    // Runs at least once, since an empty last piece must still end the document.
    do {
        const std::size_t size = std::min(text.size(), kMaxCall);
        const bool final = last && size == text.size();
        if (XML_Parse(parser_, text.data(), static_cast<int>(size), final ? XML_TRUE : XML_FALSE) !=
            XML_STATUS_OK) {
            refused = true;
            break;
        }
        given_ += size;
        text.remove_prefix(size);
    } while (!text.empty());
    // Cleared only now, because text may view held_.
    held_.clear();
    if (refused) return false;
    // Outside a handler, the byte index is where expat will go on: the start of the token it could not
    // finish.
    const XML_Index at = XML_GetCurrentByteIndex(parser_);
    const std::uint64_t unfinished =
        at >= 0 && static_cast<std::uint64_t>(at) <= given_ ? given_ - static_cast<std::uint64_t>(at) : 0;
    // With 100 KiB unfinished, pieces wait until another 100 KiB has gathered; 0 holds nothing.
    holdUntil_ = unfinished > kShortToken ? static_cast<std::size_t>(unfinished) : 0;
    return true;
}

}  // namespace tessaro
