// SPDX-License-Identifier: GPL-3.0-or-later
#include "storage/NotebookFormat.h"

#include "storage/NotebookDocument.h"
#include "storage/StorageError.h"

#include <pugixml.hpp>

namespace {

// Whitespace the layout puts before a child of the document element, before
// a title or body, and after an article's body.
constexpr std::string_view kBeforeTopElement = "\n\t";
constexpr std::string_view kBeforeArticlePart = "\n\t\t";
constexpr std::string_view kAfterArticleParts = "\n\t";

struct NamedChild {
    pugi::xml_node first;
    std::size_t count = 0;
};

// Looks only at direct children, so an element of that name nested deeper is not counted. Without
// a match the node stays null and the count 0; with two matches it is the earlier one and the
// count is 2.
NamedChild ChildrenNamed(pugi::xml_node parent, const std::string& name)
{
    NamedChild found;
    for (pugi::xml_node child = parent.child(name.c_str()); child; child = child.next_sibling(name.c_str())) {
        if (!found.first)
            found.first = child;
        ++found.count;
    }
    return found;
}

// Why one part (title or body) of an article cannot be used; empty when it can.
std::string DefectOf(const NamedChild& part, const std::string& what)
{
    // The count comes first, so that the content test only ever sees the single element of that
    // name.
    if (part.count == 0)
        return "it has no " + what;
    if (part.count > 1)
        return "it has more than one " + what;
    if (!NotebookDocument::HoldsOnlyText(part.first))
        return "its " + what + " holds more than text";
    return {};
}

} // namespace

// Only a reference to the document is kept, so the document must outlive this object; the tags are
// its own.
NotebookFormat::NotebookFormat(NotebookDocument& document, NotebookTags tags)
    : m_document(document), m_tags(std::move(tags))
{
}

std::string NotebookFormat::UpToFirstZero(std::string text)
{
    const auto zero = text.find('\0');
    if (zero != std::string::npos)
        text.resize(zero);
    return text;
}

std::string NotebookFormat::Load(NotebookDocument& document, ByteBuffer xmlText, const std::string& rootName)
{
    // The cut has to come before the move: afterwards the buffer belongs to the document, which
    // parses it in place.
    xmlText.CutAtFirstZero();
    switch (document.Load(std::move(xmlText))) {
    case NotebookDocument::LoadOutcome::NotWellFormed: return "not a well-formed document";
    case NotebookDocument::LoadOutcome::TooDeep:
        return "elements nested more than " + std::to_string(NotebookDocument::kMaxDepth) + " deep";
    case NotebookDocument::LoadOutcome::Loaded: break;
    }
    // On a wrong name the document stays loaded although a reason is returned, so callers must go
    // by the returned text.
    if (rootName != document.DocumentElement().name())
        return "its document element is not " + rootName;
    return {};
}

void NotebookFormat::LoadOrThrow(NotebookDocument& document, ByteBuffer xmlText, const std::string& rootName,
                                 const QString& path)
{
    const std::string problem = Load(document, std::move(xmlText), rootName);
    if (!problem.empty())
        throw NotebookFormatError(path, problem);
}

void NotebookFormat::CreateEmpty(NotebookDocument& document, const std::string& rootName)
{
    document.CreateEmpty(rootName);
}

std::vector<NotebookArticle> NotebookFormat::Articles() const
{
    std::vector<NotebookArticle> articles;
    const pugi::xml_node root = m_document.DocumentElement();
    // Malformed and deleted articles are listed too, so the list's size before each push is the
    // element's position: when the second of three is malformed, the third still gets position 2.
    for (pugi::xml_node element = root.child(m_tags.article.c_str()); element;
         element = element.next_sibling(m_tags.article.c_str()))
        articles.push_back(ArticleOf(element, articles.size()));
    return articles;
}

NotebookArticle NotebookFormat::ArticleOf(pugi::xml_node element, std::size_t position) const
{
    NotebookArticle article;
    article.position = position;
    const NamedChild title = ChildrenNamed(element, m_tags.title);
    const NamedChild body = ChildrenNamed(element, m_tags.body);
    const std::string titleDefect = DefectOf(title, "title");
    // A sound title is kept even if the body turns out defective, so a title pointer does not
    // prove the article usable; the defect text does.
    if (titleDefect.empty())
        article.title = title.first.internal_object();
    // The title's defect wins: an article lacking both parts reports only that it has no title.
    article.defect = !titleDefect.empty() ? titleDefect : DefectOf(body, "body");
    if (!article.defect.empty())
        return article;
    // Title and body are raw pointers into the document's tree, valid only while those elements
    // exist and the document is not loaded anew.
    article.body = body.first.internal_object();
    // The title alone decides: an article with an empty title counts as deleted even if its body
    // holds text.
    article.state = NotebookDocument::HasText(title.first) ? ArticleState::Live : ArticleState::Deleted;
    return article;
}

