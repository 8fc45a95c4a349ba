// SPDX-License-Identifier: GPL-3.0-or-later
#include "exchange/CherryTreeXmlReader.h"

#include "exchange/CherryTreeNodeText.h"
#include "exchange/TreeTitle.h"
#include "exchange/ExchangeError.h"
#include "exchange/ImportFileReader.h"
#include "exchange/NestingLimit.h"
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

// A node still to place, under its parent's title, at its depth in the tree.
struct PendingNode {
    pugi::xml_node node;
    QString parentTitle;
    int depth;
};

void PushChildNodes(std::vector<PendingNode>& stack, const pugi::xml_node& parent, const QString& parentTitle,
                    int depth)
{
    const std::size_t first = stack.size();
    for (const pugi::xml_node& child : parent.children("node"))
        stack.push_back({child, parentTitle, depth});
    std::reverse(stack.begin() + std::ptrdiff_t(first), stack.end()); // first child on top
}

// The tree's nodes in reading order with their titles: the whole shape is
// walked (and a tree nested too deep refused) before any body is read.
std::vector<std::pair<pugi::xml_node, QString>> TitledNodes(const QString& path, const pugi::xml_node& root,
                                                            const QString& titlePrefix)
{
    std::vector<std::pair<pugi::xml_node, QString>> titled;
    std::vector<PendingNode> stack;
    PushChildNodes(stack, root, titlePrefix, 1);
    while (!stack.empty()) {
        const PendingNode pending = std::move(stack.back());
        stack.pop_back();
        NestingLimit::Require(path, pending.depth, NestingLimit::kMaxTreeDepth);
        QString title =
            TreeTitle::Child(pending.parentTitle, QString::fromUtf8(pending.node.attribute("name").value()));
        PushChildNodes(stack, pending.node, title, pending.depth + 1);
        titled.emplace_back(pending.node, std::move(title));
    }
    return titled;
}

} // namespace

std::vector<StoredArticle> CherryTreeXmlReader::Read(const QString& path, const QString& titlePrefix)
{
    return ReadDocument(ImportFileReader::ReadBytes(path), path, titlePrefix);
}

std::vector<StoredArticle> CherryTreeXmlReader::ReadDocument(const QByteArray& bytes, const QString& path,
                                                             const QString& titlePrefix)
{
    pugi::xml_document document;
    const auto parsed = document.load_buffer(bytes.constData(), std::size_t(bytes.size()),
                                             CherryTreeNodeText::kXmlParseOptions, pugi::encoding_utf8);
    const pugi::xml_node root = document.child("cherrytree");
    if (!parsed || !root)
        throw ExchangeError::UnusableFile(
            QStringLiteral("%1 is not a CherryTree document (%2)")
                .arg(path, QString::fromUtf8(parsed ? "no cherrytree element" : parsed.description())));
    std::vector<StoredArticle> articles;
    for (auto& [node, title] : TitledNodes(path, root, titlePrefix))
        articles.push_back({std::move(title), BodyOfNode(node)});
    return articles;
}
