/*
 * Reads a ZIP container from a view of its bytes and hands out its parts. readDirectory must come
 * first: it finds the end record, walks the central directory and fills the entry table under
 * normalised names. streamPart looks a part up there, finds its data through the local header and
 * passes it on in pieces, inflating when needed; readPart and requirePart are built on it. The
 * running total is shared by all reads until the next readDirectory, so a part read twice counts
 * twice.
 */
#include "app/catalogue/xlsx/zip_archive.h"

#include <zlib.h>

#include <algorithm>
#include <stdexcept>
#include <vector>

#include "app/catalogue/import_error.h"
#include "app/catalogue/unicode_text.h"
#include "app/catalogue/xlsx/capped_sink.h"

namespace tessaro {

namespace {

// Values as readU32 assembles them from little-endian bytes: 0x06054b50 stands in the file as 50
// 4b 05 06.
constexpr std::uint32_t kEndSignature = 0x06054b50;
constexpr std::uint32_t kCentralSignature = 0x02014b50;
constexpr std::uint32_t kLocalSignature = 0x04034b50;
// Sizes of the fixed portions only; names, extra fields and comments of varying length follow
// them.
constexpr std::int64_t kEndRecordSize = 22;
constexpr std::int64_t kCentralHeaderSize = 46;
constexpr std::int64_t kLocalHeaderSize = 30;

[[noreturn]] void refuse(const char* message) {
    throw ImportError(message);
}

}  // namespace

std::uint16_t XlsxArchive::readU16(std::int64_t offset) const {
    // The comparison is signed, so with fewer than two bytes the bound goes negative and every
    // offset is refused. In 10 bytes the last valid offset is 8.
    if (offset < 0 || offset > static_cast<std::int64_t>(bytes_.size()) - 2)
        refuse("The XLSX archive is truncated.");
    const auto* p = reinterpret_cast<const unsigned char*>(bytes_.data()) + offset;
    return static_cast<std::uint16_t>(p[0] | (p[1] << 8));
}

std::uint32_t XlsxArchive::readU32(std::int64_t offset) const {
    if (offset < 0 || offset > static_cast<std::int64_t>(bytes_.size()) - 4)
        refuse("The XLSX archive is truncated.");
    const auto* p = reinterpret_cast<const unsigned char*>(bytes_.data()) + offset;
    // Each byte is widened before the shift, because a top byte of 0x80 or more shifted by 24
    // would not fit a signed int.
    return static_cast<std::uint32_t>(p[0]) | (static_cast<std::uint32_t>(p[1]) << 8) |
           (static_cast<std::uint32_t>(p[2]) << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
}

void XlsxArchive::readDirectory(std::string_view bytes) {
    bytes_ = bytes;
    entries_.clear();
    runningTotal_ = 0;
    const auto length = static_cast<std::int64_t>(bytes.size());

    std::int64_t end = -1;
    const std::int64_t lowest =
        std::max<std::int64_t>(0, length - static_cast<std::int64_t>(kEndRecordSearch));
    // The end record sits behind everything else but may carry a comment, so the search runs
    // backwards from the last place where 22 bytes fit. A file shorter than that never enters the
    // loop and is refused below.
    for (std::int64_t at = length - kEndRecordSize; at >= lowest; --at) {
        if (readU32(at) == kEndSignature) {
            end = at;
            break;
        }
    }
    if (end < 0) refuse("This XLSX file is not a valid ZIP-based workbook.");

    const std::uint64_t count = readU16(end + 10);
    if (count > kMaxEntries) refuse("This XLSX workbook contains too many archive entries.");

    std::int64_t at = readU32(end + 16);
    std::uint64_t declaredTotal = 0;
    for (std::uint64_t i = 0; i < count; ++i) {
        // The directory offset may point past the end of the file; the difference is then negative
        // and is refused here. The signature is checked before the full header length, so a wrong
        // offset near the end is reported as damage.
        if (length - at < 4) refuse("The XLSX archive is truncated.");
        if (readU32(at) != kCentralSignature) refuse("The XLSX archive directory is damaged.");
        if (length - at < kCentralHeaderSize) refuse("The XLSX archive is truncated.");
        const std::uint64_t size = readU32(at + 24);
        // Which entry is the worksheet is known only once the workbook is read; the other parts' own limit
        // is checked when they are read.
        if (size > kMaxSheetEntrySize) refuse("An XLSX archive entry expands beyond the safe limit.");
        declaredTotal += size;
        if (declaredTotal > kMaxTotalSize) refuse("This XLSX workbook expands beyond the safe limit.");
        const std::int64_t nameLength = readU16(at + 28);
        // The record is 46 bytes plus name, extra field and comment: with the 15-byte name
        // xl/workbook.xml and nothing else, the next one starts 61 bytes on. Checking next against
        // the length also covers the name read below.
        const std::int64_t next = at + kCentralHeaderSize + nameLength + readU16(at + 30) + readU16(at + 32);
        if (next > length) refuse("The XLSX archive directory is truncated.");

        Entry entry;
        entry.flags = readU16(at + 8);
        entry.method = readU16(at + 10);
        entry.compressedSize = readU32(at + 20);
        entry.localHeaderOffset = readU32(at + 42);
        entry.declaredSize = size;
        const std::string name = normalisePartPath(toValidUtf8(bytes.substr(
            static_cast<std::size_t>(at + kCentralHeaderSize), static_cast<std::size_t>(nameLength))));
        // When two entries normalise to the same name, the later one replaces the earlier, though
        // both have counted towards the declared total.
        entries_[name] = entry;
        at = next;
    }
}

// An empty part gives an empty string, which differs from the nothing given for an absent one.
std::optional<std::string> XlsxArchive::readPart(const std::string& name) {
    std::string part;
    if (!streamPart(name, kMaxEntrySize, [&](std::string_view piece) { part.append(piece); }))
        return std::nullopt;
    return part;
}

bool XlsxArchive::streamPart(const std::string& name, std::uint64_t limit,
                             const std::function<void(std::string_view)>& consume) {
    // Names are stored normalised and matched exactly, so the caller has to pass a normalised
    // name.
    const auto found = entries_.find(name);
    if (found == entries_.end()) return false;
    const Entry& entry = found->second;
    // The declared size is only a claim. It allows an early refusal, while inflateRawPieces counts
    // what really comes out.
    if (entry.declaredSize > limit) refuse("An XLSX archive entry expands beyond the safe limit.");
    if ((entry.flags & 1) != 0) refuse("Password-protected XLSX files are not supported.");

    const auto local = static_cast<std::int64_t>(entry.localHeaderOffset);
    if (readU32(local) != kLocalSignature) refuse("The XLSX archive contains a damaged file entry.");
    // The local header has its own name and extra lengths, which may differ from those in the
    // central directory, so the start of the data has to be worked out from these.
    const std::int64_t start = local + kLocalHeaderSize + readU16(local + 26) + readU16(local + 28);
    const auto length = static_cast<std::int64_t>(bytes_.size());
    // Start is compared first so that length - start cannot be negative in the second test.
    if (start > length || static_cast<std::int64_t>(entry.compressedSize) > length - start) {
        refuse("The XLSX archive entry is truncated.");
    }
    const std::string_view data =
        bytes_.substr(static_cast<std::size_t>(start), static_cast<std::size_t>(entry.compressedSize));

    // The total is checked once the part is complete, as when it was held whole: a part past its own limit
    // is refused for that first.
    std::uint64_t produced = 0;
    const auto counted = [&](std::string_view piece) {
        produced += piece.size();
        consume(piece);
    };
    if (entry.method == 0) {
        constexpr std::size_t kPiece = 65536;
        // substr shortens the last piece: 100,000 stored bytes arrive as 65,536 and 34,464.
        for (std::size_t at = 0; at < data.size(); at += kPiece) counted(data.substr(at, kPiece));
    } else if (entry.method == 8) {
        try {
            inflateRawPieces(data, limit, counted);
        } catch (const ImportError&) {
            // Passed on unchanged so that a refusal raised by the consumer keeps its own message.
            throw;
        } catch (const SinkOverflow&) {
            refuse("An XLSX archive entry expands beyond the safe limit.");
        } catch (const std::runtime_error&) {
            refuse("The XLSX file contains a damaged part.");
        }
    } else {
        refuse("This XLSX file uses an unsupported ZIP compression method.");
    }

    // The consumer has received the whole part by now, so a caller that meets this refusal must
    // drop what it collected.
    runningTotal_ += produced;
    if (runningTotal_ > kMaxTotalSize) refuse("This XLSX file is too large to open safely.");
    return true;
}

std::vector<std::string> XlsxArchive::partNames() const {
    std::vector<std::string> names;
    names.reserve(entries_.size());
    for (const auto& [name, entry] : entries_) names.push_back(name);
    return names;
}

std::string XlsxArchive::requirePart(const std::string& name) {
    auto part = readPart(name);
    if (!part) throw ImportError("The XLSX file is missing " + name + ".");
    return std::move(*part);
}

std::string inflateRaw(std::string_view data, std::size_t limit) {
    CappedSink sink(limit);
    inflateRawPieces(data, limit, [&](std::string_view piece) { sink.add(piece); });
    return sink.takeBytes();
}

void inflateRawPieces(std::string_view data, std::uint64_t limit,
                      const std::function<void(std::string_view)>& consume) {
    z_stream stream{};
    // Negative window bits select raw DEFLATE, since ZIP entries carry no zlib header or checksum.
    if (inflateInit2(&stream, -15) != Z_OK) throw std::runtime_error("the inflater could not start");
    // Releases zlib's state on every way out, including an exception from consume.
    struct EndInflate {
        z_stream* s;
        ~EndInflate() { inflateEnd(s); }
    } endInflate{&stream};

    // Reused for every piece, so the view given to consume holds good only during that call.
    std::vector<unsigned char> chunk(65536);
    std::uint64_t produced = 0;
    std::size_t consumed = 0;
    for (;;) {
        // zlib counts input in 32-bit units; a 15 MB file fits, but feed it in slices all the same.
        if (stream.avail_in == 0 && consumed < data.size()) {
            const std::size_t slice = std::min<std::size_t>(data.size() - consumed, 1u << 30);
            // The cast is there for zlib's non-const input pointer; inflate only reads through it.
            stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data.data() + consumed));
            stream.avail_in = static_cast<uInt>(slice);
            consumed += slice;
        }
        stream.next_out = chunk.data();
        stream.avail_out = static_cast<uInt>(chunk.size());
        const int status = inflate(&stream, Z_NO_FLUSH);
        const std::size_t got = chunk.size() - stream.avail_out;
        if (got > 0) {
            // produced never exceeds limit, so the subtraction cannot wrap. Output of exactly
            // limit bytes passes, and a piece that would go over is never handed on.
            if (got > limit - produced) throw SinkOverflow();
            produced += got;
            consume({reinterpret_cast<const char*>(chunk.data()), got});
        }
        if (status == Z_STREAM_END) return;
        if (status == Z_OK) continue;
        // Z_BUF_ERROR with input left means only that the output was full; anything else is a damaged stream.
        if (status == Z_BUF_ERROR && (stream.avail_in > 0 || consumed < data.size() || got > 0)) continue;
        // Data that is empty or cut short ends here too: all input is used, nothing more comes
        // out, and the end of the stream was not seen.
        throw std::runtime_error("damaged DEFLATE data");
    }
}

