// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/PersonalDictionary.h"

#include "base/NotebookError.h"
#include "core/ForgetPasswordsAfter.h"
#include "storage/Folders.h"
#include "storage/PrivateFolder.h"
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

QStringList PersonalDictionary::Read(const QString& password)
{
    if (m_folder.isEmpty() || !QFileInfo::exists(m_path))
        return {};
    const ForgetPasswordsAfter forget(m_core);
    QStringList words;
    try {
        const LoadedNotebook dictionary = m_core.LoadForReading(m_path, RequiredOwner{::geteuid()});
        if (!m_core.HasPasswordCheck(dictionary) || !m_core.PasswordOpens(dictionary, password))
            return {};
        m_core.ForEachLiveArticle(dictionary, password, [&](const StoredArticle& article) {
            if (article.title == kWordsTitle)
                words = QString::fromStdString(article.body).split(u'\n', Qt::SkipEmptyParts);
        });
    } catch (const NotebookError&) {
        return {};
    }
    return words;
}

void PersonalDictionary::Add(const QString& word, const QString& password)
{
    QStringList words = Read(password);
    if (words.contains(word))
        return;
    words << word;
    const std::string problem = m_folder.isEmpty() ? "no data folder" : MakePrivateFolder(m_folder.toStdString());
    if (!problem.empty())
        throw FileWriteError(m_path, problem);
    const ForgetPasswordsAfter forget(m_core);
    m_core.m_currentPassword = password;
    m_core.WriteOwnNotebook(m_path, {{kWordsTitle, words.join(u'\n').toStdString()}});
}
