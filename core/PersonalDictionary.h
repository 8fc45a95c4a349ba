// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/NOTEBOOK_CORE.h"

#include <QString>
#include <QStringList>
#include <optional>

// The words the user added to spelling for one notebook. It is kept in
// "<data folder>/<product>/dictionaries/" (private to the user), one file
// per notebook named by a digest of the notebook's path, and is itself a
// notebook: enciphered under the notebook's password, with a password check
// and one article holding the words, one a line. It is written in one
// atomic replace, so no word is ever in clear on disk.
//
// It has a core of its own, in UTF-8 whatever the notebook's encoding.
class PersonalDictionary {
public:
    PersonalDictionary(const QString& productTitle, const QString& notebookPath);
    PersonalDictionary(const PersonalDictionary&) = delete;
    PersonalDictionary& operator=(const PersonalDictionary&) = delete;

    const QString& Path() const { return m_path; }
    // The words; none when there is no dictionary yet or when it is not
    // under `password` (a dictionary of an earlier password is not read).
    QStringList Read(const QString& password);
    // Adds the word and writes the dictionary anew; throws FileWriteError.
    void Add(const QString& word, const QString& password);
    // The notebook's password changed: the words are enciphered under the
    // new one. Throws FileWriteError; the old file then stays as it was.
    void FollowPasswordChange(const QString& oldPassword, const QString& newPassword);

private:
    // The words, none when there is no dictionary yet; nullopt when it does
    // not open under `password` or is damaged.
    std::optional<QStringList> Opened(const QString& password);
    void Write(const QStringList& words, const QString& password);

    NOTEBOOK_CORE m_core;
    QString m_folder;
    QString m_path;
};
