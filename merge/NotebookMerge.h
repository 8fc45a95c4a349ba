// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "base/NotebookError.h"
#include "merge/ArticleMerge.h"

#include <QString>
#include <functional>
#include <optional>
#include <vector>

// A notebook to merge from, the password that opens it, and how conflict
// copies from it are named (empty: by its file name). A notebook found
// rather than named by the user (a conflict copy) is read only as a regular
// file of its required owner, never through a link.
struct MergeSource {
    QString path;
    QString password;
    QString name = {};
    std::optional<RequiredOwner> owner = std::nullopt;
};

// A notebook to merge that cannot be read, or has damaged articles (merging it
// could pass a damaged text for a changed one): nothing is merged. The
// message names the notebook.
class MergeInputError : public NotebookError {
public:
    using NotebookError::NotebookError;
    QString Describe(const QString&) const override { return Reason(); }
};

// Merges copies of a notebook into the target, article by article
// (ArticleMerge), in one atomic write under the target's lock and password
// (the core's m_currentPassword). Each notebook is loaded once; the target's
// articles are read and planned under its lock. Nothing is written when
// nothing changes.
class NotebookMerge {
public:
    explicit NotebookMerge(NOTEBOOK_CORE& core) : m_core(core) {}

    // The steps taken (or, unless `write`, that would be taken), in order.
    // Throws MergeInputError, and what the core throws for a target it cannot
    // read or write.
    MergeSteps Run(const QString& target, const std::vector<MergeSource>& others,
                   const std::optional<MergeSource>& base, bool write);

    // "YYYY-MM-DD HH:MM" of now, as conflict copies are stamped.
    static QString StampOfNow();

    // ---- test hook ----
    // Runs after the copies are read and before the target's lock is taken:
    // the moment another writer may change the target.
    static void setBeforeLock(std::function<void()> hook);

private:
    static std::function<void()>& BeforeLock();
    ArticleList ReadArticles(const MergeSource& source);
    // Every other merged in turn into the target's articles.
    static MergeSteps Plan(const ArticleList& targetArticles, const std::vector<ArticleList>& otherArticles,
                           const std::optional<ArticleList>& baseArticles, const std::vector<MergeSource>& others,
                           const QString& stamp);

    NOTEBOOK_CORE& m_core;
};
