// SPDX-License-Identifier: GPL-3.0-or-later
// The main window's opening of a notebook: its password asked, then its load
// (reading, deciphering, listing the titles) on the session's writer while
// the window is drawn and serves events.
#include "core/RecentNotebooks.h"
#include "ui/commands/CommandBoundary.h"
#include "ui/commands/DamagedNotebookHelp.h"
#include "ui/commands/NotebookSpelling.h"
#include "ui/commands/NotebookMergeOffer.h"
#include "ui/commands/RecoveredTextOffer.h"
#include "ui/dialogs/PASSWORD_ENTER_WINDOW.h"
#include "ui/editors/BodyEditor.h"
#include "ui/editors/SingleLineRichEdit.h"
#include "ui/lock/WindowLock.h"
#include "ui/main_window/VOLRA_NOTEBOOK_MAIN_WINDOW.h"
#include "ui/platform/BackgroundRun.h"
#include "ui/platform/ModalDialog.h"

// A password check at the start of the file, where a notebook given its
// password when new keeps it, is judged without reading the rest: the
// question comes at once and the one load of the notebook follows the
// answer. Otherwise the load tells whether the notebook has a check, and the
// question follows it.
void VOLRA_NOTEBOOK_MAIN_WINDOW::OpenChosenNotebook()
{
    m_session.AdoptPassword({});
    RunGuarded([&] { OfferSafetyCopy(); });
    SetSearchWord({});
    std::optional<std::string> check;
    try {
        check = m_session.Core().PeekPasswordCheck(m_session.Path());
    } catch (const std::exception&) {
        RefuseNotebook(std::current_exception());
        return;
    }
    if (check
        && !AskNotebookPassword([&](const QString& typed) { return m_session.Core().CheckAccepts(*check, typed); })) {
        CloseNotebook();
        return;
    }
    StartLoadingNotebook(check.has_value());
}

// The editors take no typing until the notebook is listed: a journal of
// text not saved in it may be offered back then. The spelling reads the
// notebook's dictionary then too, under the password it was opened with.
void VOLRA_NOTEBOOK_MAIN_WINDOW::StartLoadingNotebook(bool passwordAsked)
{
    m_spelling->Suspend();
    ClearArticleView();
    m_loading = std::make_unique<BackgroundRun>(this, tr("Opening…"));
    m_titleEdit->setReadOnly(true);
    m_bodyEdit->setReadOnly(true);
    m_session.StartLoad(
        [this, passwordAsked](std::exception_ptr failure) { EndLoadingNotebook(passwordAsked, failure); });
}

void VOLRA_NOTEBOOK_MAIN_WINDOW::EndLoadingNotebook(bool passwordAsked, std::exception_ptr failure)
{
    m_loading.reset();
    m_titleEdit->setReadOnly(false);
    m_bodyEdit->setReadOnly(false);
    if (m_lock->IsLocking())
        return; // the lock lets the notebook go; unlocking lists it anew and resumes the spelling
    m_spelling->Resume();
    if (failure) {
        RefuseNotebook(failure);
        return;
    }
    const LoadedNotebook* loaded = m_session.Kept().Notebook();
    if (!passwordAsked && loaded && m_session.Core().HasPasswordCheck(*loaded)) {
        const bool given = AskNotebookPassword([this](const QString& typed) {
            const LoadedNotebook* kept = m_session.Kept().Notebook(); // none once let go meanwhile
            return kept && m_session.Core().PasswordOpens(*kept, typed);
        });
        if (given)
            StartLoadingNotebook(true); // its titles, deciphered under that password
        else
            CloseNotebook();
        return;
    }
    ShowLoadedNotebook();
}

bool VOLRA_NOTEBOOK_MAIN_WINDOW::AskNotebookPassword(const std::function<bool(const QString&)>& accepts)
{
    PASSWORD_ENTER_WINDOW dialog(this);
    dialog.m_notebookPath = m_session.Path();
    dialog.m_accepts = accepts;
    ModalDialog::Run(dialog);
    if (dialog.m_passwordAccepted == 0)
        return false;
    m_session.AdoptPassword(dialog.m_password);
    return true;
}

// A damaged notebook gets a diagnosis and the offer of salvage rather than a bare refusal.
void VOLRA_NOTEBOOK_MAIN_WINDOW::RefuseNotebook(std::exception_ptr failure)
{
    try {
        std::rethrow_exception(failure);
    } catch (const std::exception& error) {
        if (DamagedNotebookHelp::IsDamage(error))
            DamagedNotebookHelp(this, m_session).Offer();
        else
            CommandBoundary::Ended(this, m_session.Path(), failure);
    }
    CloseNotebook();
}

void VOLRA_NOTEBOOK_MAIN_WINDOW::ShowLoadedNotebook()
{
    if (!RunGuarded([&] { LoadIndex(); }))
        return;
    RecentNotebooks::Add(m_session.Path());
    RecoveredTextOffer::Offer(m_session, *this, *m_keeper, this);
    NotebookMergeOffer::OfferConflictCopies(m_session, *this, this);
}
