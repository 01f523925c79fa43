#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace tessaro {

// A file's bytes handed over piece by piece, so that a large text goes to the disk as it is made instead of
// being held whole first. A sink takes the next piece (valid only during the call) and may throw; a source
// hands every piece of its bytes, in order, to the sink it is given, may throw (the write it feeds then fails
// with that failure), and may be asked more than once.
using ByteSink = std::function<void(std::string_view piece)>;
using ByteSource = std::function<void(const ByteSink& sink)>;

// Every byte of a source as one text.
inline std::string collectBytes(const ByteSource& source) {
    std::string all;
    source([&all](std::string_view piece) { all.append(piece); });
    return all;
}

}  // namespace tessaro
