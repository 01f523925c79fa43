#include "app/catalogue/xlsx/sheet_stream.h"

#include <expat.h>

#include <algorithm>
#include <exception>
#include <string_view>

#include "app/catalogue/import_error.h"
#include "app/catalogue/unicode_text.h"
#include "app/catalogue/xlsx/cell_values.h"
#include "app/catalogue/xlsx/expat_feed.h"
#include "app/catalogue/xlsx/sheet_reader.h"
#include "app/catalogue/xlsx/xml_tree.h"

namespace tessaro {

namespace {

std::string_view localName(const XML_Char* name) {
    const std::string_view whole(name);
    const std::size_t colon = whole.find(':');
    return colon == std::string_view::npos ? whole : whole.substr(colon + 1);
}

// Hands the inflated bytes on as UTF-8, each malformed sequence replaced as toValidUtf8 would replace it in
// the whole part: a sequence cut at a piece's end waits for the next piece.
class Utf8Pieces {
  public:
    std::string_view take(std::string_view piece) {
        std::string_view whole = piece;
        if (!carry_.empty()) {
            carry_.append(piece);
            joined_.swap(carry_);
            carry_.clear();
            whole = joined_;
        }
        const std::size_t keep = cutSequenceAtEnd(whole);
        const std::string_view complete = whole.substr(0, whole.size() - keep);
        std::string_view out = complete;
        if (!isValidUtf8(complete)) {
            fixed_ = toValidUtf8(complete);
            out = fixed_;
        }
        // The carried bytes are copied before `whole` (which may be joined_) is reused.
        tail_.assign(whole.substr(whole.size() - keep));
        carry_.swap(tail_);
        return out;
    }

    std::string finish() { return toValidUtf8(std::exchange(carry_, {})); }

  private:
    // The length of a multi-byte sequence begun within the last 3 bytes and not finished: a lead byte always
    // starts a new sequence, so cutting before it changes nothing in the bytes before.
    static std::size_t cutSequenceAtEnd(std::string_view bytes) {
        for (std::size_t back = 1; back <= 3 && back <= bytes.size(); ++back) {
            const auto byte = static_cast<unsigned char>(bytes[bytes.size() - back]);
            if (byte < 0x80) return 0;
            if (byte >= 0xC0) {
                const std::size_t length = byte >= 0xF0 ? 4 : byte >= 0xE0 ? 3 : 2;
                return length > back ? back : 0;
            }
        }
        return 0;
    }

    std::string carry_;
    std::string joined_;
    std::string tail_;
    std::string fixed_;
};

// Finds "<!DOCTYPE" or "<!ENTITY" in any mix of case across the pieces of a part.
class DeclarationScan {
  public:
    bool found(std::string_view piece) {
        // A declaration split between two pieces begins in the kept tail and ends in the piece's first bytes.
        std::string joint = tail_;
        joint.append(piece.substr(0, std::min(piece.size(), kKeep)));
        const bool found = holdsXmlDeclaration(joint) || holdsXmlDeclaration(piece);
        tail_.append(piece.substr(piece.size() - std::min(piece.size(), kKeep)));
        if (tail_.size() > kKeep) tail_.erase(0, tail_.size() - kKeep);
        return found;
    }

  private:
    static constexpr std::size_t kKeep = 8;  // one less than the longer needle

    std::string tail_;
};

// Builds rows from expat's callbacks. A refusal of the rows (too many, too much text) is held until the part
// has been read to its end, so that a part that is also malformed or declares entities is refused for that,
// as when the whole part was parsed before its rows were read.
class SheetParser {
  public:
    SheetParser(const std::vector<std::string>& shared, const std::unordered_set<std::int64_t>& dates,
                bool date1904, SheetRows& rows, const RowProgress& progress)
        : shared_(shared), dates_(dates), date1904_(date1904), rows_(rows), progress_(progress) {}

    void attach(XML_Parser parser) {
        parser_ = parser;
        XML_SetUserData(parser, this);
        XML_SetElementHandler(parser, &SheetParser::onStart, &SheetParser::onEnd);
        XML_SetCharacterDataHandler(parser, &SheetParser::onText);
    }

    bool tooDeep() const { return tooDeep_; }
    // A failure that is not a refusal (memory) ends the read at once.
    void rethrowFatal() const {
        if (fatal_) std::rethrow_exception(fatal_);
    }
    void rethrowRefusal() const {
        if (refusal_) std::rethrow_exception(refusal_);
    }

