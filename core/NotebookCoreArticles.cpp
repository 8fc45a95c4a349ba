// SPDX-License-Identifier: GPL-3.0-or-later
// Articles of a notebook: listing, reading, saving and deleting by title.
#include "core/NOTEBOOK_CORE.h"

#include "core/NotebookTransaction.h"
#include "core/PasswordChangedError.h"
#include "core/UniqueTitles.h"
#include "crypto/CipherError.h"
#include "crypto/PasswordKey.h"
#include "crypto/TextConversion.h"
#include "storage/NotebookDocument.h"
#include "storage/NotebookFormat.h"
#include "storage/StorageError.h"

#include <QCoreApplication>
#include <algorithm>

namespace {

// Records one damaged article for a caller that asked for the damage. A null `damaged` means
// nobody did, and the article is treated the same either way.
void Note(DamagedArticles* damaged, const NotebookArticle& article, const QString& title, const QString& reason)
{
    if (damaged)
        damaged->push_back({article.position, title, reason});
}

} // namespace

// Deciphers a title under `password`, an empty one being replaced by its substitute first. Gives
// nothing when the cipher text cannot be deciphered, and then leaves `readable` as the caller set
// it. A title that deciphers but is no whole text is still returned, with `readable` false, so its
// article keeps a row.
std::optional<QString> NOTEBOOK_CORE::TitleOf(const NotebookArticle& article, const QString& password, bool* readable)
{
    try {
        const std::string bytes = KeyFor(SubstituteEmpty(password)).DecryptFromHex(article.TitleCipher());
        if (readable) {
            // Without a zero byte `find` gives npos, and `min` makes that the full length. The
            // text before the zero must be valid in the encoding and only zeros may follow:
            // "ab\0\0" is readable, "ab\0c" is not, since a non-zero byte stands at 3.
            const std::size_t zero = std::min(bytes.find('\0'), bytes.size());
            *readable = m_textEncoding.Reads(std::string_view(bytes).substr(0, zero))
                && bytes.find_first_not_of('\0', zero) == std::string::npos;
        }
        return m_textEncoding.Decode(bytes); // up to the first zero
    } catch (const DecipherError&) {
        return std::nullopt;
    }
}

// Deciphers the titles one by one until a match. A title that cannot be deciphered equals no
// `title`, so its article is passed over. The result points into `articles`, which is why the
// callers hold that list in a local for as long as they use it. Reading asks for the last match;
// saving, deleting and renaming ask for the first. With one title at positions 2 and 5, reading
// gives 5 and deleting blanks 2.
const NotebookArticle* NOTEBOOK_CORE::FindLiveArticle(const std::vector<NotebookArticle>& articles,
                                                      const QString& title, bool last)
{
    const NotebookArticle* found = nullptr;
    for (const NotebookArticle& article : articles) {
        if (article.state != ArticleState::Live || TitleOf(article, m_currentPassword) != title)
            continue;
        found = &article;
        if (!last)
            break;
    }
    return found;
}

void NOTEBOOK_CORE::VerifyPasswordOf(const QString& path, const NotebookFormat& format, const QString& password)
{
    if (!PasswordHolds(format, password))
        throw PasswordChangedError(path, "the password was changed since the notebook was opened");
}

// `position` is the row's place in the index counted from 1, not the article's own `position`: the
// cache passes row + 1, so an unreadable first row shows as number 1.
QString IndexedArticle::ShownTitle(std::size_t position) const
{
    return titleReadable ? title : QCoreApplication::translate("IndexedArticle", "(unreadable title %1)").arg(position);
}

LoadedNotebook NOTEBOOK_CORE::LoadForReading(const QString& path, std::optional<RequiredOwner> owner)
{
    return {path, LoadNotebook(path, owner)};
}

QStringList NOTEBOOK_CORE::ListTitles(const QString& path, DamagedArticles* damaged)
{
    return ListTitles(LoadForReading(path), damaged);
}

