// SPDX-License-Identifier: GPL-3.0-or-later
#include "history/NotebookSnapshot.h"

#include "core/NOTEBOOK_CORE.h"

#include <algorithm>

// Checks passwords and reduces versions of a notebook to maps of titles and digests that can be
// compared. OpeningPassword settles which password to use, building on Accepts; Read makes its own
// check on a loaded notebook, then digests its live articles. Ask ComparableWith before
// TitlesDifferingFrom, which compares digests without looking at m_key.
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
    // Without a password check the given password is dropped for the empty one and Accepts returns
    // true at once, so nullopt comes only from a refused password.
    const QString effective = core.HasPasswordCheck(path) ? password : QString();
    if (!Accepts(core, path, effective))
        return std::nullopt;
    return effective;
}

std::optional<NotebookSnapshot> NotebookSnapshot::Read(NOTEBOOK_CORE& core, const LoadedNotebook& notebook,
                                                       const QString& password, Bodies bodies)
{
    const bool checked = core.HasPasswordCheck(notebook);
    // PasswordOpens chooses the core's text encoding for this notebook; it stays as it was.
    const TextEncoding encoding = core.m_textEncoding;
    const bool opens = !checked || core.PasswordOpens(notebook, password);
    // Put back before the early return, so that a refused password leaves the encoding unchanged
    // too.
    core.m_textEncoding = encoding;
    if (!opens)
        return std::nullopt;
    const QString effective = checked ? password : QString();
    NotebookSnapshot snapshot;
    auto form = NOTEBOOK_CORE::BodyForm::Plain;
    if (bodies == Bodies::ByCipherText) {
        form = NOTEBOOK_CORE::BodyForm::Cipher;
        snapshot.m_key = core.EncryptBytes({}, core.SubstituteEmpty(effective));
    }
    core.ForEachLiveArticle(
        notebook, effective,
        [&](const StoredArticle& article) {
            ByteDigest digest;
            digest.Take(article.body);
            // emplace keeps the first article of a title and ignores later ones, so ArticleCount
            // counts distinct titles.
            snapshot.m_bodies.emplace(article.title, digest.Finish());
        },
        nullptr, form);
    return snapshot;
}

bool NotebookSnapshot::ComparableWith(const NotebookSnapshot& other) const
{
    // Different keys matter only for a shared title, the one case where two digests are compared.
    return m_key == other.m_key || std::none_of(m_bodies.begin(), m_bodies.end(), [&](const auto& entry) {
               return other.m_bodies.count(entry.first) > 0;
           });
}

QStringList NotebookSnapshot::TitlesDifferingFrom(const NotebookSnapshot& other) const
{
    QStringList titles;
    for (const auto& [title, digest] : m_bodies) {
        const auto found = other.m_bodies.find(title);
        if (found == other.m_bodies.end() || found->second != digest)
            titles << title;
    }
    // Adds only titles missing here, as changed ones were taken above: A and B against a changed B
    // and C gives A, B, then C.
    for (const auto& [title, digest] : other.m_bodies) {
        if (!m_bodies.count(title))
            titles << title;
    }
    titles.sort();
    return titles;
}