// Segments are kept as a stack that ".." pops; at the top it has nothing to remove and is dropped.
// Thus /xl/./worksheets/../styles.xml becomes xl/styles.xml, and ../a becomes a.
std::string normalisePartPath(std::string_view path) {
    std::vector<std::string_view> kept;
    std::size_t pos = 0;
    while (pos <= path.size()) {
        std::size_t slash = path.find('/', pos);
        // Taking the end of the path as the last slash moves pos past the size, which ends the
        // loop.
        if (slash == std::string_view::npos) slash = path.size();
        const std::string_view segment = path.substr(pos, slash - pos);
        if (segment == "..") {
            if (!kept.empty()) kept.pop_back();
        } else if (!segment.empty() && segment != ".") {
            kept.push_back(segment);
        }
        pos = slash + 1;
    }
    std::string out;
    for (std::string_view segment : kept) {
        if (!out.empty()) out.push_back('/');
        out.append(segment);
    }
    return out;
}

// A target with a leading slash counts from the archive's root, any other from xl/:
// worksheets/sheet1.xml gives xl/worksheets/sheet1.xml, and ../docProps/app.xml gives
// docProps/app.xml.
std::string resolveWorkbookTarget(std::string_view target) {
    if (!target.empty() && target.front() == '/') return normalisePartPath(target);
    return normalisePartPath("xl/" + std::string(target));
}

}  // namespace tessaro
