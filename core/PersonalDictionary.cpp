// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/PersonalDictionary.h"

#include "base/NotebookError.h"
#include "core/ForgetPasswordsAfter.h"
#include "storage/Folders.h"
#include "storage/PrivateFolder.h"
#include "storage/SetAside.h"
#include "storage/StorageError.h"

#include <QCryptographicHash>
#include <QFileInfo>
#include <unistd.h>

namespace {

const QString kWordsTitle = QStringLiteral("personal dictionary");
constexpr qsizetype kNameDigits = 32;

} // namespace

PersonalDictionary::PersonalDictionary(const QString& productTitle, const QString& notebookPath)
{
    m_core.m_forcedTextEncoding = TextEncoding::Utf8();
    m_core.m_textEncoding = TextEncoding::Utf8();
    QString problem;
    const QString working = WorkingFolderPath(productTitle, &problem);
    m_folder = working.isEmpty() ? QString() : working + "dictionaries";
    const QByteArray where = QFileInfo(notebookPath).absoluteFilePath().toUtf8();
    const QByteArray digest = QCryptographicHash::hash(where, QCryptographicHash::Sha256).toHex();
    m_path = m_folder + "/" + QString::fromLatin1(digest.left(kNameDigits)) + ".SP";
}

std::optional<QStringList> PersonalDictionary::Opened(const QString& password)
{
    if (m_folder.isEmpty() || !QFileInfo::exists(m_path))
        return QStringList();
    const ForgetPasswordsAfter forget(m_core);
    QStringList words;
    try {
        const LoadedNotebook dictionary = m_core.LoadForReading(m_path, RequiredOwner{::geteuid()});
        if (!m_core.HasPasswordCheck(dictionary) || !m_core.PasswordOpens(dictionary, password))
            return std::nullopt;
        m_core.ForEachLiveArticle(dictionary, password, [&](const StoredArticle& article) {
            if (article.title == kWordsTitle)
                words = QString::fromStdString(article.body).split(u'\n', Qt::SkipEmptyParts);
        });
    } catch (const NotebookError&) {
        return std::nullopt;
    }
    return words;
}

QStringList PersonalDictionary::Read(const QString& password) { return Opened(password).value_or(QStringList()); }

// A dictionary that does not open under the password (kept under another
// one, or damaged) is set aside with its words, never written over.
void PersonalDictionary::Add(const QString& word, const QString& password)
{
    const std::optional<QStringList> opened = Opened(password);
    if (opened && opened->contains(word))
        return;
    if (!opened && ::SetAside(m_path, ".other-password-" + NOTEBOOK_CORE::MakeTimeStamp()).isEmpty())
        throw FileWriteError(m_path, "the dictionary of another password could not be set aside");
    Write(opened.value_or(QStringList()) << word, password);
}

void PersonalDictionary::FollowPasswordChange(const QString& oldPassword, const QString& newPassword)
{
    const std::optional<QStringList> opened = Opened(oldPassword);
    if (opened && !opened->isEmpty())
        Write(*opened, newPassword);
}

void PersonalDictionary::Write(const QStringList& words, const QString& password)
{
    const std::string problem = m_folder.isEmpty() ? "no data folder" : MakePrivateFolder(m_folder.toStdString());
    if (!problem.empty())
        throw FileWriteError(m_path, problem);
    const ForgetPasswordsAfter forget(m_core);
    m_core.m_currentPassword = password;
    m_core.WriteOwnNotebook(m_path, {{kWordsTitle, words.join(u'\n').toStdString()}});
}
