// SPDX-License-Identifier: GPL-3.0-or-later
#include "recovery/RecoveryJournal.h"

#include "base/NotebookError.h"
#include "core/ForgetPasswordsAfter.h"
#include "storage/FileDescriptor.h"
#include "storage/PrivateFolder.h"
#include "storage/SetAside.h"
#include "storage/StorageError.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <unistd.h>

namespace {

// The titles of the journal's two articles: a notebook's article needs one,
// and the article on screen may have none yet (its own is in the state).
const QString kArticleTitle = QStringLiteral("unsaved article");
// Read compares both titles and their order, so changing either text makes journals already on
// disk read as Damaged.
const QString kStateTitle = QStringLiteral("recovery journal state");
// 32 of the 64 hexadecimal digits of a SHA-256 digest, which is 128 bits. Changing this number
// changes every journal's file name, and existing ones are no longer found.
constexpr qsizetype kNameDigits = 32;

std::string StateOf(const UnsavedArticle& article)
{
    // The keys must match those in ReadState. The body is absent because it is stored as an
    // article of its own.
    const QJsonObject state{
        {"notebook", article.notebookPath},   {"title", article.title},
        {"openedTitle", article.openedTitle}, {"storedDigest", article.storedDigest},
        {"cursor", article.cursor},           {"changedAt", article.changedAt.toString(Qt::ISODateWithMs)},
    };
    return QJsonDocument(state).toJson(QJsonDocument::Compact).toStdString();
}

// False when the state is not one this journal writes.
bool ReadState(const std::string& text, UnsavedArticle& article)
{
    // Text that is not JSON gives a null document, whose object is empty, so the type checks below
    // reject it too.
    const QJsonDocument document = QJsonDocument::fromJson(QByteArray::fromStdString(text));
    const QJsonObject state = document.object();
    // Only these three are checked by type. A missing openedTitle or storedDigest reads as an
    // empty string, and an empty openedTitle makes the article count as new.
    if (!state["notebook"].isString() || !state["title"].isString() || !state["cursor"].isDouble())
        return false;
    article.notebookPath = state["notebook"].toString();
    article.title = state["title"].toString();
    article.openedTitle = state["openedTitle"].toString();
    article.storedDigest = state["storedDigest"].toString();
    article.cursor = state["cursor"].toInt();
    article.changedAt = QDateTime::fromString(state["changedAt"].toString(), Qt::ISODateWithMs);
    // A missing or malformed time is found only here, when `article` is already filled in: on
    // false the caller must discard it.
    return article.changedAt.isValid();
}

} // namespace

RecoveryJournal::RecoveryJournal()
{
    // The journal is our own file: one encoding for every notebook's.
    m_core.m_forcedTextEncoding = TextEncoding::Utf8();
    m_core.m_textEncoding = TextEncoding::Utf8();
}

QString RecoveryJournal::Folder()
{
    QString state = qEnvironmentVariable("XDG_STATE_HOME");
    if (!QDir::isAbsolutePath(state)) // unset, empty or relative: the default
        state = QDir::homePath() + "/.local/state";
    return state + "/quillsafe/recovery";
}

QString RecoveryJournal::PathFor(const QString& notebookPath)
{
    // The path is made absolute first, so a relative and an absolute spelling share one journal.
    // Symbolic links are not resolved: a notebook reached through a link has a journal of its own.
    const QByteArray where = QFileInfo(notebookPath).absoluteFilePath().toUtf8();
    const QByteArray digest = QCryptographicHash::hash(where, QCryptographicHash::Sha256).toHex();
    return Folder() + "/" + QString::fromLatin1(digest.left(kNameDigits)) + ".SP";
}

bool RecoveryJournal::Exists(const QString& notebookPath) { return QFileInfo::exists(PathFor(notebookPath)); }

void RecoveryJournal::Write(const UnsavedArticle& article, const QString& password)
{
    const std::string problem = MakePrivateFolder(Folder().toStdString());
    if (!problem.empty())
        throw FileWriteError(PathFor(article.notebookPath), problem);
    // The guard stands before the password enters the core, so it also covers leaving by an
    // exception.
    const ForgetPasswordsAfter forget(m_core);
    m_core.m_currentPassword = password;
    // Body first, state second: Read expects exactly this order.
    m_core.WriteOwnNotebook(PathFor(article.notebookPath),
                            {{kArticleTitle, article.body}, {kStateTitle, StateOf(article)}});
}

RecoveryJournal::Reading RecoveryJournal::Read(const QString& notebookPath, const QString& password)
{
    const QString path = PathFor(notebookPath);
    if (!QFileInfo::exists(path))
        return {};
    const ForgetPasswordsAfter forget(m_core);
    try {
        const LoadedNotebook journal = m_core.LoadForReading(path, RequiredOwner{::geteuid()});
        // Tested before the password, so that OtherPassword is returned only when a check is there
        // and refuses it.
        if (!m_core.HasPasswordCheck(journal))
            return {State::Damaged, {}};
        if (!m_core.PasswordOpens(journal, password))
            return {State::OtherPassword, {}};
        std::vector<StoredArticle> articles;
        DamagedArticles damaged;
        m_core.ForEachLiveArticle(
            journal, password, [&](const StoredArticle& article) { articles.push_back(article); }, &damaged);
        UnsavedArticle article;
        // The size is tested before either element is touched, and ReadState fills in the path
        // compared last. That path is compared as spelled, so callers must pass Read the same
        // spelling as Write stored; the comparison also rejects a journal whose shortened digest
        // belongs to another notebook.
        if (!damaged.empty() || articles.size() != 2 || articles[0].title != kArticleTitle
            || articles[1].title != kStateTitle || !ReadState(articles[1].body, article)
            || article.notebookPath != notebookPath)
            return {State::Damaged, {}};
        // ReadState leaves the body alone, so it is moved in only once the state has been
        // accepted.
        article.body = std::move(articles[0].body);
        return {State::Readable, std::move(article)};
    } catch (const NotebookError&) {
        return {State::Damaged, {}};
    }
}

// A refused password, a lost check and a load that throws NotebookError all give false here; Read
// tells a refused password from damage.
bool RecoveryJournal::Accepts(const QString& notebookPath, const QString& password)
{
    const ForgetPasswordsAfter forget(m_core);
    try {
        const LoadedNotebook journal = m_core.LoadForReading(PathFor(notebookPath), RequiredOwner{::geteuid()});
        return m_core.HasPasswordCheck(journal) && m_core.PasswordOpens(journal, password);
    } catch (const NotebookError&) {
        return false;
    }
}

void RecoveryJournal::Remove(const QString& notebookPath) { RemoveFile(PathFor(notebookPath).toStdString()); }

QString RecoveryJournal::SetAside(const QString& notebookPath, Unread why)
{
    const QString suffix = why == Unread::Damaged ? ".damaged-" : ".other-password-";
    // The leading "::" is needed: inside the class the plain name finds this member, which hides
    // the free function.
    return ::SetAside(PathFor(notebookPath), suffix + NOTEBOOK_CORE::MakeTimeStamp());
}
