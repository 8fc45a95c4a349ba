// SPDX-License-Identifier: GPL-3.0-or-later
#include "history/NotebookSnapshot.h"

#include "core/NOTEBOOK_CORE.h"

#include <QCryptographicHash>

bool NotebookSnapshot::Accepts(NOTEBOOK_CORE& core, const QString& path, const QString& password)
{
    if (!core.HasPasswordCheck(path))
        return true;
    // VerifyPassword makes the notebook the core's current one; it stays as it was.
    const QString notebook = core.m_currentNotebookPath;
    const QString current = core.m_currentPassword;
    const TextEncoding encoding = core.m_textEncoding;
    const bool accepted = core.VerifyPassword(path, password) == 2;
    core.m_currentNotebookPath = notebook;
    core.m_currentPassword = current;
    core.m_textEncoding = encoding;
    return accepted;
}

std::optional<QString> NotebookSnapshot::OpeningPassword(NOTEBOOK_CORE& core, const QString& path,
                                                         const QString& password)
{
    const QString effective = core.HasPasswordCheck(path) ? password : QString();
    if (!Accepts(core, path, effective))
        return std::nullopt;
    return effective;
}

std::optional<NotebookSnapshot> NotebookSnapshot::Read(NOTEBOOK_CORE& core, const QString& path,
                                                       const QString& password)
{
    const std::optional<QString> effective = OpeningPassword(core, path, password);
    if (!effective)
        return std::nullopt;
    NotebookSnapshot snapshot;
    core.ForEachLiveArticle(path, *effective, [&](const StoredArticle& article) {
        const QByteArray body(article.body.data(), static_cast<qsizetype>(article.body.size()));
        snapshot.m_bodies.emplace(article.title, QCryptographicHash::hash(body, QCryptographicHash::Sha256));
    });
    return snapshot;
}

QStringList NotebookSnapshot::TitlesDifferingFrom(const NotebookSnapshot& other) const
{
    QStringList titles;
    for (const auto& [title, digest] : m_bodies) {
        const auto found = other.m_bodies.find(title);
        if (found == other.m_bodies.end() || found->second != digest)
            titles << title;
    }
    for (const auto& [title, digest] : other.m_bodies) {
        if (!m_bodies.count(title))
            titles << title;
    }
    titles.sort();
    return titles;
}
