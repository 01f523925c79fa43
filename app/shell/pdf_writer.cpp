/*
 * Builds a one-page PDF in memory around one RGB picture. writeImagePdf compresses the pixels
 * first, so a picture that does not fit its stated size throws before any document text is built.
 * It then appends the objects to a PdfBuilder, which notes the byte offset of each and writes them
 * out as the cross-reference table in finish. References such as "5 0 R" are typed by hand in the
 * object bodies, so the order of the object calls and those numbers have to change together.
 */
#include "app/shell/pdf_writer.h"

#include <charconv>
#include <cmath>
#include <stdexcept>
#include <vector>

#include <zlib.h>

#include "app/data/text.h"

namespace tessaro {

namespace {

// Hundredths of a point are finer than any printer; two decimals also keep A5 at the 419.53 x 595.28 that
// readers report.
std::string pdfNumber(double x) {
    // to_chars would write "inf" or "nan" here, which is no number in PDF syntax.
    if (!std::isfinite(x)) throw std::invalid_argument("a page measure is not finite");
    char buf[64];
    const auto res = std::to_chars(buf, buf + sizeof buf, x, std::chars_format::fixed, 2);
    // A huge double in fixed notation can need over 300 digits; one that does not fit the buffer
    // is refused instead of being cut.
    if (res.ec != std::errc{}) throw std::invalid_argument("a page measure is out of range");
    // Two decimals are always present, so stripping zeros stops at the point at the latest:
    // "100.00" becomes "100." and then "100", while "100.50" becomes "100.5".
    std::string s(buf, res.ptr);
    while (s.back() == '0') s.pop_back();
    if (s.back() == '.') s.pop_back();
    // A tiny negative such as -0.001 rounds to "-0.00", which the stripping leaves as "-0".
    if (s == "-0") s = "0";
    return s;
}

void appendHex16(std::string& out, unsigned unit) {
    static constexpr char digits[] = "0123456789ABCDEF";
    for (int shift = 12; shift >= 0; shift -= 4) out += digits[(unit >> shift) & 0xF];
}

std::string deflatePixels(const RgbImage& image) {
    if (image.width <= 0 || image.height <= 0) throw std::invalid_argument("the picture has no pixels");
    const auto width = static_cast<std::size_t>(image.width);
    const auto height = static_cast<std::size_t>(image.height);
    const std::size_t row = width * 3;
    const std::size_t stride = image.bytesPerLine == 0 ? row : image.bytesPerLine;
    // Divides and subtracts instead of multiplying first, so a huge height cannot overflow the
    // check. The last row may lack its padding: width 2, height 3 and stride 8 need 8 * 2 + 6 = 22
    // bytes, not 24.
    if (stride < row || image.pixels.size() / stride < height - 1 ||
        image.pixels.size() - stride * (height - 1) < row)
        throw std::invalid_argument("the pixels do not match the picture's size");

    // A whole row goes to zlib in one call, and avail_in is a 32-bit count.
    if (row > 0xFFFFFFFFu) throw std::invalid_argument("the picture is too wide");

    z_stream z{};
    if (deflateInit(&z, Z_DEFAULT_COMPRESSION) != Z_OK) throw std::runtime_error("cannot start compression");
    // Created only after deflateInit succeeded, so the zlib state is released on return and also
    // when pump throws.
    struct End {
        z_stream& z;
        ~End() { deflateEnd(&z); }
    } end{z};
    std::string out;
    std::vector<unsigned char> chunk(1 << 16);
    auto pump = [&](const std::uint8_t* data, std::size_t size, int flush) {
        z.next_in = const_cast<Bytef*>(data);
        z.avail_in = static_cast<uInt>(size);
        int rc = Z_OK;
        // A full chunk means deflate may hold more output, so it is called again until room is
        // left over; by then the input is used up. When finishing, the loop also waits for
        // Z_STREAM_END. Z_BUF_ERROR is not a failure here: it only says that a repeated call had
        // nothing to do.
        do {
            z.next_out = chunk.data();
            z.avail_out = static_cast<uInt>(chunk.size());
            rc = deflate(&z, flush);
            if (rc == Z_STREAM_ERROR) throw std::runtime_error("compression failed");
            out.append(reinterpret_cast<const char*>(chunk.data()), chunk.size() - z.avail_out);
        } while (z.avail_out == 0 || (flush == Z_FINISH && rc != Z_STREAM_END));
    };
    // Row by row, so that padded rows need no copy and no single call exceeds zlib's 32-bit counts.
    for (std::size_t y = 0; y < height; ++y) pump(image.pixels.data() + y * stride, row, Z_NO_FLUSH);
    // Rows may still sit in zlib's buffers; without this call the stream would have no end.
    pump(nullptr, 0, Z_FINISH);
    return out;
}

class PdfBuilder {
  public:
    // The header has to be in place before the first object, because offsets count from the first
    // byte of the file. The bytes above 0x7F in its second line mark the file as binary.
    PdfBuilder() { out_ = "%PDF-1.4\n%\xE2\xE3\xCF\xD3\n"; }