// Gives the titles as decoded, not as `ShownTitle` words them, so an unreadable one appears here
// without its placeholder.
QStringList NOTEBOOK_CORE::ListTitles(const LoadedNotebook& notebook, DamagedArticles* damaged)
{
    QStringList titles;
    for (const IndexedArticle& row : IndexArticles(notebook, damaged))
        titles << row.title;
    return titles;
}

std::vector<IndexedArticle> NOTEBOOK_CORE::IndexArticles(const LoadedNotebook& notebook, DamagedArticles* damaged)
{
    const NotebookFormat format = Format(notebook.Document());
    VerifyPasswordOf(notebook.Path(), format, m_currentPassword); // a wrong password is not damage
    std::vector<IndexedArticle> rows;
    // Taken by non-const reference so that a live article can be moved into its row.
    for (NotebookArticle& article : format.Articles()) {
        if (article.state == ArticleState::Malformed) {
            // A malformed article gets no row; its title, if it can still be deciphered, only
            // helps to name it in the report.
            Note(damaged, article, TitleOf(article, m_currentPassword).value_or(QString()), article.defect.c_str());
            continue;
        }
        if (article.state != ArticleState::Live)
            continue;
        bool readable = true;
        // A title that deciphers to an empty text still gets a row here, whereas
        // `VisitLiveArticles` passes over it. Whoever pairs rows with visited articles must skip
        // the empty titles, as the cache's `BodyKeys` does.
        if (auto title = TitleOf(article, m_currentPassword, &readable))
            rows.push_back({std::move(*title), std::move(article), readable});
        else
            Note(damaged, article, {}, "its title cannot be deciphered");
    }
    return rows;
}

std::optional<std::string> NOTEBOOK_CORE::ReadArticleBody(const QString& path, const QString& title)
{
    return ReadArticleBody(LoadForReading(path), title);
}

// No value means that no live article has the title. A body that cannot be deciphered throws
// instead, so the two cases stay distinct.
std::optional<std::string> NOTEBOOK_CORE::ReadArticleBody(const LoadedNotebook& notebook, const QString& title)
{
    const auto articles = Format(notebook.Document()).Articles();
    const NotebookArticle* found = FindLiveArticle(articles, title, /*last=*/true);
    if (!found)
        return std::nullopt;
    return DecryptBytes(found->BodyCipher(), m_currentPassword);
}

void NOTEBOOK_CORE::AppendArticles(const QString& path, const std::vector<StoredArticle>& articles)
{
    NotebookTransaction(*this, path, NotebookTransaction::Guard::CurrentPassword).Run([&](NotebookFormat& format) {
        // Settled before anything is enciphered, so that the titles, which `AppendArticleTo`
        // enciphers under the current password, and the bodies share one password.
        m_currentPassword = SubstituteEmpty(m_currentPassword);
        for (const StoredArticle& article : articles)
            AppendArticleTo(format, path, article.title, EncryptBytes(article.body, m_currentPassword));
        return true;
    });
}

// Takes the articles by value because their titles are rewritten. The titles returned stand in the
// order of the articles, one for each.
QStringList NOTEBOOK_CORE::AppendArticlesUnderNewTitles(const QString& path, std::vector<StoredArticle> articles)
{
    QStringList given;
    NotebookTransaction(*this, path, NotebookTransaction::Guard::CurrentPassword).Run([&](NotebookFormat& format) {
        UniqueTitles titles(LiveTitles(format));
        m_currentPassword = SubstituteEmpty(m_currentPassword);
        for (StoredArticle& article : articles) {
            article.title = titles.Unique(article.title);
            AppendArticleTo(format, path, article.title, EncryptBytes(article.body, m_currentPassword));
            given << article.title;
        }
        // An empty list tells the transaction that there is no change.
        return !articles.empty();
    });
    return given;
}

