// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "merge/ArticleMerge.h"

#include <QString>
#include <optional>
#include <stdexcept>
#include <vector>

// A notebook to merge from, the password that opens it, and how conflict
// copies from it are named (empty: by its file name).
struct MergeSource {
    QString path;
    QString password;
    QString name = {};
};

// A notebook to merge that cannot be read, or has damaged articles (merging it
// could pass a damaged text for a changed one): nothing is merged. The
// message names the notebook.
class MergeInputError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Merges copies of a notebook into the target, article by article
// (ArticleMerge), in one atomic write under the target's lock and password
// (the core's m_currentPassword). Nothing is written when nothing changes.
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

private:
    ArticleList ReadArticles(const MergeSource& source);

    NOTEBOOK_CORE& m_core;
};
