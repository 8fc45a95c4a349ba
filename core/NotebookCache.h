// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/FoldedBodies.h"
#include "core/NOTEBOOK_CORE.h"
#include "core/PlainTextFunction.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// One window's notebook, loaded once and kept while the file stays as it was
// (same device, inode, size and modification time) and the core's password
// and text encoding are those its titles were deciphered under; loading
// settles the encoding (UTF-8 or the legacy code page) for the core. Clicks, searches and the index
// are served from it; any difference loads the notebook anew. It keeps the
// cipher texts and the titles the index shows, never a deciphered body's
// RTF; its plain text only for the search, as below.
//
// A save of an article goes through the core as always (it reloads the file
// under its lock); when the file was still the kept one at that moment, the
// kept notebook takes the same change and the identity of the file just
// written, else it is dropped. Every operation throws what the core's
// operation of the same name throws.
//
// The search keeps the bodies' plain text, folded as it searched them
// (FoldedBodies), in memory for the next search. It is wiped when the
// notebook is let go (lock, close, another notebook, password or encoding),
// and a body's alone when that body changes: after a save the kept notebook
// followed, or when a write of the file (delete, restore, replace) made it
// load the notebook anew.
class NotebookCache {
public:
    // A notebook read, deciphered and listed by a core of its own (the
    // session's writer, away from the window's thread), for the kept one.
    struct Loaded {
        LoadedNotebook notebook;
        std::vector<IndexedArticle> rows;
        DamagedArticles damaged;
        TextEncoding encoding;                // settled by the load
        std::optional<FileIdentity> identity; // none: the file changed during the load
    };

    explicit NotebookCache(NOTEBOOK_CORE& core);
    ~NotebookCache();
    NotebookCache(const NotebookCache&) = delete;
    NotebookCache& operator=(const NotebookCache&) = delete;

    // The titles the index shows (IndexedArticle::ShownTitle); `damaged`
    // receives the damage found when the notebook was loaded.
    QStringList Titles(const QString& path, DamagedArticles* damaged = nullptr);
    // The positions (from 1) of the titles that are no whole text, shown as "(unreadable title N)".
    std::vector<std::size_t> UnreadableTitles(const QString& path);
    // As NOTEBOOK_CORE::ReadArticleBody, of the article whose row shows `title`.
    std::optional<std::string> Body(const QString& path, const QString& title);
    // Calls `visit` with the title and the body's plain text folded as
    // `folding` folds of every live article, in index order; the plain text
    // comes from `plainTextOf` the first time and is kept (see above).
    void ForEachFoldedArticle(const QString& path, Folding folding, const PlainTextFunction& plainTextOf,
                              const std::function<void(const QString& title, const FoldedText& body)>& visit);
    // As NOTEBOOK_CORE::SaveArticleBody.
    ArticleSaveOutcome SaveArticleBody(const QString& path, const QString& title, std::string_view body);
    // A save of the article made elsewhere (the session's writer) ended: the
    // kept notebook takes its change when that save found the very file it
    // was loaded from, under the same password and encoding; else it is let go.
    void FollowSave(const QString& path, const QString& title, const ArticleSaveRecord& record);

    // Loads the notebook at `path` under `core`'s password and encoding; any thread, any core.
    static Loaded LoadWith(NOTEBOOK_CORE& core, const QString& path);
    // Keeps a notebook loaded elsewhere under the core's password, in place
    // of the one kept now; the core takes the encoding the load settled.
    void Adopt(Loaded loaded);
    // The notebook kept now, if any (to judge a password on it).
    const LoadedNotebook* Notebook() const { return m_notebook ? &*m_notebook : nullptr; }

    // Lets the notebook and the folded bodies go (another process changed
    // it, the window locks or closes it).
    void Drop();
    // Whether the notebook at `path` is kept and still current.
    bool HoldsCurrent(const QString& path) const;

private:
    QString ShownTitle(std::size_t row) const;
    // Loads the notebook unless the kept one is current.
    void Refresh(const QString& path);
    void Load(const QString& path);
    void Take(Loaded loaded);
    // The kept notebook is of `path`, under the present password and encoding.
    bool HoldsNotebookOf(const QString& path) const;
    // The kept notebook (when `held` before the save) takes the save's change, or is let go.
    void Follow(const QString& title, const ArticleSaveRecord& record, bool held);
    QString Password() const;
    // Lets the notebook go, keeping the folded bodies.
    void LetGoOfNotebook();
    // The folded bodies keep only those of the kept rows.
    void KeepFoldedBodiesOfRows();
    const std::vector<BodyKey>& BodyKeys();
    QString PlainTextOf(const IndexedArticle& row, const PlainTextFunction& plainTextOf);

    NOTEBOOK_CORE& m_core;
    std::optional<LoadedNotebook> m_notebook;
    std::vector<IndexedArticle> m_rows;
    std::optional<std::vector<BodyKey>> m_bodyKeys; // of the live rows, in order, once a search needed them
    FoldedBodies m_folded;
    DamagedArticles m_damaged;
    std::optional<FileIdentity> m_identity; // none: serves the present call, never the next one
    QString m_password;                     // the titles were deciphered under it
    TextEncoding m_encoding;                // and in it
};
