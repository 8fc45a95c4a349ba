// SPDX-License-Identifier: GPL-3.0-or-later
#include "storage/NotebookDocument.h"

#include <pugixml.hpp>

#include <algorithm>

namespace {

// Keeps a notebook as a pugixml tree that can be loaded, searched, changed and written out again.
// Load parses inside the buffer it takes over, so the tree's strings may point into m_buffer,
// which has to live as long as the tree. Searches, text gathering and the depth check share one
// walk, ForEachDescendant, whose callback can end it early.
constexpr unsigned kParseOptions = pugi::parse_ws_pcdata | pugi::parse_escapes | pugi::parse_eol | pugi::parse_cdata;
// Whitespace between elements is parsed into text nodes and written back raw, with no indentation
// added, so a notebook's layout survives loading and saving.
constexpr unsigned kFormatOptions = pugi::format_raw | pugi::format_no_declaration;

bool IsText(pugi::xml_node node) { return node.type() == pugi::node_pcdata || node.type() == pugi::node_cdata; }

class StringWriter : public pugi::xml_writer {
public:
    explicit StringWriter(std::string& out) : m_out(out) {}
    void write(const void* data, size_t size) override { m_out.append(static_cast<const char*>(data), size); }

private:
    std::string& m_out;
};

// Counts what Serialize will write, so the output is allocated once.
class CountingWriter : public pugi::xml_writer {
public:
    void write(const void*, size_t size) override { total += size; }
    std::size_t total = 0;
};

// Visits every node below `root` in document order, with its depth below
// `root` (children are 1), without recursion; stops when `visit` gives false.
template <typename Visit>
void ForEachDescendant(pugi::xml_node root, Visit visit)
{
    std::size_t depth = 0;
    for (pugi::xml_node node = root.first_child(); node;) {
        if (!visit(node, depth + 1))
            return;
        if (node.first_child()) {
            node = node.first_child();
            ++depth;
            continue;
        }
        // Climbs to the nearest ancestor with a next sibling, but never past `root`, whose own
        // siblings are not part of the walk. In <a><b/></a><c/> below a document, a is visited at
        // 1, b at 2, and the climb back to a puts c at 1. On reaching `root` the counter may wrap
        // below 0, but it is not used again.
        while (node != root && !node.next_sibling()) {
            node = node.parent();
            --depth;
        }
        if (node == root)
            return;
        node = node.next_sibling();
    }
}

std::size_t DepthOf(pugi::xml_node root)
{
    std::size_t deepest = 0;
    ForEachDescendant(root, [&](pugi::xml_node, std::size_t depth) {
        deepest = std::max(deepest, depth);
        return true;
    });
    return deepest;
}

template <typename Visit>
void ForEachElementNamed(pugi::xml_node root, const std::string& name, Visit visit)
{
    ForEachDescendant(root, [&](pugi::xml_node node, std::size_t) {
        // False would end the whole walk, so nodes that do not match answer true, and only `visit`
        // itself can stop it.
        return node.type() != pugi::node_element || name != node.name() || visit(node);
    });
}

} // namespace

NotebookDocument::NotebookDocument() : m_document(std::make_unique<pugi::xml_document>()) {}

NotebookDocument::~NotebookDocument() = default;

NotebookDocument::LoadOutcome NotebookDocument::Load(ByteBuffer xmlText)
{
    // The buffer is moved into the member before parsing, because the parser changes it in place
    // and the tree keeps pointers into it.
    m_buffer = std::move(xmlText);
    const pugi::xml_parse_result result =
        m_document->load_buffer_inplace(m_buffer.data(), m_buffer.size(), kParseOptions, pugi::encoding_utf8);
    if (!result || !DocumentElement())
        return LoadOutcome::NotWellFormed;
    // Text counts as a level as well: <a>x</a> has depth 2.
    if (DepthOf(*m_document) > kMaxDepth) {
        m_document->reset(); // releasing the whole document does not recurse
        return LoadOutcome::TooDeep;
    }
    return LoadOutcome::Loaded;
}

