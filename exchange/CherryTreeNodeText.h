#pragma once

#include "richtext/RichTextDocument.h"

#include <QString>
#include <vector>

namespace pugi { class xml_node; }

// The text of one CherryTree node, gathered from its parts as the document
// stores them: runs of rich text in order, and objects (code boxes, tables,
// pictures) anchored at a character offset into those runs. Document() puts
// the objects in their places.
class CherryTreeNodeText {
public:
    // A node of a syntax other than rich text holds one plain run, shown in
    // monospace for code.
    explicit CherryTreeNodeText(const QString& syntax);

    // One child element of a node: rich_text, codebox, table or encoded_png
    // (with its char_offset). Other elements are left out.
    void AddElement(const pugi::xml_node& element);
    void AddPlainText(const QString& text);
    void AddCodeBox(long long offset, const QString& code);
    void AddTable(long long offset, const pugi::xml_node& table);
    void AddPicture(long long offset, const QString& name);

    RichTextDocument Document() const;
    bool IsRich() const { return m_rich; }

    static const QString& MonospaceFace();

private:
    struct Anchored {
        long long offset;
        RichTextDocument part;
    };
    void AddRun(const pugi::xml_node& richText);
    void Anchor(long long offset, RichTextDocument part);
    static void AppendPart(RichTextDocument& document, const RichTextDocument& part);

    bool m_rich;
    bool m_code;
    std::vector<TextRun> m_runs;
    std::vector<Anchored> m_objects;
};