// Leaves out titles that cannot be deciphered, without reporting them, so they never count as
// taken.
QStringList NOTEBOOK_CORE::LiveTitles(const NotebookFormat& format)
{
    QStringList titles;
    for (const NotebookArticle& article : format.Articles()) {
        if (article.state != ArticleState::Live)
            continue;
        if (auto title = TitleOf(article, m_currentPassword))
            titles << *title;
    }
    return titles;
}

// Enciphers the title only; the body comes enciphered already. The title's cipher text is returned
// so that a save can record it for the replay.
std::string NOTEBOOK_CORE::AppendArticleTo(NotebookFormat& format, const QString& path, const QString& title,
                                           std::string_view bodyCipher)
{
    std::string titleCipher = WideToAnsi(EncryptWithCurrentPassword(title));
    if (!format.AppendArticle(titleCipher, bodyCipher))
        throw FileWriteError(path, "out of memory while adding the article");
    return titleCipher;
}

// Replaces the body of the first live article of that title, or appends a new article when there
// is none. `titleCipher` is filled only on appending, and `ReplayArticleSave` tells the two cases
// apart by it, so a caller's record must come in with it empty.
ArticleSaveOutcome NOTEBOOK_CORE::SaveArticleBody(const QString& path, const QString& title, std::string_view body,
                                                  ArticleSaveRecord* record)
{
    ArticleSaveRecord made;
    // A caller without a record gets a local one, so the steps below need no null checks.
    ArticleSaveRecord& saved = record ? *record : made;
    bool replaced = false;
    NotebookTransaction transaction(*this, path, NotebookTransaction::Guard::CurrentPassword);
    transaction.Run([&](NotebookFormat& format) {
        const auto articles = format.Articles();
        m_currentPassword = SubstituteEmpty(m_currentPassword);
        saved.bodyCipher = EncryptBytes(body, m_currentPassword);
        const NotebookArticle* found = FindLiveArticle(articles, title, /*last=*/false);
        replaced = found != nullptr;
        if (found)
            NotebookFormat::ReplaceBody(*found, saved.bodyCipher);
        else
            saved.titleCipher = AppendArticleTo(format, path, title, saved.bodyCipher);
        return true;
    });
    // Reached only when the transaction did not throw. The cache compares `before` with the
    // identity it loaded from and then takes over `after`.
    saved.before = transaction.Before();
    saved.after = transaction.After();
    return replaced ? ArticleSaveOutcome::Replaced : ArticleSaveOutcome::Appended;
}

// Repeats a finished save on a kept notebook with the recorded cipher texts, enciphering nothing
// anew. `rows` must come from this same notebook. On false the caller can no longer rely on its
// copy; the cache drops it.
bool NOTEBOOK_CORE::ReplayArticleSave(const LoadedNotebook& notebook, std::vector<IndexedArticle>& rows,
                                      const QString& title, const ArticleSaveRecord& record)
{
    if (record.titleCipher.empty()) { // it replaced the body of the first article of that title
        const auto row =
            std::find_if(rows.begin(), rows.end(), [&](const IndexedArticle& r) { return r.title == title; });
        if (row == rows.end())
            return false;
        NotebookFormat::ReplaceBody(row->article, record.bodyCipher);
        return true;
    }
    NotebookFormat format = Format(notebook.Document());
    if (!format.AppendArticle(record.titleCipher, record.bodyCipher))
        return false;
    // The article just appended is the last one, so its row goes to the end, where a fresh index
    // would list it.
    rows.push_back({title, format.Articles().back()});
    return true;
}

// Blanks one article, the first of that title; others of the same title stay. False means none was
// found.
bool NOTEBOOK_CORE::DeleteArticle(const QString& path, const QString& title)
{
    return NotebookTransaction(*this, path, NotebookTransaction::Guard::CurrentPassword)
        .Run([&](NotebookFormat& format) {
            const auto articles = format.Articles();
            const NotebookArticle* found = FindLiveArticle(articles, title, /*last=*/false);
            if (found)
                NotebookFormat::Blank(*found);
            return found != nullptr;
        });
}

