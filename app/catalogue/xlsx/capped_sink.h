#pragma once

#include <cstddef>
#include <stdexcept>
#include <string>
#include <string_view>

namespace tessaro {

// Raised when a write would take a CappedSink past its limit.
class SinkOverflow : public std::runtime_error {
  public:
    SinkOverflow() : std::runtime_error("inflated data past its limit") {}
};

// Where the inflater puts one archive entry: refuses, before growing, any write that would pass the limit.
class CappedSink {
  public:
    static constexpr std::size_t kDefaultLimit = 33554432;  // 32 MiB

    explicit CappedSink(std::size_t limit = kDefaultLimit) : limit_(limit) {}

    void add(std::string_view bytes);
    std::size_t length() const { return bytes_.size(); }
    std::string takeBytes() { return std::move(bytes_); }

  private:
    std::size_t limit_;
    std::string bytes_;
};

}  // namespace tessaro
