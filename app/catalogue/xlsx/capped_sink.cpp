/*
 * Appends bytes within a limit, comparing with the room left to avoid overflow.
 */
#include "app/catalogue/xlsx/capped_sink.h"

namespace tessaro {

void CappedSink::add(std::string_view bytes) {
    if (bytes.size() > limit_ - bytes_.size()) throw SinkOverflow();
    bytes_.append(bytes);
}

}  // namespace tessaro
