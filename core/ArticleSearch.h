// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/DamagedArticle.h"
#include "core/LoadedNotebook.h"
#include "core/PlainTextFunction.h"
#include "text/TextPattern.h"

#include <QString>
#include <functional>

class NOTEBOOK_CORE;
class NotebookCache;
struct StoredArticle;

// Where a pattern occurs in one article: its title and its body's plain text.
struct ArticleMatches {
    std::vector<TextMatch> title;
    QString bodyText;
    std::vector<TextMatch> body;
};

// The program's one search rule, for the window and the command-line tool:
// an article matches when the pattern occurs in its title, or else in its
// body's plain text (TextPattern: exact by default, or forgiving case and
// accents, or a regular expression; no trimming). Deleted articles take no
// part (the search sees the live articles only, one per index row).
class ArticleSearch {
public:
    ArticleSearch(TextPattern pattern, PlainTextFunction plainTextOf);
    // The exact search for a word.
    ArticleSearch(QString word, PlainTextFunction plainTextOf);

    // The body is read only when the title does not match.
    bool Matches(const StoredArticle& article) const;
    // Every occurrence in the title and the body.
    ArticleMatches FindIn(const StoredArticle& article) const;

    // Reads the notebook at `path` under `password` and calls `found` with
    // the index row and the article of every match, in order, and `visited`
    // (when given) after every article; articles that cannot be read are
    // added to `damaged` (when given). Throws what
    // NOTEBOOK_CORE::ForEachLiveArticle throws when the notebook cannot be read.
    void Run(NOTEBOOK_CORE& core, const QString& path, const QString& password,
             const std::function<void(long row, const StoredArticle& article)>& found,
             const std::function<void()>& visited = {}, DamagedArticles* damaged = nullptr) const;
    // The same on a notebook already loaded.
    void Run(NOTEBOOK_CORE& core, const LoadedNotebook& notebook, const QString& password,
             const std::function<void(long row, const StoredArticle& article)>& found,
             const std::function<void()>& visited = {}, DamagedArticles* damaged = nullptr) const;

    // The same on the notebook a window keeps, under the core's current
    // password, with the title of every match: the bodies' plain text is
    // folded once and kept by the cache for the searches that follow.
    void Run(NotebookCache& cache, const QString& path,
             const std::function<void(long row, const QString& title)>& found,
             const std::function<void()>& visited = {}) const;

private:
    using Visit = std::function<void(const StoredArticle&)>;
    // Numbers the visited articles as index rows and reports the matches.
    Visit Matcher(long& row, const std::function<void(long row, const StoredArticle& article)>& found,
                  const std::function<void()>& visited) const;

    TextPattern m_pattern;
    PlainTextFunction m_plainTextOf;
};