void NotebookDocument::CreateEmpty(const std::string& rootName)
{
    // The tree goes before the buffer its strings may point into.
    m_document->reset();
    m_buffer = {};
    pugi::xml_node root = m_document->append_child(rootName.c_str());
    // An empty notebook named "n" is thus written as <n>, a line end and </n>.
    root.append_child(pugi::node_pcdata).set_value("\n");
}

std::string NotebookDocument::Serialize(std::size_t spareCapacity) const
{
    CountingWriter counter;
    // Both passes must use the same options, or the count would not match what is written.
    // `spareCapacity` leaves room for the caller to append without another allocation.
    m_document->save(counter, "", kFormatOptions, pugi::encoding_utf8);
    std::string out;
    out.reserve(counter.total + spareCapacity);
    StringWriter writer(out);
    m_document->save(writer, "", kFormatOptions, pugi::encoding_utf8);
    return out;
}

pugi::xml_node NotebookDocument::DocumentElement() const { return m_document->document_element(); }

std::vector<pugi::xml_node> NotebookDocument::ElementsByTagName(const std::string& name) const
{
    std::vector<pugi::xml_node> found;
    ForEachElementNamed(*m_document, name, [&](pugi::xml_node node) {
        found.push_back(node);
        return true;
    });
    return found;
}

pugi::xml_node NotebookDocument::FirstElementByTagName(const std::string& name) const
{
    pugi::xml_node first;
    ForEachElementNamed(*m_document, name, [&](pugi::xml_node node) {
        first = node;
        // Stops at the first match; without one the handle stays empty and tests as false.
        return false;
    });
    return first;
}

std::string NotebookDocument::Text(pugi::xml_node element)
{
    std::string text;
    ForEachDescendant(element, [&](pugi::xml_node node, std::size_t) {
        // Takes in text and CDATA at every depth, joined in document order, so markup inside the
        // element does not break the text up.
        if (IsText(node))
            text += node.value();
        return true;
    });
    return text;
}

bool NotebookDocument::HasText(pugi::xml_node element)
{
    bool found = false;
    ForEachDescendant(element, [&](pugi::xml_node node, std::size_t) {
        // An empty text node does not count, and the walk goes on past it. `found` is overwritten
        // at each node but stays true once set, because the walk ends there.
        found = IsText(node) && *node.value();
        return !found;
    });
    return found;
}

bool NotebookDocument::HoldsOnlyText(pugi::xml_node element)
{
    // Looking at direct children is enough, as a nested element is itself one that is not text. An
    // element without children passes.
    for (pugi::xml_node child = element.first_child(); child; child = child.next_sibling()) {
        if (!IsText(child))
            return false;
    }
    return true;
}

void NotebookDocument::SetText(pugi::xml_node element, std::string_view text)
{
    // A lone text node takes the new text in its own memory when it fits (a
    // re-enciphered text has the same length), so changing every text of a
    // large notebook does not copy it.
    pugi::xml_node only = element.first_child();
    // A lone CDATA node is reused too and stays CDATA. Empty text takes the path below instead,
    // which leaves the element with no children rather than with an empty text node.
    if (!text.empty() && only && !only.next_sibling() && IsText(only)) {
        only.set_value(text.data(), text.size());
        return;
    }
    while (element.first_child())
        element.remove_child(element.first_child());
    if (!text.empty())
        element.append_child(pugi::node_pcdata).set_value(text.data(), text.size());
}

pugi::xml_node NotebookDocument::AppendElement(pugi::xml_node parent, const std::string& name,
                                               std::string_view whitespace)
{
    // The whitespace becomes a text node of its own in front of the new element. If it cannot be
    // added, no element is made and the empty handle tells the caller.
    if (!AppendTextNode(parent, whitespace))
        return {};
    return parent.append_child(name.c_str());
}

bool NotebookDocument::AppendTextNode(pugi::xml_node parent, std::string_view text)
{
    pugi::xml_node node = parent.append_child(pugi::node_pcdata);
    // append_child gives an empty handle for an empty parent or when memory runs out, and the text
    // is then not set.
    return node && node.set_value(text.data(), text.size());
}
