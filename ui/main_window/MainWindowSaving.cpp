// SPDX-License-Identifier: GPL-3.0-or-later
// The main window's saves of the article, written in the background by the
// session's writer while the window stays with the user.
#include "ui/commands/CommandBoundary.h"
#include "ui/commands/SaveIndicator.h"
#include "ui/commands/UnsavedTextKeeper.h"
#include "ui/main_window/NotebookWatcher.h"
#include "ui/main_window/VOLRA_NOTEBOOK_MAIN_WINDOW.h"

// The editors keep their text, which counts as stored from now on: what is
// typed meanwhile is the next change. The journal stays until the write
// ended well.
void VOLRA_NOTEBOOK_MAIN_WINDOW::StartArticleWrite(const QString& title, const std::string& body)
{
    const ArticleWrite write{title, body, m_openedTitle, m_shownBody, m_fills};
    m_openedTitle = title;
    MarkEditorsStored(true);
    m_articleChanged = 0;
    m_saveIndicator->Started();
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
    m_saveIndicator->Ended(!failure);
    if (failure) {
        ReturnFailedArticle(write, onScreen);
        CommandBoundary::Run(this, m_session.Path(), [&] { std::rethrow_exception(failure); });
        return;
    }
    if (!m_articleChanged)
        m_keeper->Forget(); // else it keeps what was typed since
    if (onScreen && !m_articleChanged) {
        RunGuarded([&] {
            LoadIndex();
            if (outcome == ArticleSaveOutcome::Replaced)
                ShowArticle(write.title, write.body);
        });
        return;
    }
    m_watcher->Watch(m_session.Path()); // the file as this window wrote it
    RelistIndex();
    ShowNotebookState();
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
        m_articleChanged = 1;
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
