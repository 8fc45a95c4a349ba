// SPDX-License-Identifier: GPL-3.0-or-later
#include "exchange/CherryTreeXmlReader.h"

#include "exchange/CherryTreeNodeText.h"
#include "exchange/TreeTitle.h"
#include "exchange/ExchangeError.h"
#include "exchange/ImportFileReader.h"
#include "richtext/RtfWriter.h"

#include <pugixml.hpp>

namespace {

std::string BodyOfNode(const pugi::xml_node& node)
{
    CherryTreeNodeText text(QString::fromUtf8(node.attribute("prog_lang").value()));
    for (const pugi::xml_node& child : node.children())
        text.AddElement(child);
    return RtfWriter::Write(text.Document());
}

void PushChildNodes(std::vector<std::pair<pugi::xml_node, QString>>& stack, const pugi::xml_node& parent,
                    const QString& parentTitle)
{
    const std::size_t first = stack.size();
    for (const pugi::xml_node& child : parent.children("node"))
        stack.emplace_back(child, parentTitle);
    std::reverse(stack.begin() + std::ptrdiff_t(first), stack.end()); // first child on top
}

} // namespace

std::vector<StoredArticle> CherryTreeXmlReader::Read(const QString& path, const QString& titlePrefix)
{
    const QByteArray bytes = ImportFileReader::ReadBytes(path);
    pugi::xml_document document;
    const auto parsed = document.load_buffer(bytes.constData(), std::size_t(bytes.size()),
                                             CherryTreeNodeText::kXmlParseOptions, pugi::encoding_utf8);
    const pugi::xml_node root = document.child("cherrytree");
    if (!parsed || !root)
        throw ExchangeError(QStringLiteral("%1 is not a CherryTree document (%2)")
                                .arg(path, QString::fromUtf8(parsed ? "no cherrytree element" : parsed.description())));
    std::vector<StoredArticle> articles;
    std::vector<std::pair<pugi::xml_node, QString>> stack;
    PushChildNodes(stack, root, titlePrefix);
    while (!stack.empty()) {
        const auto [node, parentTitle] = stack.back();
        stack.pop_back();
        const QString title = TreeTitle::Child(parentTitle, QString::fromUtf8(node.attribute("name").value()));
        articles.push_back({title, BodyOfNode(node)});
        PushChildNodes(stack, node, title);
    }
    return articles;
}
