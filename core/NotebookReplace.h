// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "text/Replacement.h"
#include "text/TextPattern.h"

#include <QSet>
#include <QString>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class NOTEBOOK_CORE;
struct ArticleEdit;
struct StoredArticle;

// One article a replace changed (or would change): its title, the title it
// gets (the same when kept), how many matches were replaced in both and
// every match of the body in its context (also those not chosen).
struct ReplacedArticle {
    QString title;
    QString newTitle;
    int replaced = 0;
    std::vector<MatchInContext> bodyMatches;
};

// A title left as it was, and why: the new one is taken or empty, or the
// article shares its title with an earlier one and cannot be told apart.
struct SkippedArticle {
    QString title;
    QString newTitle;
    QString reason;
};

struct NotebookReplaceReport {
    std::vector<ReplacedArticle> articles;
    std::vector<SkippedArticle> skipped;
    bool written = false;
};

// The body of the article titled so with its chosen matches replaced; none
// when nothing was replaced. The core reads no RTF: the front ends pass
// richtext's DocumentReplace.
using BodyReplaceFunction = std::function<std::optional<ReplacedBody>(const QString& title, std::string_view rtf)>;
// Whether the title of the article titled so is to be replaced (with "titles" asked for).
using TitleChoice = std::function<bool(const QString& title)>;

// Replaces a pattern across the notebook: every live article's body and,
// when asked, its title, all in one write (one transaction, so one version
// in the history). A title that would be empty or would collide with
// another is left as it was and listed; the body is still replaced.
class NotebookReplace {
public:
    NotebookReplace(TextPattern pattern, QString replacement, bool titles, BodyReplaceFunction replaceBody,
                    TitleChoice titleChoice = {});

    // Reads the notebook under the core's current password and, when `write`
    // is set and anything matched, writes the replacements. Throws what
    // NOTEBOOK_CORE::EditArticles throws.
    NotebookReplaceReport Run(NOTEBOOK_CORE& core, const QString& path, bool write) const;

private:
    std::vector<ArticleEdit> Plan(const std::vector<StoredArticle>& articles, NotebookReplaceReport& report) const;
    // The article's new title, or its own when kept (a skip is added to the report).
    QString NewTitle(const StoredArticle& article, const QSet<QString>& taken, int& replaced,
                     NotebookReplaceReport& report) const;

    TextPattern m_pattern;
    QString m_replacement;
    bool m_titles;
    BodyReplaceFunction m_replaceBody;
    TitleChoice m_titleChoice;
};
