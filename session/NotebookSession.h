// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/NOTEBOOK_CORE.h"
#include "core/NotebookCache.h"
#include "session/NotebookWriter.h"

#include <QString>
#include <QStringList>
#include <exception>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// One window's dealings with its notebook: the window's NOTEBOOK_CORE, the
// notebook kept loaded (NotebookCache), and which notebook is open, under
// which password and in which text encoding. It is the one place where the
// window's notebook is written and where its path and password change; the
// window and its commands ask it, never the core's fields.
//
// Every reading and writing operation throws what the core's operation of
// the same name throws; the window's command boundary reports it.
//
// The window's writes (save, delete, restore, import, merge, password
// change) run in the background on the session's writer (NotebookWriter);
// every other write, and every change of notebook or password, first waits
// for the writes asked for, so that they happen one at a time and in order.
// Reading keeps using the kept notebook meanwhile.
class NotebookSession {
public:
    NotebookSession();
    NotebookSession(const NotebookSession&) = delete;
    NotebookSession& operator=(const NotebookSession&) = delete;

    // ---- which notebook ----
    // The open (or chosen) notebook; empty when none.
    const QString& Path() const { return m_core.m_chosenPath; }
    bool IsOpen() const { return !Path().isEmpty(); }
    const QString& Password() const { return m_core.m_currentPassword; }
    const TextEncoding& Encoding() const { return m_core.m_textEncoding; }
    // Whether the notebook is under no password of its own (the default one).
    bool Unprotected() const;
    // The path the notebook had before the last choice (what Save As copies).
    const QString& PreviousPath() const { return m_core.m_previousPath; }

    // A file dialog or the command line chose the notebook at `path`; its
    // password is asked for next.
    void Choose(const QString& path);
    // As Choose, remembering the notebook chosen until now as the previous one.
    void ChooseInstead(const QString& path);
    // Back to the previous choice (a Save As that failed).
    void ChoosePrevious();
    // Makes an empty notebook at `path` (never replacing a file) and chooses
    // it, in UTF-8; false when nothing was made.
    bool CreateAndChoose(const QString& path);
    // The notebook at `path` is open under `password`.
    void Open(const QString& path, const QString& password);
    // The password the open notebook is under from now on (entered, given or unlocked).
    void AdoptPassword(const QString& password);
    // No notebook is open.
    void Close();
    // The window locks: every password and key is wiped and the kept
    // notebook (deciphered titles) let go; the path stays.
    void Forget();
    // Another process changed the file: the next reading loads it anew.
    void DropKept() { m_cache.Drop(); }
    // Whether the notebook at `path` is kept and still current.
    bool HoldsCurrent(const QString& path) const { return m_cache.HoldsCurrent(path); }

    // ---- reading the open notebook ----
    QStringList Titles(DamagedArticles* damaged = nullptr);
    std::optional<std::string> Body(const QString& title);
    NotebookCache& Kept() { return m_cache; }
    // Work of a feature (export, history) that reads the open notebook through the core.
    void Read(const std::function<void(NOTEBOOK_CORE&, const QString& path)>& work);

    // ---- writing the open notebook ----
    ArticleSaveOutcome SaveArticle(const QString& title, std::string_view body);
    bool DeleteArticle(const QString& title);
    // A new title for the article, in place, in one write (see NOTEBOOK_CORE::RenameArticle).
    ArticleRenameOutcome RenameArticle(const QString& title, const QString& newTitle);
    std::vector<ArticleEdit> EditArticles(const NOTEBOOK_CORE::EditPlanner& plan, bool write);
    // Work of a feature (import, merge) that writes the open notebook through the core.
    void Write(const std::function<void(NOTEBOOK_CORE&, const QString& path)>& work);

    // ---- writing in the background ----
    // Called on the window's thread once the save ended: its outcome, or its failure (then not null).
    using SaveDone = std::function<void(ArticleSaveOutcome outcome, std::exception_ptr failure)>;
    // Saves the article on the writer and returns at once; the kept notebook follows the save when it ends.
    void StartSaveArticle(const QString& title, std::string body, SaveDone done);
    // Called on the window's thread once the delete ended: whether the article was there, or the failure.
    using DeleteDone = std::function<void(bool deleted, std::exception_ptr failure)>;
    // Deletes the article on the writer and returns at once; the notebook is read anew after it.
    void StartDeleteArticle(const QString& title, DeleteDone done);
    // Called on the window's thread once the write ended: its failure, or null.
    using WriteDone = std::function<void(std::exception_ptr failure)>;
    // Work of a feature (import, merge) that writes the open notebook through
    // the writer's core; returns at once, and the notebook is read anew after it.
    void StartWrite(NotebookWriter::Work work, WriteDone done);
    // Loads the open notebook (reading, deciphering, listing its titles) on
    // the writer, in order with the writes, and returns at once; when it
    // ended the kept notebook is that load, and `done` is told (with the
    // failure, if it failed).
    void StartLoad(WriteDone done);
    // Work that reads the open notebook (a merge counting its steps) on the
    // writer, in order with the writes, and returns at once; the kept notebook stays.
    void StartRead(NotebookWriter::Work work, WriteDone done);
    // Called on the window's thread once the password change ended: whether
    // the notebook is under the new password, or the failure.
    using PasswordDone = std::function<void(bool changed, std::exception_ptr failure)>;
    // Re-enciphers the notebook under `newPassword` on the writer, all or
    // nothing, and returns at once. The writes asked for meanwhile run under
    // the new password; the session adopts it when the change ended well.
    void StartChangePassword(const QString& newPassword, const QString& oldPassword, PasswordDone done);
    // Told of every write started here and of its end, in order: the status bar's word on them.
    struct WriteWatch {
        std::function<void()> started;
        std::function<void(bool written)> ended;
    };
    void SetWriteWatch(WriteWatch watch) { m_watch = std::move(watch); }
    // Whether a write runs or waits, or its outcome was not told yet.
    bool Writing() const { return m_writer.Busy(); }
    // Waits for every write asked for and tells their outcomes.
    void FinishWrites() { m_writer.Finish(); }
    // Tells the outcomes of the writes ended by now, without waiting.
    void TellEndedWrites() { m_writer.TellEnded(); }
    // How the window's thread waits for the writes (see NotebookWriter::Waiting).
    void SetWaiting(NotebookWriter::Waiting waiting) { m_writer.SetWaiting(std::move(waiting)); }

    // ---- what needs no open notebook ----
    NOTEBOOK_CORE& Core() { return m_core; }
    const NOTEBOOK_CORE& Core() const { return m_core; }

private:
    // Queues the work; the watch hears of its start and end around `tell`.
    void Enqueue(NotebookWriter::Work work, NotebookWriter::Done tell);
    // What a write asked for now works under: the password a change still running goes to, if any.
    NotebookWriter::Setup SetupOfNextWrite() const;
    void EndPasswordOfWrites();

    NOTEBOOK_CORE m_core;
    WriteWatch m_watch;
    std::optional<QString> m_passwordOfWrites; // set while a password change runs
    NotebookCache m_cache{m_core};
    NotebookWriter m_writer; // last: ended before the kept notebook goes
};
