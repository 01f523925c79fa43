/*
 * Builds ZIP archives in memory as byte strings and, on top of that, a minimal spreadsheet
 * workbook. Entries queue up in call order and nothing is encoded until layout() runs. It prepares
 * the data of all entries, then appends local headers with data, the central directory and the end
 * record to one growing string. The offsets it notes on the way let a caller overwrite header
 * fields in the finished bytes with putU16 and putU32. An entry's overrides reach the archive
 * unchecked, so headers and data can contradict each other.
 */
#include "tests/catalogue/zip_writer.h"

#include <zlib.h>

#include <stdexcept>

namespace tessaro::test {

namespace {

// ZIP numbers are little-endian, so the low byte goes first. Bits above the sixteenth are dropped.
void appendU16(std::string& out, std::uint32_t value) {
    out.push_back(static_cast<char>(value & 0xFF));
    out.push_back(static_cast<char>((value >> 8) & 0xFF));
}

// The low half goes first: 0x04034b50 becomes 50 4B 03 04, which is "PK" followed by 3 and 4.
void appendU32(std::string& out, std::uint32_t value) {
    appendU16(out, value & 0xFFFF);
    appendU16(out, value >> 16);
}

}  // namespace

// Overwrites two bytes in place and never grows the string, so offset + 1 must already lie inside
// it; operator[] does not check. The flags of entry i, for example, sit at centralHeaders[i] + 8.
void putU16(std::string& bytes, std::size_t offset, std::uint16_t value) {
    bytes[offset] = static_cast<char>(value & 0xFF);
    bytes[offset + 1] = static_cast<char>(value >> 8);
}

void putU32(std::string& bytes, std::size_t offset, std::uint32_t value) {
    putU16(bytes, offset, static_cast<std::uint16_t>(value & 0xFFFF));
    putU16(bytes, offset + 2, static_cast<std::uint16_t>(value >> 16));
}

std::string deflateRaw(std::string_view content) {
    z_stream stream{};
    // Negative window bits make zlib leave out its own header and trailer, because a ZIP entry
    // holds the bare deflate stream.
    if (deflateInit2(&stream, 9, Z_DEFLATED, -15, 9, Z_DEFAULT_STRATEGY) != Z_OK) {
        throw std::runtime_error("deflateInit2");
    }
    // deflateBound needs the initialised stream. Its upper limit gives Z_FINISH enough room to
    // complete in a single call.
    std::string out(deflateBound(&stream, static_cast<uLong>(content.size())), '\0');
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(content.data()));
    stream.avail_in = static_cast<uInt>(content.size());
    stream.next_out = reinterpret_cast<Bytef*>(out.data());
    stream.avail_out = static_cast<uInt>(out.size());
    const int status = deflate(&stream, Z_FINISH);
    // Cuts the buffer to the bytes really written. The status is tested only after deflateEnd, so
    // a failed run still releases the stream's state before throwing.
    out.resize(stream.total_out);
    deflateEnd(&stream);
    if (status != Z_STREAM_END) throw std::runtime_error("deflate");
    return out;
}

// The braces follow ZipEntry's field order: deflate, flags, then the three overrides, left empty
// so that the headers describe the real data.
ZipWriter& ZipWriter::stored(std::string name, std::string content) {
    return add({std::move(name), std::move(content), false, 0, {}, {}, {}});
}

ZipWriter& ZipWriter::deflated(std::string name, std::string content) {
    return add({std::move(name), std::move(content), true, 0, {}, {}, {}});
}

// Names are not compared, so adding one twice writes two entries. Returning the writer allows
// chained calls.
ZipWriter& ZipWriter::add(ZipEntry entry) {
    entries_.push_back(std::move(entry));
    return *this;
}

