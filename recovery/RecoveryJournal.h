// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/NOTEBOOK_CORE.h"
#include "recovery/UnsavedArticle.h"

#include <QString>
#include <optional>

// The text typed into a notebook's article and not saved yet, kept on disk
// so that a crash, a kill or a logout loses none of it. It lives in
// $XDG_STATE_HOME/quillsafe/recovery/ (private to the user), one file per
// notebook named by a digest of the notebook's path, and is itself a
// notebook: enciphered under the notebook's password, with a password check,
// the article's body and a second article holding its title and the rest of
// its state. It is written in one atomic replace, so it is never plain text on
// disk, not even for a moment, and never half written.
//
// It has a core of its own, in UTF-8 whatever the notebook's encoding, so
// that reading it never changes the open notebook's password or encoding.
class RecoveryJournal {
public:
    enum class State {
        Missing,       // no journal for the notebook
        Readable,      // the article is there
        OtherPassword, // the journal is under another password than the one given
        Damaged,       // it cannot be read as a journal
    };
    struct Reading {
        State state = State::Missing;
        std::optional<UnsavedArticle> article;
    };

    RecoveryJournal();
    RecoveryJournal(const RecoveryJournal&) = delete;
    RecoveryJournal& operator=(const RecoveryJournal&) = delete;

    // $XDG_STATE_HOME/quillsafe/recovery ($HOME/.local/state when unset).
    static QString Folder();
    // The journal of the notebook at `notebookPath`.
    static QString PathFor(const QString& notebookPath);
    static bool Exists(const QString& notebookPath);

    // Replaces the notebook's journal with `article`, enciphered under
    // `password`; throws FileWriteError (also when the folder is refused).
    void Write(const UnsavedArticle& article, const QString& password);
    Reading Read(const QString& notebookPath, const QString& password);
    // Whether the journal is under `password`.
    bool Accepts(const QString& notebookPath, const QString& password);
    static void Remove(const QString& notebookPath);
    // Why a journal is set aside rather than offered.
    enum class Unread { Damaged, OtherPassword };
    // Renames the journal to "<journal>.damaged-TIME" (or ".other-password-TIME")
    // so that it is neither lost nor offered again; the new path, empty when
    // it could not be renamed.
    static QString SetAside(const QString& notebookPath, Unread why);

private:
    NOTEBOOK_CORE m_core;
};