ArticleRenameOutcome NOTEBOOK_CORE::RenameArticle(const QString& path, const QString& title, const QString& newTitle)
{
    if (newTitle.isEmpty())
        return ArticleRenameOutcome::TitleEmpty; // an empty title is a deleted article
    auto outcome = ArticleRenameOutcome::Renamed;
    NotebookTransaction(*this, path, NotebookTransaction::Guard::CurrentPassword).Run([&](NotebookFormat& format) {
        const auto articles = format.Articles();
        const NotebookArticle* found = FindLiveArticle(articles, title, /*last=*/false);
        if (!found)
            outcome = ArticleRenameOutcome::NotFound;
        else if (newTitle != title && LiveTitles(format).contains(newTitle))
            outcome = ArticleRenameOutcome::TitleTaken;
        // Renaming an existing article to its own title counts as renamed, yet changes nothing.
        if (outcome != ArticleRenameOutcome::Renamed || newTitle == title)
            return false;
        NotebookFormat::ReplaceTitle(*found, WideToAnsi(EncryptWithCurrentPassword(newTitle)));
        return true;
    });
    return outcome;
}

void NOTEBOOK_CORE::ForEachLiveArticle(const QString& path, const QString& password,
                                       const std::function<void(const StoredArticle&)>& visit, DamagedArticles* damaged)
{
    ForEachLiveArticle(LoadForReading(path), password, visit, damaged);
}

// Checks `password`, which need not be the current one, before the first visit, so a wrong one
// throws instead of marking the articles as damaged.
void NOTEBOOK_CORE::ForEachLiveArticle(const LoadedNotebook& notebook, const QString& password,
                                       const std::function<void(const StoredArticle&)>& visit, DamagedArticles* damaged,
                                       BodyForm form)
{
    const NotebookFormat format = Format(notebook.Document());
    VerifyPasswordOf(notebook.Path(), format, password);
    VisitLiveArticles(format, password, visit, damaged, form);
}

void NOTEBOOK_CORE::VisitLiveArticles(const NotebookFormat& format, const QString& password,
                                      const std::function<void(const StoredArticle&)>& visit, DamagedArticles* damaged,
                                      BodyForm form)
{
    // One object serves all visits, so a visitor must copy whatever it wants to keep.
    StoredArticle stored;
    for (const NotebookArticle& article : format.Articles()) {
        // No `continue` is needed: the next test skips a malformed article too.
        if (article.state == ArticleState::Malformed)
            Note(damaged, article, TitleOf(article, password).value_or(QString()), article.defect.c_str());
        if (article.state != ArticleState::Live)
            continue;
        const auto title = TitleOf(article, password);
        if (!title) {
            Note(damaged, article, {}, "its title cannot be deciphered");
            continue;
        }
        if (title->isEmpty())
            continue;
        stored.title = *title;
        // In this form the body is handed over still enciphered, so a damaged body goes unnoticed
        // here.
        if (form == BodyForm::Cipher)
            stored.body = article.BodyCipher();
        else
            DecipherBodyInto(stored, article, article.BodyCipher(), password, damaged);
        visit(stored);
    }
}

// `stored.title` must be set beforehand if damage is to be reported, as the note takes the title
// from there.
void NOTEBOOK_CORE::DecipherBodyInto(StoredArticle& stored, const NotebookArticle& article, std::string_view bodyCipher,
                                     const QString& password, DamagedArticles* damaged)
{
    try {
        stored.body = DecryptBytes(bodyCipher, password);
    } catch (const DecipherError&) {
        // Still visited, with no body: it is a row of the index all the same.
        Note(damaged, article, stored.title, "its body cannot be deciphered");
        // When deciphering throws, the assignment never happens, and the reused object would still
        // hold the previous article's body.
        stored.body.clear();
    }
}
