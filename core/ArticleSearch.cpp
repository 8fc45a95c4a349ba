// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/ArticleSearch.h"

#include "core/NOTEBOOK_CORE.h"
#include "core/NotebookCache.h"

// Applies one pattern to articles one at a time, to a whole notebook read through the core, or to
// the folded texts a cache keeps. Matches decides for a single article, and Matcher wraps it with
// a row count for the core's walk. The cached search makes the same test, title first, on text
// folded beforehand.
ArticleSearch::ArticleSearch(TextPattern pattern, PlainTextFunction plainTextOf)
    : m_pattern(std::move(pattern)), m_plainTextOf(std::move(plainTextOf))
{
}

ArticleSearch::ArticleSearch(QString word, PlainTextFunction plainTextOf)
    : ArticleSearch(TextPattern(std::move(word)), std::move(plainTextOf))
{
}

bool ArticleSearch::Matches(const StoredArticle& article) const
{
    return m_pattern.Occurs(article.title) || m_pattern.Occurs(m_plainTextOf(article.body));
}

ArticleMatches ArticleSearch::FindIn(const StoredArticle& article) const
{
    ArticleMatches matches{m_pattern.FindAll(article.title), m_plainTextOf(article.body), {}};
    // Searched in the text the result keeps, so that the matches and bodyText belong together.
    matches.body = m_pattern.FindAll(matches.bodyText);
    return matches;
}

void ArticleSearch::Run(NOTEBOOK_CORE& core, const QString& path, const QString& password,
                        const std::function<void(long row, const StoredArticle& article)>& found,
                        const std::function<void()>& visited, DamagedArticles* damaged) const
{
    Run(core, core.LoadForReading(path), password, found, visited, damaged);
}

void ArticleSearch::Run(NOTEBOOK_CORE& core, const LoadedNotebook& notebook, const QString& password,
                        const std::function<void(long row, const StoredArticle& article)>& found,
                        const std::function<void()>& visited, DamagedArticles* damaged) const
{
    // Lives here because the visitor counts through a reference to it.
    long row = 0;
    core.ForEachLiveArticle(notebook, password, Matcher(row, found, visited), damaged);
}

void ArticleSearch::Run(NotebookCache& cache, const QString& path,
                        const std::function<void(long row, const QString& title)>& found,
                        const std::function<void()>& visited) const
{
    long row = 0;
    const auto match = [&](const QString& title, const FoldedText& body) {
        if (m_pattern.Occurs(title) || m_pattern.Occurs(body))
            found(row, title);
        ++row;
        if (visited)
            visited();
    };
    // The cache must fold with the pattern's own options, or the folded bodies would not fit what
    // the pattern looks for.
    cache.ForEachFoldedArticle(path, m_pattern.Options().TextFolding(), m_plainTextOf, match);
}

// The visitor holds references to row, found and visited, so it must not outlive the call of Run
// that made it.
ArticleSearch::Visit ArticleSearch::Matcher(long& row,
                                            const std::function<void(long row, const StoredArticle& article)>& found,
                                            const std::function<void()>& visited) const
{
    return [this, &row, &found, &visited](const StoredArticle& article) {
        if (Matches(article))
            found(row, article);
        // Counted after the report and whether or not the article matched: a match in the second
        // article visited is reported as row 1.
        ++row;
        if (visited)
            visited();
    };
}
