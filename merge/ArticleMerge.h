// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/NOTEBOOK_CORE.h"
#include "merge/MergeStep.h"

#include <QString>
#include <optional>
#include <vector>

using ArticleList = std::vector<StoredArticle>;

// The article-level rules of merging one copy of a notebook into another, as
// pure functions over the live articles (title and RTF body) of each copy.
// Articles are matched by title; bodies are compared whole, never merged
// inside. A text already held by the target under its title, or by a conflict
// copy of that title, is never added again: that makes merging idempotent and
// lets copies merged in either order settle on the same set of texts.
class ArticleMerge {
public:
    // `conflictName` says where `other` came from; `stamp` is "YYYY-MM-DD HH:MM".
    static MergeSteps Plan(const ArticleList& target, const ArticleList& other, const std::optional<ArticleList>& base,
                           const QString& conflictName, const QString& stamp);
    // The target's live articles after the steps, as the core writes them:
    // changes and deletions on the first article of each title, then appends.
    static ArticleList Apply(ArticleList target, const MergeSteps& steps);

    // "T (conflict, NAME, YYYY-MM-DD HH:MM)".
    static QString ConflictTitle(const QString& title, const QString& conflictName, const QString& stamp);
    // The title without any conflict-copy suffixes: "T (conflict, …) (conflict, …)" gives "T".
    static QString OriginalTitle(const QString& title);
};
