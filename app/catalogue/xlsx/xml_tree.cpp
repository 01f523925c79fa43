/*
 * Turns one XML part into a flat node array and answers lookups by scanning ranges of it.
 * parseXmlPart repairs the bytes to valid UTF-8, refuses declarations and calls parse, which feeds
 * expat in slices. Expat's callbacks reach the builder through the user data pointer, and the
 * builder appends to the document's arrays. A document comes out only if every slice was accepted
 * and the builder never stopped. Lookups then depend on each node's subtree end, and the views
 * they return point into the document's own storage.
 */
#include "app/catalogue/xlsx/xml_tree.h"

#include <expat.h>

#include <limits>
#include <unordered_map>

#include "app/catalogue/import_error.h"
#include "app/catalogue/unicode_text.h"
#include "app/catalogue/xlsx/expat_feed.h"

namespace tessaro {

// Nodes are numbered as they are appended, and an element's end is filled in when it closes. For
// <a x="1">hi<b/></a> the document is node 0 with end 4, a is 1 with end 4, the text is 2 with end
// 3, and b is 3 with end 4.
class XmlTreeBuilder {
  public:
    // Name 0 is the empty name of the document node, and that node stays at the bottom of open_ as
    // the parent of the root element. Its end remains 0 until finish().
    explicit XmlTreeBuilder(XmlDocument& doc) : doc_(doc) {
        doc_.names_.emplace_back();
        doc_.nodes_.push_back({0, 0, 0, 0});
        open_.push_back(XmlDocument::kRoot);
    }

    bool failed() const { return failed_; }

    static void onStart(void* self, const XML_Char* name, const XML_Char** attributes) {
        static_cast<XmlTreeBuilder*>(self)->start(name, attributes);
    }
    static void onEnd(void* self, const XML_Char*) { static_cast<XmlTreeBuilder*>(self)->end(); }
    static void onText(void* self, const XML_Char* text, int length) {
        static_cast<XmlTreeBuilder*>(self)->text(std::string_view(text, static_cast<std::size_t>(length)));
    }

    void setParser(XML_Parser parser) { parser_ = parser; }

    void finish() { doc_.nodes_[XmlDocument::kRoot].end = static_cast<std::uint32_t>(doc_.nodes_.size()); }

  private:
    // With 256 elements open, open_ holds 257 entries, so a 257th level is refused. Stopping part
    // way can leave attributes without a node, which does no harm because parse discards the
    // document.
    void start(const XML_Char* name, const XML_Char** attributes) {
        // open_ holds the document node too, so its size is the depth the new element would have.
        if (open_.size() > XmlDocument::kMaxDepth || doc_.nodes_.size() >= kMaxIndex) return stop();
        // An element's attributes lie next to each other, so a start index and a count describe
        // them.
        const auto first = static_cast<std::uint32_t>(doc_.attributes_.size());
        std::uint32_t count = 0;
        // Expat passes names and values alternately and ends the array with a null pointer.
        for (const XML_Char** a = attributes; a[0] != nullptr; a += 2, ++count) {
            const std::string_view value(a[1]);
            if (!fits(value.size())) return stop();
            doc_.attributes_.push_back({intern(a[0]), static_cast<std::uint32_t>(doc_.characters_.size()),
                                        static_cast<std::uint32_t>(value.size())});
            doc_.characters_.append(value);
        }
        // The id is taken before the node is appended, so it equals the index the node is about to
        // get.
        open_.push_back(static_cast<XmlDocument::NodeId>(doc_.nodes_.size()));
        doc_.nodes_.push_back({intern(name), 0, first, count});
        // A tag on either side ends the current text: in x<b/>y, x and y become separate nodes and
        // keep their place around b.
        lastText_ = kNone;
    }

    void end() {
        doc_.nodes_[open_.back()].end = static_cast<std::uint32_t>(doc_.nodes_.size());
        open_.pop_back();
        lastText_ = kNone;
    }

    void text(std::string_view chunk) {
        // With only the document node open there is no element to hold the text.
        if (open_.size() < 2) return;
        if (!fits(chunk.size()) || doc_.nodes_.size() >= kMaxIndex) return stop();
        // Expat hands one text over in pieces; they belong to one node.
        if (lastText_ == kNone) {
            lastText_ = static_cast<std::uint32_t>(doc_.nodes_.size());
            // A text node has no descendants, so its end is simply the next index. Its length
            // starts at 0 and grows with each piece.
            doc_.nodes_.push_back({XmlDocument::kTextNode, lastText_ + 1,
                                   static_cast<std::uint32_t>(doc_.characters_.size()), 0});
        }
        // Extending the count works only because the pieces are adjacent in the character store.
        // Attribute values are the other thing appended there, and start() resets lastText_ after
        // adding them.
        doc_.nodes_[lastText_].count += static_cast<std::uint32_t>(chunk.size());
        doc_.characters_.append(chunk);
    }

    // Written as a subtraction so that no sum can overflow; the strict comparison keeps the store
    // below kMaxIndex, so the difference never wraps.
    bool fits(std::size_t more) const { return more < kMaxIndex - doc_.characters_.size(); }

    std::uint32_t intern(std::string_view name) {
        auto found = interned_.find(std::string(name));
        if (found != interned_.end()) return found->second;
        const auto id = static_cast<std::uint32_t>(doc_.names_.size());
        doc_.names_.emplace_back(name);
        interned_.emplace(std::string(name), id);
        return id;
    }

    // XML_FALSE makes the stop final rather than a pause, and the flag lets parse tell that the
    // builder gave up.
    void stop() {
        failed_ = true;
        XML_StopParser(parser_, XML_FALSE);
    }

