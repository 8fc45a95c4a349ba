// SPDX-License-Identifier: GPL-3.0-or-later
#include "session/NotebookSession.h"

#include "crypto/WipeBytes.h"

#include <memory>

namespace {

// Runs a window's reading, writing and changes of notebook or password over one core, a cache and
// a background writer. Direct writes and changes of path or password call FinishWrites first and
// then act at once; the Start methods queue work with a setup taken at that moment and report
// through a callback. Results pass from work to callback in shared objects, and callbacks of
// writes and loads also bring the cache into line. Unshared gives a password its own buffer:
// QString copies share theirs, and wiping one copy must neither spoil nor miss another.
QString Unshared(const QString& password) { return QString(password.constData(), password.size()); }

} // namespace

NotebookSession::NotebookSession() { m_core.InitSettings(); }

bool NotebookSession::Unprotected() const { return Password().isEmpty() || Password() == m_core.m_defaultPassword; }

void NotebookSession::Choose(const QString& path)
{
    // Comes before the path changes, so that the outcomes of queued writes are told while the
    // notebook they belong to is still the chosen one.
    FinishWrites();
    m_core.m_chosenPath = path;
    // The core's two paths are kept equal here, and Close clears both.
    m_core.m_currentNotebookPath = m_core.m_chosenPath;
}

void NotebookSession::ChooseInstead(const QString& path)
{
    // Noted before Choose overwrites the chosen path. Choose leaves the previous path alone, so
    // ChoosePrevious can return to it.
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
    // Dropped after the wait, because the outcome of a save told there can still act on the cache.
    m_cache.Drop();
    m_core.m_chosenPath.clear();
    m_core.m_currentNotebookPath.clear();
}

void NotebookSession::Forget()
{
    // A password change that ends well puts its new password into the core when its outcome is
    // told. Waiting first keeps that from happening after the passwords were forgotten.
    FinishWrites();
    m_cache.Drop(); // its titles are deciphered text
    m_core.ForgetPasswords();
}

QStringList NotebookSession::Titles(DamagedArticles* damaged) { return m_cache.Titles(Path(), damaged); }

std::optional<std::string> NotebookSession::Body(const QString& title) { return m_cache.Body(Path(), title); }

// Runs at once and does not wait for queued writes, so the work may find the notebook as it was
// before them.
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
    // Waits even when nothing is to be written, so that the plan works on the articles as the
    // queued writes leave them.
    FinishWrites();
    return m_core.EditArticles(Path(), plan, write);
}

void NotebookSession::Write(const std::function<void(NOTEBOOK_CORE&, const QString&)>& work)
{
    FinishWrites();
    work(m_core, Path());
}

void NotebookSession::StartDeleteArticle(const QString& title, DeleteDone done)
{
    // Shared by both lambdas, which outlive this call: the work sets it and the callback reads it
    // later. It stays false when the delete throws.
    auto deleted = std::make_shared<bool>(false);
    auto write = [deleted, title](NOTEBOOK_CORE& core, const QString& path) {
        *deleted = core.DeleteArticle(path, title);
    };
    auto tell = [this, deleted, done = std::move(done)](std::exception_ptr failure) {
        m_cache.Drop();
        done(*deleted, failure);
    };
    Enqueue(std::move(write), std::move(tell));
}

// The body's text is wiped on the writer's thread once written; what the
// save found comes back with the outcome for the kept notebook to follow.
void NotebookSession::StartSaveArticle(const QString& title, std::string body, SaveDone done)
{
    struct Result {
        // Keeps this value when the save fails, so the receiver must look at the failure before
        // the outcome.
        ArticleSaveOutcome outcome = ArticleSaveOutcome::Appended;
        ArticleSaveRecord record;
    };
    auto result = std::make_shared<Result>();
    auto write = [result, title, body = std::move(body)](NOTEBOOK_CORE& core, const QString& path) mutable {
        try {
            result->outcome = core.SaveArticleBody(path, title, body, &result->record);
        } catch (...) {
            // Wiped on the failing way too, then thrown on so that the failure reaches the
            // callback.
            WipeBytes(body);
            throw;
        }
        WipeBytes(body);
    };
    // The path is taken now, so the cache follows the save for the notebook it was asked for.
    auto tell = [this, result, title, path = Path(), done = std::move(done)](std::exception_ptr failure) {
        // After a failure the record cannot be relied on to be filled, so the kept notebook is let
        // go instead of updated.
        if (failure)
            m_cache.Drop();
        else
            m_cache.FollowSave(path, title, result->record);
        done(result->outcome, failure);
    };
    Enqueue(std::move(write), std::move(tell));
}

