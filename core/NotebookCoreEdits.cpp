// SPDX-License-Identifier: GPL-3.0-or-later
// Several article edits of one notebook, planned and written under one lock.
#include "core/NOTEBOOK_CORE.h"

#include "core/NotebookTransaction.h"
#include "crypto/TextConversion.h"
#include "storage/NotebookFormat.h"
#include "storage/StorageError.h"

#include <map>

// Gives a notebook's live articles to a planner and, when asked to write, applies the returned
// edits to the same in-memory document inside one transaction callback. Apart from appends, edits
// find their article by its title as it stood before the first edit, so after a rename from A to B
// further edits must still name A. An edit whose title matches no live article is passed over
// without an error.
void NOTEBOOK_CORE::ApplyEdits(const QString& path, NotebookFormat& format, const std::vector<ArticleEdit>& edits,
                               BodyForm form)
{
    const auto cipherOf = [&](const std::string& body) {
        return form == BodyForm::Cipher ? body : EncryptBytes(body, m_currentPassword);
    };
    // Replacements and deletions first, on the positions read once (each title
    // deciphered once); appends add elements after them.
    const auto articles = format.Articles();
    std::map<QString, const NotebookArticle*> firstLive;
    for (const NotebookArticle& article : articles) {
        if (article.state != ArticleState::Live)
            continue;
        // try_emplace keeps the first of several live articles with one title, so later ones
        // cannot be reached by an edit. The map points into `articles`, which must outlive it.
        if (const auto title = TitleOf(article, m_currentPassword))
            firstLive.try_emplace(*title, &article);
    }
    for (const ArticleEdit& edit : edits) {
        const auto found = firstLive.find(edit.title);
        if (edit.kind == ArticleEdit::Kind::Append || found == firstLive.end())
            continue;
        if (edit.kind == ArticleEdit::Kind::Delete)
            NotebookFormat::Blank(*found->second);
        else if (edit.kind == ArticleEdit::Kind::Rename)
            NotebookFormat::ReplaceTitle(*found->second, WideToAnsi(EncryptWithCurrentPassword(edit.newTitle)));
        else
            NotebookFormat::ReplaceBody(*found->second, cipherOf(edit.body));
    }
    for (const ArticleEdit& edit : edits) {
        if (edit.kind == ArticleEdit::Kind::Append
            && !format.AppendArticle(WideToAnsi(EncryptWithCurrentPassword(edit.title)), cipherOf(edit.body)))
            throw FileWriteError(path, "out of memory while adding an article");
    }
}

std::vector<ArticleEdit> NOTEBOOK_CORE::EditArticles(const QString& path, const EditPlanner& plan, bool write,
                                                     BodyForm form)
{
    std::vector<ArticleEdit> edits;
    NotebookTransaction(*this, path, NotebookTransaction::Guard::CurrentPassword).Run([&](NotebookFormat& format) {
        std::vector<StoredArticle> articles;
        DamagedArticles damaged;
        VisitLiveArticles(
            format, m_currentPassword, [&](const StoredArticle& article) { articles.push_back(article); }, &damaged,
            form);
        edits = plan(articles, damaged);
        // The planner's input is gone before the edits are applied, so an edit must own its text
        // and not refer into an article.
        articles.clear();
        if (!write || edits.empty())
            return false;
        // ApplyEdits enciphers under m_currentPassword, so the substitution has to come before it.
        m_currentPassword = SubstituteEmpty(m_currentPassword);
        ApplyEdits(path, format, edits, form);
        return true;
    });
    return edits;
}
