// SPDX-License-Identifier: GPL-3.0-or-later
#include "session/NotebookSession.h"

#include "crypto/WipeBytes.h"

#include <memory>

NotebookSession::NotebookSession() { m_core.InitSettings(); }

bool NotebookSession::Unprotected() const { return Password().isEmpty() || Password() == m_core.m_defaultPassword; }

void NotebookSession::Choose(const QString& path)
{
    FinishWrites();
    m_core.m_chosenPath = path;
    m_core.m_currentNotebookPath = m_core.m_chosenPath;
}

void NotebookSession::ChooseInstead(const QString& path)
{
    m_core.m_previousPath = m_core.m_chosenPath;
    Choose(path);
}

void NotebookSession::ChoosePrevious() { Choose(m_core.m_previousPath); }

bool NotebookSession::CreateAndChoose(const QString& path)
{
    // Only a notebook this very call made is adopted: a file that another
    // program put there since the dialog looked is left alone.
    if (!m_core.CreateEmptyNotebook(path))
        return false;
    ChooseInstead(path);
    m_core.m_textEncoding = TextEncoding::Utf8(); // what a new notebook is written in
    return true;
}

void NotebookSession::Open(const QString& path, const QString& password)
{
    Choose(path);
    AdoptPassword(password);
}

void NotebookSession::AdoptPassword(const QString& password)
{
    FinishWrites();
    m_core.m_currentPassword = password;
}

void NotebookSession::Close()
{
    FinishWrites();
    m_cache.Drop();
    m_core.m_chosenPath.clear();
    m_core.m_currentNotebookPath.clear();
}

void NotebookSession::Forget()
{
    FinishWrites();
    m_cache.Drop(); // its titles are deciphered text
    m_core.ForgetPasswords();
}

QStringList NotebookSession::Titles(DamagedArticles* damaged) { return m_cache.Titles(Path(), damaged); }

std::optional<std::string> NotebookSession::Body(const QString& title) { return m_cache.Body(Path(), title); }

void NotebookSession::Read(const std::function<void(NOTEBOOK_CORE&, const QString&)>& work) { work(m_core, Path()); }

ArticleSaveOutcome NotebookSession::SaveArticle(const QString& title, std::string_view body)
{
    FinishWrites();
    return m_cache.SaveArticleBody(Path(), title, body);
}

bool NotebookSession::DeleteArticle(const QString& title)
{
    FinishWrites();
    return m_core.DeleteArticle(Path(), title);
}

ArticleRenameOutcome NotebookSession::RenameArticle(const QString& title, const QString& newTitle)
{
    FinishWrites();
    return m_core.RenameArticle(Path(), title, newTitle);
}

std::vector<ArticleEdit> NotebookSession::EditArticles(const NOTEBOOK_CORE::EditPlanner& plan, bool write)
{
    FinishWrites();
    return m_core.EditArticles(Path(), plan, write);
}

void NotebookSession::Write(const std::function<void(NOTEBOOK_CORE&, const QString&)>& work)
{
    FinishWrites();
    work(m_core, Path());
}

bool NotebookSession::ChangePassword(const QString& newPassword, const QString& oldPassword)
{
    FinishWrites();
    m_core.m_previousPassword = oldPassword;
    try {
        if (m_core.ReencryptNotebook(Path(), newPassword, oldPassword))
            return true;
    } catch (...) {
        AdoptPassword(oldPassword);
        throw;
    }
    AdoptPassword(oldPassword);
    return false;
}

void NotebookSession::StartDeleteArticle(const QString& title, DeleteDone done)
{
    auto deleted = std::make_shared<bool>(false);
    auto write = [deleted, title](NOTEBOOK_CORE& core, const QString& path) {
        *deleted = core.DeleteArticle(path, title);
    };
    auto tell = [this, deleted, done = std::move(done)](std::exception_ptr failure) {
        m_cache.Drop();
        done(*deleted, failure);
    };
    m_writer.Enqueue(NotebookWriter::SetupOf(m_core), std::move(write), std::move(tell));
}

// The body's text is wiped on the writer's thread once written; what the
// save found comes back with the outcome for the kept notebook to follow.
void NotebookSession::StartSaveArticle(const QString& title, std::string body, SaveDone done)
{
    struct Result {
        ArticleSaveOutcome outcome = ArticleSaveOutcome::Appended;
        ArticleSaveRecord record;
    };
    auto result = std::make_shared<Result>();
    auto write = [result, title, body = std::move(body)](NOTEBOOK_CORE& core, const QString& path) mutable {
        try {
            result->outcome = core.SaveArticleBody(path, title, body, &result->record);
        } catch (...) {
            WipeBytes(body);
            throw;
        }
        WipeBytes(body);
    };
    auto tell = [this, result, title, path = Path(), done = std::move(done)](std::exception_ptr failure) {
        if (failure)
            m_cache.Drop();
        else
            m_cache.FollowSave(path, title, result->record);
        done(result->outcome, failure);
    };
    m_writer.Enqueue(NotebookWriter::SetupOf(m_core), std::move(write), std::move(tell));
}
