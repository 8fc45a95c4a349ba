// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "richtext/RichTextDocument.h"

#include <QByteArray>
#include <QString>
#include <vector>

#include <pugixml.hpp>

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
    // A PNG picture; bytes that are no PNG file leave a marker naming it.
    void AddPicture(long long offset, const QString& name, const QByteArray& png);
    // A named place to link to: it holds no text but counts in the offsets.
    void AddAnchor(long long offset);

    RichTextDocument Document() const;

    // How CherryTree's XML is read: runs of spaces or line ends are text too.
    static constexpr unsigned kXmlParseOptions = pugi::parse_default | pugi::parse_ws_pcdata;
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
