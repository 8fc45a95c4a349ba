// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "base/NotebookError.h"
#include "merge/ArticleMerge.h"

#include <QString>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <vector>

// A notebook to merge from, the password that opens it, and how conflict
// copies from it are named (empty: by its file name). A notebook found
// rather than named by the user (a conflict copy) is read only as a regular
// file of its required owner, never through a link. `loaded`, when given,
// is the notebook as the caller loaded it to find its password: the merge
// reads that instead of loading it again.
struct MergeSource {
    QString path;
    QString password;
    QString name = {};
    std::optional<RequiredOwner> owner = std::nullopt;
    std::shared_ptr<const LoadedNotebook> loaded = nullptr;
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
//
// When every copy is under the target's password, bodies are compared by a
// digest of their cipher texts (equal bodies have equal cipher texts under
// one password): only the bodies the merge writes are deciphered (to refuse
// a damaged one), and they go into the target as the cipher texts they are.
// Copies under other passwords are compared by their deciphered bodies.
class NotebookMerge {
public:
    explicit NotebookMerge(NOTEBOOK_CORE& core) : m_core(core) {}

    // The steps taken (or, unless `write`, that would be taken), in order.
    // Throws MergeInputError, and what the core throws for a target it cannot
    // read or write.
    MergeSteps Run(const QString& target, std::vector<MergeSource> others, std::optional<MergeSource> base, bool write);

    // "YYYY-MM-DD HH:MM" of now, as conflict copies are stamped.
    static QString StampOfNow();

    // ---- test hook ----
    // Runs after the copies are read and before the target's lock is taken:
    // the moment another writer may change the target.
    static void setBeforeLock(std::function<void()> hook);

private:
    static std::function<void()>& BeforeLock();
    // The source's live articles as the plan compares them; by cipher text,
    // the bodies that may be written (`keep`) are kept by their digests.
    ArticleList ReadArticles(const MergeSource& source, bool keep);
    // A cipher text's digest, as the plan compares bodies; a kept one can be found from it.
    std::string DigestOf(std::string_view cipher, const QString* keptFrom);
    // The target's edits for the steps; by cipher text, each step's body is
    // deciphered for the step (throwing MergeInputError when it does not
    // decipher) and its cipher text goes into the edit.
    std::vector<ArticleEdit> EditsFor(MergeSteps& steps) const;
    // Every other merged in turn into the target's articles.
    static MergeSteps Plan(const ArticleList& targetArticles, const std::vector<ArticleList>& otherArticles,
                           const std::optional<ArticleList>& baseArticles, const std::vector<MergeSource>& others,
                           const QString& stamp);

    NOTEBOOK_CORE& m_core;
    NOTEBOOK_CORE::BodyForm m_form = NOTEBOOK_CORE::BodyForm::Plain;
    struct KeptBody {
        std::string cipher;
        QString path; // of the copy it comes from, for the message when it does not decipher
    };
    std::map<std::string, KeptBody> m_kept; // by digest: the bodies of the copies merged from
};