bool NotebookFormat::AppendArticle(std::string_view titleCipher, std::string_view bodyCipher)
{
    // The order of the appends is the layout: line feed and one tab before the article, line feed
    // and two tabs before title and body, line feed and one tab before the article's closing tag.
    const pugi::xml_node article =
        NotebookDocument::AppendElement(m_document.DocumentElement(), m_tags.article, kBeforeTopElement);
    const pugi::xml_node title = NotebookDocument::AppendElement(article, m_tags.title, kBeforeArticlePart);
    const pugi::xml_node body = NotebookDocument::AppendElement(article, m_tags.body, kBeforeArticlePart);
    // Stops at the first failure and takes nothing back, so after false the document may hold part
    // of an article.
    return title && body && NotebookDocument::AppendTextNode(title, titleCipher)
        && NotebookDocument::AppendTextNode(body, bodyCipher)
        && NotebookDocument::AppendTextNode(article, kAfterArticleParts);
}

void NotebookFormat::ReplaceBody(const NotebookArticle& article, std::string_view bodyCipher)
{
    NotebookDocument::SetText(pugi::xml_node(article.body), bodyCipher);
}

void NotebookFormat::ReplaceTitle(const NotebookArticle& article, std::string_view titleCipher)
{
    NotebookDocument::SetText(pugi::xml_node(article.title), titleCipher);
}

void NotebookFormat::ReplaceTitleAndBody(const NotebookArticle& article, std::string_view titleCipher,
                                         std::string_view bodyCipher)
{
    ReplaceTitle(article, titleCipher);
    ReplaceBody(article, bodyCipher);
}

// Both elements remain, without text, so later articles keep their positions. The article passed
// in keeps its old state; only a new call of Articles shows it as deleted.
void NotebookFormat::Blank(const NotebookArticle& article) { ReplaceTitleAndBody(article, {}, {}); }

std::optional<std::string> NotebookFormat::PasswordCheck() const
{
    const pugi::xml_node check = m_document.FirstElementByTagName(m_tags.passwordCheck);
    if (!NotebookDocument::HasText(check))
        return std::nullopt;
    return NotebookDocument::Text(check);
}

std::optional<std::string> NotebookFormat::PasswordCheckInStart(std::string_view start, const NotebookTags& tags)
{
    const std::string open = "<" + tags.passwordCheck + ">";
    const std::size_t from = start.find(open);
    // The article name is searched without its closing bracket, so an article tag with attributes
    // ahead of the check also gives none.
    if (from == std::string_view::npos || start.substr(0, from).find("<" + tags.article) != std::string_view::npos)
        return std::nullopt;
    const std::size_t textFrom = from + open.size();
    const std::size_t to = start.find('<', textFrom);
    // The next bracket must begin the check's own closing tag, and empty text counts as none, as
    // in PasswordCheck. For a tag named check found at 10, the text starts at 17; a closing tag at
    // 49 gives 32 characters.
    if (to == std::string_view::npos || start.substr(to).rfind("</" + tags.passwordCheck + ">", 0) != 0
        || to == textFrom)
        return std::nullopt;
    return std::string(start.substr(textFrom, to - textFrom));
}

bool NotebookFormat::SetPasswordCheck(std::string_view cipherText)
{
    // ReplaceValue fails only when no check element exists, so a second one is never appended
    // beside the first.
    return ReplaceValue(m_tags.passwordCheck, 0, cipherText) || AppendValue(m_tags.passwordCheck, cipherText);
}

std::optional<std::string> NotebookFormat::Value(const std::string& tag, std::size_t index) const
{
    const auto elements = m_document.ElementsByTagName(tag);
    // An existing but empty element gives empty text, not none, unlike PasswordCheck.
    if (index >= elements.size())
        return std::nullopt;
    return NotebookDocument::Text(elements[index]);
}

bool NotebookFormat::AppendValue(const std::string& tag, std::string_view text)
{
    // Placed last under the document element, the new value takes the highest index of its tag and
    // the earlier ones keep theirs.
    const pugi::xml_node element =
        NotebookDocument::AppendElement(m_document.DocumentElement(), tag, kBeforeTopElement);
    return element && NotebookDocument::AppendTextNode(element, text);
}

bool NotebookFormat::ReplaceValue(const std::string& tag, std::size_t index, std::string_view text)
{
    const auto elements = m_document.ElementsByTagName(tag);
    if (index >= elements.size())
        return false;
    NotebookDocument::SetText(elements[index], text);
    return true;
}