    // An object's number is its position in offsets_, counted from 1. The offset is taken before
    // the "N 0 obj" line is written, since the table must point at that line.
    void beginObject() {
        offsets_.push_back(out_.size());
        out_ += std::to_string(offsets_.size()) + " 0 obj\n";
    }
    void object(std::string_view body) {
        beginObject();
        out_ += body;
        out_ += "\nendobj\n";
    }
    void streamObject(std::string dictionary, std::string_view data) {
        beginObject();
        // /Length counts the data alone, without the line break added before "endstream".
        out_ += "<< " + dictionary + " /Length " + std::to_string(data.size()) + " >>\nstream\n";
        out_ += data;
        out_ += "\nendstream\nendobj\n";
    }

    std::string finish(int root, int info) {
        const std::size_t xref = out_.size();
        // One more than the objects written, for the free entry 0 that heads the table.
        const std::size_t count = offsets_.size() + 1;
        out_ += "xref\n0 " + std::to_string(count) + "\n0000000000 65535 f \n";
        for (const std::size_t offset : offsets_) {
            std::string digits = std::to_string(offset);
            // Readers find entries by position, so each is exactly 20 bytes: offset 15 becomes
            // "0000000015 00000 n " and a line break.
            out_ += std::string(10 - digits.size(), '0') + digits + " 00000 n \n";
        }
        out_ += "trailer\n<< /Size " + std::to_string(count) + " /Root " + std::to_string(root) +
                " 0 R /Info " + std::to_string(info) + " 0 R >>\nstartxref\n" + std::to_string(xref) +
                "\n%%EOF\n";
        // Empties the builder, so finish can be called only once, after the last object.
        return std::move(out_);
    }

  private:
    std::string out_;
    std::vector<std::size_t> offsets_;
};

}  // namespace

std::string pdfTextString(std::string_view utf8) {
    bool ascii = true;
    // Control characters, line breaks included, also lead to the hex form.
    for (const char c : utf8) ascii = ascii && c >= 0x20 && c <= 0x7E;
    if (ascii) {
        std::string out = "(";
        for (const char c : utf8) {
            if (c == '(' || c == ')' || c == '\\') out += '\\';
            out += c;
        }
        return out + ")";
    }
    std::string out = "<FEFF";
    for (std::size_t pos = 0; pos < utf8.size();) {
        const char32_t cp = nextCodePointOrReplacement(utf8, pos);
        // Code points past 16 bits become a surrogate pair: U+1F600 gives v = 0xF600, written as
        // D83D and DE00.
        if (cp >= 0x10000) {
            const unsigned v = static_cast<unsigned>(cp) - 0x10000;
            appendHex16(out, 0xD800 + (v >> 10));
            appendHex16(out, 0xDC00 + (v & 0x3FF));
        } else {
            appendHex16(out, static_cast<unsigned>(cp));
        }
    }
    return out + ">";
}

std::string writeImagePdf(const ImagePlacement& placement, const RgbImage& image, const PdfInfo& info) {
    const std::string pixels = deflatePixels(image);
    // PDF measures upwards from the bottom edge, the placement downwards from the top: page height
    // 842, top 50 and height 600 give 192.
    const double bottom = placement.pageHeight - placement.top - placement.height;
    // An image is drawn into a unit square; the matrix stretches it to width by height and moves
    // its lower left corner to x, bottom. q and Q keep that matrix from outlasting the picture.
    const std::string content = "q " + pdfNumber(placement.width) + " 0 0 " + pdfNumber(placement.height) +
                                " " + pdfNumber(placement.x) + " " + pdfNumber(bottom) + " cm /Im0 Do Q\n";

    // The calls below number the objects 1 to 6: catalog, page tree, page, content stream, image
    // and info.
    PdfBuilder pdf;
    pdf.object("<< /Type /Catalog /Pages 2 0 R >>");
    pdf.object("<< /Type /Pages /Kids [3 0 R] /Count 1 >>");
    pdf.object("<< /Type /Page /Parent 2 0 R /MediaBox [0 0 " + pdfNumber(placement.pageWidth) + " " +
               pdfNumber(placement.pageHeight) +
               "] /Resources << /XObject << /Im0 5 0 R >> >> /Contents 4 0 R >>");
    pdf.streamObject("", content);
    pdf.streamObject("/Type /XObject /Subtype /Image /Width " + std::to_string(image.width) + " /Height " +
                         std::to_string(image.height) +
                         " /ColorSpace /DeviceRGB /BitsPerComponent 8 /Filter /FlateDecode",
                     pixels);
    pdf.object("<< /Title " + pdfTextString(info.title) + " /Author " + pdfTextString(info.author) + " >>");
    return pdf.finish(1, 6);
}

}  // namespace tessaro
