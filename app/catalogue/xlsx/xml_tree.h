#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tessaro {

// A compact, read-only element tree of one XML part. Nodes sit in one array in document order, so the
// descendants of a node are exactly the nodes after it up to its subtree end: walking needs no recursion and
// freeing is one array. Text and attribute values share one character store.
class XmlDocument {
  public:
    using NodeId = std::uint32_t;
    static constexpr NodeId kRoot = 0;  // the document itself; its descendants are all elements and texts
    static constexpr std::size_t kMaxDepth = 256;

    struct Node {
        std::uint32_t name;   // index into names_; kTextNode for a text node
        std::uint32_t end;    // one past the last descendant
        std::uint32_t first;  // elements: first attribute; texts: offset in the character store
        std::uint32_t count;  // elements: number of attributes; texts: length in bytes
    };
    struct Attribute {
        std::uint32_t name;
        std::uint32_t offset;
        std::uint32_t length;
    };
    static constexpr std::uint32_t kTextNode = 0xFFFFFFFF;

    // Parses well-formed UTF-8 XML; nothing when it is not well-formed or nests deeper than kMaxDepth.
    static std::optional<XmlDocument> parse(std::string_view text);

    bool isElement(NodeId node) const { return nodes_[node].name != kTextNode; }
    std::string_view nameOf(NodeId element) const { return names_[nodes_[element].name]; }
    std::string_view localNameOf(NodeId element) const;

    // All descendant elements of `node`, in document order, whose local name is `name`.
    std::vector<NodeId> elementsNamed(NodeId node, std::string_view name) const;
    // The first of them, or nothing.
    std::optional<NodeId> firstElementNamed(NodeId node, std::string_view name) const;
    // The value of the attribute with exactly that name.
    std::optional<std::string_view> attributeValue(NodeId element, std::string_view name) const;
    // The first attribute whose local name or name is "id" (r:id on a sheet), or the empty text.
    std::string_view relationshipIdOf(NodeId element) const;
    // All descendant text and CDATA of the element, joined in document order.
    std::string elementText(NodeId element) const;
    // The same, appended to `out`.
    void appendElementText(NodeId element, std::string& out) const;

  private:
    friend class XmlTreeBuilder;
    std::string_view chars(std::uint32_t offset, std::uint32_t length) const {
        return std::string_view(characters_).substr(offset, length);
    }

    std::vector<Node> nodes_;
    std::vector<Attribute> attributes_;
    std::vector<std::string> names_;
    std::string characters_;
};

// Whether the text holds "<!DOCTYPE" or "<!ENTITY" in any mix of case: a workbook's parts never declare a
// document type, and an entity declaration is how untrusted XML expands or reaches outside the file.
bool holdsXmlDeclaration(std::string_view text);

// The XML part of a workbook as a tree. `label` names the part in the refusal "The XLSX file contains invalid
// <label>."; a DOCTYPE or ENTITY declaration is refused before parsing.
XmlDocument parseXmlPart(std::string_view bytes, std::string_view label);

}  // namespace tessaro
