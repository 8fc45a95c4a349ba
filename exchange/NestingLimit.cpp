// SPDX-License-Identifier: GPL-3.0-or-later
#include "exchange/NestingLimit.h"

#include "exchange/ExchangeError.h"

#include <QHash>
#include <QSet>
#include <algorithm>
#include <vector>

namespace {

// Elements that never enclose anything.
const QSet<QString>& VoidElements()
{
    static const QSet<QString> names = {
        "area", "base", "br", "col", "embed", "hr", "img", "input", "link", "meta", "param", "source", "track", "wbr",
    };
    return names;
}

// Elements whose end tag may be left out, with those that an opening one
// closes when they are the innermost open ("<li>a<li>b" are side by side,
// and so are the cells and rows of "<tr><td>a<td>b<tr><td>c").
const QHash<QString, QSet<QString>>& ImpliedEnds()
{
    static const QHash<QString, QSet<QString>> ends = {
        {"p", {"p"}},
        {"li", {"li"}},
        {"dt", {"dt", "dd"}},
        {"dd", {"dt", "dd"}},
        {"tr", {"tr", "td", "th"}},
        {"td", {"td", "th"}},
        {"th", {"td", "th"}},
        {"option", {"option"}},
    };
    return ends;
}

// The elements open at a point of a page, as the page's own end tags close
// them: an end tag closes its element and every one opened inside it, and
// an end tag of nothing open is ignored. Each element is pushed and popped
// once, so a whole page takes linear time.
class OpenElements {
public:
    int Depth() const { return int(m_names.size()); }

    void Open(const QString& name)
    {
        const auto implied = ImpliedEnds().constFind(name);
        while (implied != ImpliedEnds().cend() && !m_names.empty() && implied->contains(m_names.back()))
            Pop();
        m_names.push_back(name);
        ++m_open[name];
    }

    void Close(const QString& name)
    {
        if (m_open.value(name) == 0)
            return;
        while (m_names.back() != name)
            Pop();
        Pop();
    }

private:
    void Pop()
    {
        --m_open[m_names.back()];
        m_names.pop_back();
    }

    std::vector<QString> m_names;
    QHash<QString, int> m_open;
};

bool IsNameCharacter(QChar c) { return c.isLetterOrNumber() || c == u'-' || c == u':'; }

// The length of the list or quote marker at `at` (with the space after it), or 0.
qsizetype MarkerLength(QStringView line, qsizetype at)
{
    if (at >= line.size())
        return 0;
    const auto spaceAt = [&](qsizetype i) { return i >= line.size() || line[i] == u' ' || line[i] == u'\t'; };
    if (line[at] == u'>')
        return 1;
    if ((line[at] == u'-' || line[at] == u'*' || line[at] == u'+') && spaceAt(at + 1))
        return 1;
    qsizetype digits = at;
    while (digits < line.size() && digits - at < 9 && line[digits].isDigit())
        ++digits;
    if (digits > at && digits < line.size() && (line[digits] == u'.' || line[digits] == u')') && spaceAt(digits + 1))
        return digits + 1 - at;
    return 0;
}

int MarkersOpening(QStringView line)
{
    int markers = 0;
    qsizetype at = 0;
    for (;;) {
        while (at < line.size() && (line[at] == u' ' || line[at] == u'\t'))
            ++at;
        const qsizetype length = MarkerLength(line, at);
        if (length == 0)
            return markers;
        ++markers;
        at += length;
    }
}

} // namespace

void NestingLimit::Require(const QString& document, int depth, int limit)
{
    if (depth > limit)
        throw ExchangeError(QStringLiteral("%1 is refused: it nests deeper than %2 levels; nothing was imported")
                                .arg(document)
                                .arg(limit));
}

int NestingLimit::HtmlDepth(QStringView html)
{
    OpenElements open;
    int deepest = 0;
    qsizetype at = 0;
    while ((at = html.indexOf(u'<', at)) >= 0) {
        if (html.mid(at, 4) == u"<!--") {
            at = html.indexOf(u"-->", at + 4);
            if (at < 0)
                break;
            continue;
        }
        const bool closing = at + 1 < html.size() && html[at + 1] == u'/';
        const qsizetype nameStart = at + (closing ? 2 : 1);
        qsizetype nameEnd = nameStart;
        while (nameEnd < html.size() && IsNameCharacter(html[nameEnd]))
            ++nameEnd;
        const qsizetype end = html.indexOf(u'>', nameEnd);
        if (end < 0)
            break;
        const QString name = html.sliced(nameStart, nameEnd - nameStart).toString().toLower();
        if (closing)
            open.Close(name);
        else if (!name.isEmpty() && !VoidElements().contains(name) && html[end - 1] != u'/')
            open.Open(name);
        deepest = std::max(deepest, open.Depth());
        at = end + 1;
    }
    return deepest;
}

int NestingLimit::MarkdownDepth(QStringView markdown)
{
    int deepest = 0;
    qsizetype start = 0;
    while (start < markdown.size()) {
        qsizetype end = markdown.indexOf(u'\n', start);
        if (end < 0)
            end = markdown.size();
        deepest = std::max(deepest, MarkersOpening(markdown.sliced(start, end - start)));
        start = end + 1;
    }
    return deepest;
}
