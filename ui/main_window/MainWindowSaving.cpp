// SPDX-License-Identifier: GPL-3.0-or-later
// The main window's saves of the article, written in the background by the
// session's writer while the window stays with the user.
#include "storage/StorageError.h"
#include "ui/commands/CommandBoundary.h"
#include "ui/commands/NotebookFileDialogs.h"
#include "ui/commands/UnsavedTextKeeper.h"
#include "ui/main_window/NotebookWatcher.h"
#include "ui/main_window/VOLRA_NOTEBOOK_MAIN_WINDOW.h"
#include "ui/platform/MessageBox.h"

#include <optional>

namespace {

// What to tell of a write the notebook's file refused (read-only, say); none
// for other failures.
std::optional<QString> RefusedWrite(const std::exception_ptr& failure)
{
    try {
        std::rethrow_exception(failure);
    } catch (const FileWriteError& error) {
        return NOTEBOOK_CORE::DescribeFailure(error.path(), error);
    } catch (...) {
        return std::nullopt;
    }
}

} // namespace

// The editors keep their text, which counts as stored from now on: what is
// typed meanwhile is the next change. The journal stays until the write
// ended well.
void VOLRA_NOTEBOOK_MAIN_WINDOW::StartArticleWrite(const QString& title, const std::string& body, bool staysShown)
{
    const ArticleWrite write{title, body, m_openedTitle, m_shownBody, m_fills, staysShown};
    m_openedTitle = title;
    MarkEditorsStored(true);
    SetArticleChanged(false);
    m_session.StartSaveArticle(title, body, [this, write](ArticleSaveOutcome outcome, std::exception_ptr failure) {
        EndArticleWrite(write, outcome, failure);
    });
}

// Untouched since, the article ends as a save on the window's thread left
// it: a new one saved empties the editors, a replaced one is shown anew.
// Typed on since, the editors and the change stay as they are.
void VOLRA_NOTEBOOK_MAIN_WINDOW::EndArticleWrite(const ArticleWrite& write, ArticleSaveOutcome outcome,
                                                 std::exception_ptr failure)
{
    const bool onScreen = m_fills == write.fills;
    if (failure) {
        const bool typedSince = m_articleChanged;
        ReturnFailedArticle(write, onScreen);
        const std::optional<QString> refused = RefusedWrite(failure);
        if (refused && onScreen && !typedSince)
            OfferCopyWithChange(*refused, write.title, write.body);
        else
            CommandBoundary::Ended(this, m_session.Path(), failure);
        return;
    }
    if (!m_articleChanged)
        m_keeper->Forget(); // else it keeps what was typed since
    if (onScreen && !m_articleChanged) {
        RunGuarded([&] {
            LoadIndex();
            if (write.staysShown)
                SelectRowTitled(write.title); // the copy made beside the other version, the article restored
            if (outcome == ArticleSaveOutcome::Replaced || write.staysShown)
                ShowArticle(write.title, write.body);
        });
        return;
    }
    FollowWrite();
    if (!onScreen)
        return;
    SelectRowTitled(write.title);
    m_shownTitle = write.title;
    m_shownBody = write.body;
}

// Another article shown meanwhile and changed itself keeps the screen (and
// the journal); else the text comes back, and into the journal, at once.
void VOLRA_NOTEBOOK_MAIN_WINDOW::ReturnFailedArticle(const ArticleWrite& write, bool onScreen)
{
    if (onScreen) {
        m_openedTitle = write.openedTitle;
        MarkEditorsStored(false);
        SetArticleChanged(true);
    } else if (!m_articleChanged) {
        UnsavedArticle article;
        article.notebookPath = m_session.Path();
        article.title = write.title;
        article.body = write.body;
        article.openedTitle = write.openedTitle;
        ShowUnsavedArticle(article, write.shownBody);
    } else {
        return;
    }
    m_keeper->Changed();
    m_keeper->KeepNow();
}

// A notebook that cannot be written (read-only, say) keeps the change on
// screen; the user may write it into a copy of the notebook, which the
// window then works on.
bool VOLRA_NOTEBOOK_MAIN_WINDOW::OfferCopyWithChange(const QString& failure, const QString& title,
                                                     const std::string& body)
{
    SetArticleChanged(true);
    enum { SaveCopy, Ok };
    if (MessageBox::Choose(this, failure, {tr("Save a copy with this change…"), tr("OK")}, Ok, Ok) != SaveCopy
        || !ChoseInDialog(&NotebookFileDialogs::ShowSaveDialog))
        return false;
    const bool saved = RunGuarded([&] {
        CopyNotebookForSaveAs();
        m_session.SaveArticle(title, body);
    });
    if (!saved)
        return false;
    RunGuarded([&] {
        LoadIndex();
        SelectRowTitled(title);
        ShowArticle(title, body);
    });
    m_keeper->Forget();
    return true;
}