ZipLayout ZipWriter::layout(std::string_view comment) const {
    ZipLayout out;
    std::string& bytes = out.bytes;
    std::vector<std::string> data;
    // Both header loops need the final data size, so the data is made once beforehand. rawData
    // wins even when it holds an empty string, which writes no data at all.
    for (const ZipEntry& entry : entries_) {
        data.push_back(entry.rawData   ? *entry.rawData
                       : entry.deflate ? deflateRaw(entry.content)
                                       : entry.content);
    }
    // An override changes only the number in the two headers, not how the data was made. Without
    // one it is 8 for deflate or 0 for stored.
    auto methodOf = [](const ZipEntry& entry) -> std::uint16_t {
        return entry.method ? *entry.method : entry.deflate ? 8 : 0;
    };
    for (std::size_t i = 0; i < entries_.size(); ++i) {
        const ZipEntry& entry = entries_[i];
        out.localHeaders.push_back(bytes.size());
        appendU32(bytes, 0x04034b50);
        appendU16(bytes, 20);
        appendU16(bytes, entry.flags);
        appendU16(bytes, methodOf(entry));
        appendU32(bytes, 0);  // time and date
        // The checksum covers the uncompressed content, even when rawData replaces what is
        // written.
        appendU32(bytes,
                  static_cast<std::uint32_t>(crc32(0, reinterpret_cast<const Bytef*>(entry.content.data()),
                                                   static_cast<uInt>(entry.content.size()))));
        appendU32(bytes, static_cast<std::uint32_t>(data[i].size()));
        appendU32(bytes, entry.declaredSize.value_or(static_cast<std::uint32_t>(entry.content.size())));
        appendU16(bytes, static_cast<std::uint32_t>(entry.name.size()));
        appendU16(bytes, 0);
        bytes += entry.name;
        bytes += data[i];
    }
    const std::size_t directory = bytes.size();
    for (std::size_t i = 0; i < entries_.size(); ++i) {
        const ZipEntry& entry = entries_[i];
        out.centralHeaders.push_back(bytes.size());
        appendU32(bytes, 0x02014b50);
        appendU16(bytes, 20);
        appendU16(bytes, 20);
        appendU16(bytes, entry.flags);
        appendU16(bytes, methodOf(entry));
        appendU32(bytes, 0);
        appendU32(bytes,
                  static_cast<std::uint32_t>(crc32(0, reinterpret_cast<const Bytef*>(entry.content.data()),
                                                   static_cast<uInt>(entry.content.size()))));
        appendU32(bytes, static_cast<std::uint32_t>(data[i].size()));
        appendU32(bytes, entry.declaredSize.value_or(static_cast<std::uint32_t>(entry.content.size())));
        appendU16(bytes, static_cast<std::uint32_t>(entry.name.size()));
        appendU16(bytes, 0);  // extra field
        appendU16(bytes, 0);  // comment
        appendU16(bytes, 0);  // disk
        appendU16(bytes, 0);  // internal attributes
        appendU32(bytes, 0);  // external attributes
        // Points back to the first byte of the entry's local header, counted from the start of the
        // archive.
        appendU32(bytes, static_cast<std::uint32_t>(out.localHeaders[i]));
        bytes += entry.name;
    }
    const std::size_t directorySize = bytes.size() - directory;
    out.endRecord = bytes.size();
    appendU32(bytes, 0x06054b50);
    appendU16(bytes, 0);
    appendU16(bytes, 0);
    // The count is written twice, for this disk and for the whole archive. Each field has 16 bits,
    // so 65537 entries would be written as 1.
    appendU16(bytes, static_cast<std::uint32_t>(entries_.size() & 0xFFFF));
    appendU16(bytes, static_cast<std::uint32_t>(entries_.size() & 0xFFFF));
    appendU32(bytes, static_cast<std::uint32_t>(directorySize));
    appendU32(bytes, static_cast<std::uint32_t>(directory));
    appendU16(bytes, static_cast<std::uint32_t>(comment.size()));
    bytes += comment;
    return out;
}

// The parts are pasted in as ready XML without escaping. The sheet is reached through rId1, which
// the relationships part maps to worksheets/sheet1.xml, so both ids must stay equal.
std::string workbook(const WorkbookParts& parts) {
    ZipWriter zip;
    std::string book = R"(<?xml version="1.0" encoding="UTF-8" standalone="yes"?>)"
                       R"(<workbook xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main")"
                       R"( xmlns:r="http://schemas.openxmlformats.org/officeDocument/2006/relationships">)";
    if (!parts.workbookPr.empty()) book += "<workbookPr " + parts.workbookPr + "/>";
    book += R"(<sheets><sheet name="Items" sheetId="1" r:id="rId1"/></sheets></workbook>)";
    zip.deflated("xl/workbook.xml", book);
    zip.deflated(
        "xl/_rels/workbook.xml.rels",
        R"(<Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships">)"
        R"(<Relationship Id="rId1" Type="worksheet" Target="worksheets/sheet1.xml"/></Relationships>)");
    // Absent and empty differ here: an empty string still writes a part with an empty <sst>.
    if (parts.sharedStrings) zip.deflated("xl/sharedStrings.xml", "<sst>" + *parts.sharedStrings + "</sst>");
    if (parts.styles) zip.deflated("xl/styles.xml", *parts.styles);
    zip.deflated("xl/worksheets/sheet1.xml",
                 "<worksheet><sheetData>" + parts.sheetData + "</sheetData></worksheet>");
    return zip.bytes();
}

}  // namespace tessaro::test
