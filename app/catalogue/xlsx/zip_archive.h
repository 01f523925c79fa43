#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace tessaro {

// The ZIP container of a workbook, read from bytes that the caller keeps alive. Every size and offset comes
// from outside, so each read is checked and all arithmetic on them is 64-bit.
class XlsxArchive {
  public:
    static constexpr std::uint64_t kMaxEntries = 4096;
    // Every part but the worksheet is held whole while it is parsed, so it stays small.
    static constexpr std::uint64_t kMaxEntrySize = 33554432;  // 32 MiB
    // The worksheet is read as a stream and never held whole: an ordinary sheet of 200,000 rows takes more
    // than 32 MiB of XML.
    static constexpr std::uint64_t kMaxSheetEntrySize = 268435456;  // 256 MiB
    // The worksheet's limit and the 64 MiB the other parts may produce together.
    static constexpr std::uint64_t kMaxTotalSize = kMaxSheetEntrySize + 67108864;
    static constexpr std::uint64_t kEndRecordSearch = 65557;  // 22-byte record + 65,535-byte comment

    struct Entry {
        std::uint64_t compressedSize = 0;
        std::uint16_t flags = 0;
        std::uint64_t localHeaderOffset = 0;
        std::uint16_t method = 0;
        std::uint64_t declaredSize = 0;
    };

    // Reads the central directory; refuses the archive (ImportError) before anything is inflated when it is
    // malformed or declares too much.
    void readDirectory(std::string_view bytes);

    // The part's bytes, or nothing when the archive has no such part. A part may produce kMaxEntrySize bytes.
    std::optional<std::string> readPart(const std::string& name);
    // Hands the part's bytes to `consume` piece by piece as they inflate, holding none of them; the part may
    // produce `limit` bytes. False when the archive has no such part. Refuses as readPart does; what the
    // consumer throws goes to the caller.
    bool streamPart(const std::string& name, std::uint64_t limit,
                    const std::function<void(std::string_view)>& consume);
    // The names of the parts, in no particular order.
    std::vector<std::string> partNames() const;
    // The part's bytes; throws "The XLSX file is missing <name>." when absent.
    std::string requirePart(const std::string& name);

    std::uint16_t readU16(std::int64_t offset) const;
    std::uint32_t readU32(std::int64_t offset) const;

  private:
    std::string_view bytes_;
    std::unordered_map<std::string, Entry> entries_;
    std::uint64_t runningTotal_ = 0;
};

// Raw DEFLATE data inflated into a CappedSink of `limit` bytes; throws SinkOverflow past the limit and
// std::runtime_error when the data is damaged.
std::string inflateRaw(std::string_view data, std::size_t limit);
// The same, handing each inflated piece to `consume` instead of keeping it.
void inflateRawPieces(std::string_view data, std::uint64_t limit,
                      const std::function<void(std::string_view)>& consume);

// A part name as the archive means it: no leading "/", no empty or "." segments, ".." removes the segment
// before it. Letter case is kept and a backslash is an ordinary character.
std::string normalisePartPath(std::string_view path);

// The part name of a relationship target of the workbook part "xl/workbook.xml".
std::string resolveWorkbookTarget(std::string_view target);

}  // namespace tessaro
