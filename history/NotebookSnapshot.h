// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <map>
#include <optional>

class NOTEBOOK_CORE;

// The live articles of one version of a notebook, each title with a digest of
// its body: enough to count articles and tell which differ between versions
// without keeping any text deciphered.
class NotebookSnapshot {
public:
    // None when the notebook has a password check that refuses `password`.
    static std::optional<NotebookSnapshot> Read(NOTEBOOK_CORE& core, const QString& path, const QString& password);
    // Whether the notebook's password check accepts the password (true when it has none).
    static bool Accepts(NOTEBOOK_CORE& core, const QString& path, const QString& password);
    // The password that opens the notebook at `path` when `password` is its
    // own: `password`, or the empty one when it has no password check; none
    // when it is under another password.
    static std::optional<QString> OpeningPassword(NOTEBOOK_CORE& core, const QString& path, const QString& password);

    std::size_t ArticleCount() const { return m_bodies.size(); }
    // Titles added, removed or with another body, in title order.
    QStringList TitlesDifferingFrom(const NotebookSnapshot& other) const;

private:
    std::map<QString, QByteArray> m_bodies;
};