    static constexpr std::uint32_t kNone = std::numeric_limits<std::uint32_t>::max();
    // One below the largest value, so no node index can equal kNone or kTextNode.
    static constexpr std::size_t kMaxIndex = std::numeric_limits<std::uint32_t>::max() - 1;

    XmlDocument& doc_;
    // Borrowed from parse, which frees it. It must be set before the first callback, since stop()
    // uses it.
    XML_Parser parser_ = nullptr;
    // The path from the document node to the innermost open element.
    std::vector<XmlDocument::NodeId> open_;
    std::unordered_map<std::string, std::uint32_t> interned_;
    std::uint32_t lastText_ = kNone;
    bool failed_ = false;
};

std::optional<XmlDocument> XmlDocument::parse(std::string_view text) {
    XmlDocument doc;
    XmlTreeBuilder builder(doc);
    // The text is UTF-8 whatever its declaration says; naming the encoding here overrides the declaration.
    XML_Parser parser = XML_ParserCreate("UTF-8");
    if (parser == nullptr) return std::nullopt;
    struct FreeParser {
        XML_Parser p;
        ~FreeParser() { XML_ParserFree(p); }
    } freeParser{parser};
    builder.setParser(parser);
    XML_SetUserData(parser, &builder);
    XML_SetElementHandler(parser, &XmlTreeBuilder::onStart, &XmlTreeBuilder::onEnd);
    XML_SetCharacterDataHandler(parser, &XmlTreeBuilder::onText);

    // Expat takes lengths as int, so long text goes in slices of 16 MiB: 40 MiB is fed as 16, 16
    // and 8, with only the third marked last. The loop tests at its end, so empty text still gets
    // one final feed.
    constexpr std::size_t kSlice = std::size_t{1} << 24;
    ExpatFeed expat(parser);
    std::size_t at = 0;
    do {
        const std::size_t size = std::min(kSlice, text.size() - at);
        const bool last = at + size == text.size();
        if (!expat.feed(text.substr(at, size), last) || builder.failed()) return std::nullopt;
        at += size;
    } while (at < text.size());
    builder.finish();
    return doc;
}

std::string_view XmlDocument::localNameOf(NodeId element) const {
    const std::string_view name = nameOf(element);
    const std::size_t colon = name.find(':');
    return colon == std::string_view::npos ? name : name.substr(colon + 1);
}

std::vector<XmlDocument::NodeId> XmlDocument::elementsNamed(NodeId node, std::string_view name) const {
    std::vector<NodeId> found;
    for (NodeId n = node + 1; n < nodes_[node].end; ++n) {
        if (isElement(n) && localNameOf(n) == name) found.push_back(n);
    }
    return found;
}

std::optional<XmlDocument::NodeId> XmlDocument::firstElementNamed(NodeId node, std::string_view name) const {
    for (NodeId n = node + 1; n < nodes_[node].end; ++n) {
        if (isElement(n) && localNameOf(n) == name) return n;
    }
    return std::nullopt;
}

// The prefix is part of the comparison, so "id" does not find r:id. The node must be an element,
// because a text node's first is a character offset.
std::optional<std::string_view> XmlDocument::attributeValue(NodeId element, std::string_view name) const {
    const Node& node = nodes_[element];
    for (std::uint32_t a = node.first; a < node.first + node.count; ++a) {
        if (names_[attributes_[a].name] == name) return chars(attributes_[a].offset, attributes_[a].length);
    }
    return std::nullopt;
}

// The first match in attribute order wins. In <sheet sheetId="1" r:id="rId1"> sheetId is passed
// over and "rId1" is returned.
std::string_view XmlDocument::relationshipIdOf(NodeId element) const {
    const Node& node = nodes_[element];
    for (std::uint32_t a = node.first; a < node.first + node.count; ++a) {
        const std::string_view name = names_[attributes_[a].name];
        const std::size_t colon = name.find(':');
        const std::string_view local = colon == std::string_view::npos ? name : name.substr(colon + 1);
        if (local == "id" || name == "id" || name.ends_with(":id")) {
            return chars(attributes_[a].offset, attributes_[a].length);
        }
    }
    return {};
}

void XmlDocument::appendElementText(NodeId element, std::string& out) const {
    for (NodeId n = element + 1; n < nodes_[element].end; ++n) {
        if (!isElement(n)) out.append(chars(nodes_[n].first, nodes_[n].count));
    }
}

std::string XmlDocument::elementText(NodeId element) const {
    std::string out;
    appendElementText(element, out);
    return out;
}

namespace {

// Only the text is folded to upper case, so the needle must be in upper case already, and it must
// begin with '<' because the search jumps from one '<' to the next.
bool containsIgnoringCase(std::string_view text, std::string_view needle) {
    for (std::size_t at = text.find('<'); at != std::string_view::npos; at = text.find('<', at + 1)) {
        // Any later '<' has even less text after it, so the search can end here.
        if (text.size() - at < needle.size()) return false;
        bool same = true;
        for (std::size_t k = 0; k < needle.size() && same; ++k) {
            const char c = text[at + k];
            same = (c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c) == needle[k];
        }
        if (same) return true;
    }
    return false;
}

}  // namespace

bool holdsXmlDeclaration(std::string_view text) {
    return containsIgnoringCase(text, "<!DOCTYPE") || containsIgnoringCase(text, "<!ENTITY");
}

XmlDocument parseXmlPart(std::string_view bytes, std::string_view label) {
    // The repair comes first because both the declaration search and the parser work on UTF-8.
    const std::string text = toValidUtf8(bytes);
    if (holdsXmlDeclaration(text)) {
        throw ImportError("The XLSX file contains unsupported XML declarations.");
    }
    auto doc = XmlDocument::parse(text);
    if (!doc) throw ImportError("The XLSX file contains invalid " + std::string(label) + ".");
    return std::move(*doc);
}

}  // namespace tessaro