  private:
    template <typename F>
    void guarded(F&& step) {
        try {
            step();
        } catch (const ImportError&) {
            refusal_ = std::current_exception();
            SheetRows().swap(rows_);  // nothing more is kept, but the part is still checked to its end
        } catch (...) {
            fatal_ = std::current_exception();
            XML_StopParser(parser_, XML_FALSE);
        }
    }

    static void onStart(void* self, const XML_Char* name, const XML_Char** attributes) {
        auto* parser = static_cast<SheetParser*>(self);
        parser->guarded([&] { parser->start(name, attributes); });
    }
    static void onEnd(void* self, const XML_Char* name) {
        auto* parser = static_cast<SheetParser*>(self);
        parser->guarded([&] { parser->end(name); });
    }
    static void onText(void* self, const XML_Char* text, int length) {
        auto* parser = static_cast<SheetParser*>(self);
        if (parser->refusal_ || parser->cellDepth_ == 0) return;
        const std::string_view piece(text, static_cast<std::size_t>(length));
        // An inline string is the text of its runs; any other cell's is the text of its first value element.
        if (parser->inlineString_ ? parser->runsOpen_ > 0 : parser->valueDepth_ != 0)
            parser->value_.append(piece);
    }

    void start(const XML_Char* name, const XML_Char** attributes) {
        // The same nesting limit as the element tree of the other parts.
        if (depth_ >= XmlDocument::kMaxDepth) {
            tooDeep_ = true;
            XML_StopParser(parser_, XML_FALSE);
            return;
        }
        ++depth_;
        if (refusal_) return;
        const std::string_view local = localName(name);
        if (rowDepth_ == 0) {
            if (local == "row") {
                rowDepth_ = depth_;
                position_ = 0;
                cells_.clear();
                texts_.clear();
            }
            return;
        }
        if (cellDepth_ == 0) {
            if (local == "c") startCell(attributes);
            return;
        }
        if (local == "v" && !valueSeen_) {
            valueSeen_ = true;
            valueDepth_ = depth_;
        } else if (local == "t") {
            ++runsOpen_;
        }
    }

    void end(const XML_Char* name) {
        const std::size_t depth = depth_--;
        if (refusal_) return;
        if (depth == valueDepth_) {
            valueDepth_ = 0;
        } else if (depth == cellDepth_) {
            endCell();
        } else if (depth == rowDepth_) {
            endRow();
        } else if (cellDepth_ != 0 && localName(name) == "t") {
            --runsOpen_;
        }
    }

    void startCell(const XML_Char** attributes) {
        cellDepth_ = depth_;
        valueSeen_ = false;
        valueDepth_ = 0;
        runsOpen_ = 0;
        value_.clear();
        type_.clear();
        std::int64_t style = -1;
        for (const XML_Char** a = attributes; a[0] != nullptr; a += 2) {
            const std::string_view attribute(a[0]);
            if (attribute == "r") {
                const int column = columnIndexOf(a[1]);
                if (column >= 0) position_ = column;
            } else if (attribute == "t") {
                type_ = a[1];
            } else if (attribute == "s") {
                style = parseXmlWholeNumber(a[1]).value_or(-1);
            }
        }
        style_ = style;
        inlineString_ = type_ == "inlineStr";
        column_ = position_++;
    }

    void endCell() {
        cellDepth_ = 0;
        if (column_ >= static_cast<std::int64_t>(kMaxSheetColumns)) return;
        const std::size_t begin = texts_.size();
        if (inlineString_) {
            texts_.append(value_);
        } else if (type_ == "e") {
            // an error value reads as nothing
        } else if (type_ == "s") {
            const auto index = parseXmlWholeNumber(value_);
            if (index && *index >= 0 && static_cast<std::uint64_t>(*index) < shared_.size())
                texts_.append(shared_[static_cast<std::size_t>(*index)]);
        } else if (type_ == "b") {
            texts_.append(value_ == "1" ? "TRUE" : "FALSE");
        } else if (!value_.empty() && dates_.count(style_) != 0) {
            texts_.append(serialToDateText(value_, date1904_));
        } else {
            texts_.append(value_);
        }
        budget_.spend(texts_.size() - begin);
        cells_.push_back({static_cast<std::size_t>(column_), begin, texts_.size()});
    }

