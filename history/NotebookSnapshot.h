// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "crypto/ByteDigest.h"

#include <QString>
#include <QStringList>
#include <map>
#include <optional>
#include <string>

class LoadedNotebook;
class NOTEBOOK_CORE;

// The live articles of one version of a notebook, each title with a digest of
// its body: enough to count articles and tell which differ between versions
// without keeping any text deciphered.
class NotebookSnapshot {
public:
    // How bodies are told apart: by a digest of their cipher texts, which
    // needs no deciphering and tells equal bodies under one key (the IV is
    // fixed per password), or by a digest of the deciphered bodies, which
    // tells them under any keys.
    enum class Bodies { ByCipherText, ByPlainText };

    // None when the notebook has a password check that refuses `password`.
    static std::optional<NotebookSnapshot> Read(NOTEBOOK_CORE& core, const LoadedNotebook& notebook,
                                                const QString& password, Bodies bodies);
    // Whether the notebook's password check accepts the password (true when it has none).
    static bool Accepts(NOTEBOOK_CORE& core, const QString& path, const QString& password);
    // The password that opens the notebook at `path` when `password` is its
    // own: `password`, or the empty one when it has no password check; none
    // when it is under another password.
    static std::optional<QString> OpeningPassword(NOTEBOOK_CORE& core, const QString& path, const QString& password);

    std::size_t ArticleCount() const { return m_bodies.size(); }
    // Whether TitlesDifferingFrom can tell the bodies of the two apart: both
    // read by plain text, or by cipher text under one key, or no title in both.
    bool ComparableWith(const NotebookSnapshot& other) const;
    // Titles added, removed or with another body, in title order.
    QStringList TitlesDifferingFrom(const NotebookSnapshot& other) const;

private:
    std::map<QString, ByteDigest::Digest> m_bodies;
    // By cipher text: the cipher text of nothing under the version's key,
    // which tells keys apart without holding one; empty by plain text.
    std::string m_key;
};
