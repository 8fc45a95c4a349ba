// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "storage/ByteBuffer.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace pugi {
class xml_document;
class xml_node;
} // namespace pugi

// One parsed notebook or settings document. Whitespace text nodes are kept
// exactly; no DTD is processed, no entity expanded, nothing external fetched.
// Serialised raw, without declaration.
//
// The XML library stays inside storage: its node type appears here only in
// the declarations the format layer uses, and only storage's own sources
// include its header.
//
// Nothing here recurses on the depth of the tree. The parser, the serialiser
// and the document's own release walk it iteratively, but removing a subtree
// does not, so Load refuses documents nested deeper than kMaxDepth.
class NotebookDocument {
public:
    // Far above the three levels a notebook uses, far below what a stack holds.
    static constexpr std::size_t kMaxDepth = 256;

    NotebookDocument();
    ~NotebookDocument();
    NotebookDocument(const NotebookDocument&) = delete;
    NotebookDocument& operator=(const NotebookDocument&) = delete;

    enum class LoadOutcome { Loaded, NotWellFormed, TooDeep };
    // Parses the deciphered XML text in place.
    LoadOutcome Load(ByteBuffer xmlText);
    // A document element of that name holding one line feed.
    void CreateEmpty(const std::string& rootName);
    // The raw text, allocated once with `spareCapacity` bytes of room behind it
    // (the cipher pads in place).
    std::string Serialize(std::size_t spareCapacity = 0) const;

    pugi::xml_node DocumentElement() const;
    // Every element of that name anywhere in the document, in document order.
    std::vector<pugi::xml_node> ElementsByTagName(const std::string& name) const;
    // First element of that name, or a null node.
    pugi::xml_node FirstElementByTagName(const std::string& name) const;

    // Text content: every text below the element, joined.
    static std::string Text(pugi::xml_node element);
    static bool HasText(pugi::xml_node element);
    // Whether every child is text: no element, comment or instruction inside.
    static bool HoldsOnlyText(pugi::xml_node element);
    // Replaces every child by one text node (none for empty text).
    static void SetText(pugi::xml_node element, std::string_view text);
    // Appends `whitespace` as a text node, then a new element; null node on failure.
    static pugi::xml_node AppendElement(pugi::xml_node parent, const std::string& name, std::string_view whitespace);
    static bool AppendTextNode(pugi::xml_node parent, std::string_view text);

private:
    ByteBuffer m_buffer; // the parsed text lives here while the document does
    std::unique_ptr<pugi::xml_document> m_document;
};