    void endRow() {
        rowDepth_ = 0;
        SheetRow row = buildRow();
        if (row.empty()) return;
        if (rows_.size() == kMaxImportRows) throwTooManyRows();
        rows_.push_back(std::move(row));
        if (progress_ && rows_.size() % kRowProgressStep == 0) progress_(rows_.size());
    }

    // The row from its cells in the order met: a later cell at a column replaces an earlier one, and only
    // cells with text are kept; the width still reaches the rightmost cell.
    SheetRow buildRow() {
        SheetRow row;
        if (cells_.empty()) return row;
        const auto byColumn = [](const Cell& a, const Cell& b) { return a.column < b.column; };
        if (!std::is_sorted(cells_.begin(), cells_.end(), byColumn))
            std::stable_sort(cells_.begin(), cells_.end(), byColumn);
        std::size_t keptCells = 0;
        std::size_t keptBytes = 0;
        for (std::size_t i = 0; i < cells_.size(); ++i) {
            Cell& cell = cells_[i];
            const bool replaced = i + 1 < cells_.size() && cells_[i + 1].column == cell.column;
            cell.kept = !replaced && !isBlankText(textOf(cell));
            if (!cell.kept) continue;
            ++keptCells;
            keptBytes += cell.end - cell.begin;
        }
        row.width = cells_.back().column + 1;
        if (keptCells == 0) return row;
        row.reserve(keptCells, keptBytes);
        for (const Cell& cell : cells_) {
            if (cell.kept) row.add(cell.column, textOf(cell));
        }
        return row;
    }

    struct Cell {
        std::size_t column;
        std::size_t begin;
        std::size_t end;
        bool kept = false;
    };
    std::string_view textOf(const Cell& cell) const {
        return std::string_view(texts_).substr(cell.begin, cell.end - cell.begin);
    }

    const std::vector<std::string>& shared_;
    const std::unordered_set<std::int64_t>& dates_;
    const bool date1904_;
    SheetRows& rows_;
    const RowProgress& progress_;
    XML_Parser parser_ = nullptr;
    WorkbookTextBudget budget_;
    std::exception_ptr refusal_;
    std::exception_ptr fatal_;
    bool tooDeep_ = false;

    std::size_t depth_ = 0;  // open elements
    std::size_t rowDepth_ = 0;
    std::size_t cellDepth_ = 0;
    std::size_t valueDepth_ = 0;
    bool valueSeen_ = false;
    int runsOpen_ = 0;
    bool inlineString_ = false;
    std::string type_;
    std::int64_t style_ = -1;
    std::int64_t position_ = 0;
    std::int64_t column_ = 0;
    std::string value_;
    std::vector<Cell> cells_;  // of the open row, their texts one after another in texts_
    std::string texts_;
};

}  // namespace

SheetRows readSheetStream(XlsxArchive& archive, const std::string& partName,
                          const std::vector<std::string>& shared,
                          const std::unordered_set<std::int64_t>& dates, bool date1904,
                          const RowProgress& progress) {
    SheetRows rows;
    SheetParser sheet(shared, dates, date1904, rows, progress);
    XML_Parser parser = XML_ParserCreate("UTF-8");
    if (parser == nullptr) throw std::bad_alloc();
    struct FreeParser {
        XML_Parser p;
        ~FreeParser() { XML_ParserFree(p); }
    } freeParser{parser};
    sheet.attach(parser);

    Utf8Pieces utf8;
    DeclarationScan declarations;
    ExpatFeed expat(parser);
    bool declared = false;
    bool malformed = false;
    const auto feed = [&](std::string_view text, bool last) {
        if (!declared) declared = declarations.found(text);
        if (declared || malformed) return;
        if (!expat.feed(text, last) || sheet.tooDeep()) {
            sheet.rethrowFatal();
            malformed = true;
        }
    };
    if (!archive.streamPart(partName, XlsxArchive::kMaxSheetEntrySize,
                            [&](std::string_view piece) { feed(utf8.take(piece), false); })) {
        throw ImportError("The XLSX file is missing " + partName + ".");
    }
    feed(utf8.finish(), true);
    if (declared) throw ImportError("The XLSX file contains unsupported XML declarations.");
    if (malformed) throw ImportError("The XLSX file contains invalid first worksheet.");
    sheet.rethrowRefusal();
    return rows;
}

}  // namespace tessaro
