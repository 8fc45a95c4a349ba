// SPDX-License-Identifier: GPL-3.0-or-later
#include "storage/NotebookFragments.h"

namespace {

std::string OpenTag(const std::string& name) { return "<" + name + ">"; }
std::string CloseTag(const std::string& name) { return "</" + name + ">"; }

// The text of the first element of that name in `text`: empty for an empty
// element, none when it is missing or holds something else than one hex text.
std::optional<std::string> ElementText(std::string_view text, const std::string& name)
{
    if (text.find("<" + name + "/>") != std::string_view::npos
        || text.find("<" + name + " />") != std::string_view::npos)
        return std::string();
    const std::string open = OpenTag(name);
    const auto start = text.find(open);
    if (start == std::string_view::npos)
        return std::nullopt;
    const auto end = text.find(CloseTag(name), start + open.size());
    if (end == std::string_view::npos)
        return std::nullopt;
    const std::string_view inner = text.substr(start + open.size(), end - start - open.size());
    if (inner.find_first_not_of("0123456789ABCDEF") != std::string_view::npos)
        return std::nullopt;
    return std::string(inner);
}

} // namespace

NotebookFragments::NotebookFragments(NotebookTags tags) : m_tags(std::move(tags)) {}

void NotebookFragments::ReadRun(std::string_view text)
{
    if (!m_passwordCheck) {
        if (auto check = ElementText(text, m_tags.passwordCheck); check && !check->empty())
            m_passwordCheck = std::move(check);
    }
    const std::string open = OpenTag(m_tags.article);
    const std::string close = CloseTag(m_tags.article);
    std::size_t from = 0;
    for (;;) {
        const auto start = text.find(open, from);
        const auto end = text.find(close, from);
        // A run that begins inside an article whose start the last run held
        // shows that same article again.
        if (from == 0 && !m_lastRunEndedInside && end != std::string_view::npos
            && (start == std::string_view::npos || end < start))
            ++m_broken;
        m_lastRunEndedInside = false;
        if (start == std::string_view::npos)
            return;
        const auto finish = text.find(close, start);
        if (finish == std::string_view::npos) {
            ++m_broken; // the run ends inside an article
            m_lastRunEndedInside = true;
            return;
        }
        ReadArticle(text.substr(start + open.size(), finish - start - open.size()));
        from = finish + close.size();
    }
}

void NotebookFragments::ReadArticle(std::string_view element)
{
    auto title = ElementText(element, m_tags.title);
    auto body = ElementText(element, m_tags.body);
    if (!title || !body) {
        ++m_broken;
        return;
    }
    if (title->empty())
        return; // deleted
    m_articles.push_back({std::move(*title), std::move(*body)});
}