void NotebookSession::StartWrite(NotebookWriter::Work work, WriteDone done)
{
    Enqueue(std::move(work), [this, done = std::move(done)](std::exception_ptr failure) {
        // Dropped before done is told, so that a reading made from done already loads the changed
        // notebook.
        m_cache.Drop();
        done(failure);
    });
}

void NotebookSession::StartLoad(WriteDone done)
{
    auto loaded = std::make_shared<std::optional<NotebookCache::Loaded>>();
    auto load = [loaded](NOTEBOOK_CORE& core, const QString& path) {
        loaded->emplace(NotebookCache::LoadWith(core, path));
    };
    auto tell = [this, loaded, done = std::move(done)](std::exception_ptr failure) {
        // Empty when the load threw; the kept notebook then stays as it was.
        if (*loaded)
            m_cache.Adopt(std::move(**loaded));
        done(failure);
    };
    // Goes to the writer directly and not through Enqueue, so the watch does not count a load as a
    // write. StartRead does the same.
    m_writer.Enqueue(SetupOfNextWrite(), std::move(load), std::move(tell));
}

void NotebookSession::StartRead(NotebookWriter::Work work, WriteDone done)
{
    m_writer.Enqueue(SetupOfNextWrite(), std::move(work), std::move(done));
}

// Each side holds unshared copies of the passwords and wipes them when done
// with them: the writer's once written, the window's once adopted or refused.
void NotebookSession::StartChangePassword(const QString& newPassword, const QString& oldPassword, PasswordDone done)
{
    auto changed = std::make_shared<bool>(false);
    auto write = [changed, newPassword = Unshared(newPassword),
                  oldPassword = Unshared(oldPassword)](NOTEBOOK_CORE& core, const QString& path) mutable {
        const auto wipe = [&] {
            WipeText(newPassword);
            WipeText(oldPassword);
        };
        WipeText(core.m_currentPassword); // the change puts the new one in its place
        try {
            *changed = core.ReencryptNotebook(path, newPassword, oldPassword);
        } catch (...) {
            wipe();
            throw;
        }
        wipe();
    };
    // Holds a copy of its own, since the work wipes the writer's copy before this runs.
    auto tell = [this, changed, newPassword = Unshared(newPassword),
                 done = std::move(done)](std::exception_ptr failure) mutable {
        // From here on new work takes its password from the core, which is brought up to date
        // below before done is told.
        EndPasswordOfWrites();
        m_cache.Drop();
        // Still false when the change threw; the core then keeps the old password and the refused
        // one is wiped.
        if (*changed) {
            WipeText(m_core.m_currentPassword);
            m_core.m_currentPassword = std::move(newPassword);
        } else {
            WipeText(newPassword);
        }
        done(*changed, failure);
    };
    m_core.m_previousPassword = oldPassword;
    // Set before Enqueue, so the setup of the change itself already has the new password; the old
    // one reaches ReencryptNotebook as an argument.
    m_passwordOfWrites = Unshared(newPassword);
    Enqueue(std::move(write), std::move(tell));
}

void NotebookSession::EndPasswordOfWrites()
{
    // Wiped before the reset, which alone would release the buffer with the password still in it.
    if (m_passwordOfWrites)
        WipeText(*m_passwordOfWrites);
    m_passwordOfWrites.reset();
}

NotebookWriter::Setup NotebookSession::SetupOfNextWrite() const
{
    NotebookWriter::Setup setup = NotebookWriter::SetupOf(m_core);
    // Without a password change under way the setup stays as SetupOf made it from the core.
    if (m_passwordOfWrites) {
        WipeText(setup.password);
        setup.password = Unshared(*m_passwordOfWrites);
    }
    return setup;
}

void NotebookSession::Enqueue(NotebookWriter::Work work, NotebookWriter::Done tell)
{
    // Told when the write is queued, not when it begins to run.
    if (m_watch.started)
        m_watch.started();
    m_writer.Enqueue(SetupOfNextWrite(), std::move(work), [this, tell = std::move(tell)](std::exception_ptr failure) {
        // Told before the callback, which may start another write; the watch then hears the end of
        // this one before the start of the next.
        if (m_watch.ended)
            m_watch.ended(!failure);
        tell(failure);
    });
}
