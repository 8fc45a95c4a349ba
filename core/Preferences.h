// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QStringList>
#include <QVariant>
#include <vector>

// One user preference that is not a secret: its key in the preferences file,
// the label the Preferences dialog shows, its kind, default and bounds.
struct PreferenceDefinition {
    enum class Kind { Integer, Flag, Text };

    const char* key;   // "group/name" in the INI file
    const char* label; // shown in the Preferences dialog, also its accessible name
    Kind kind;
    QVariant defaultValue;
    qint64 minimum = 0; // Integer only
    qint64 maximum = 0; // Integer only
    // Why a value is refused (a message for the user), or empty when it is
    // fine; none: every value of the kind is.
    QString (*refusal)(const QVariant& value) = nullptr;
};

// The preferences file shared by the window and the command-line tool:
// $XDG_CONFIG_HOME/quillsafe/preferences.conf, or the file that
// QUILLSAFE_PREFERENCES names. A missing, unreadable or nonsensical value
// reads as the default, and so does every value of a file that is not a
// regular file of at most 1 MiB, so a damaged file never stops either program.
// Writes replace the file atomically under Qt's lock file.
class Preferences {
public:
    static QString FilePath();

    static qint64 Integer(const PreferenceDefinition& definition); // clamped to its bounds
    static bool Flag(const PreferenceDefinition& definition);
    static QString Text(const PreferenceDefinition& definition);
    // A Text preference that holds a list (Set with a QStringList); empty when none.
    static QStringList Texts(const PreferenceDefinition& definition);
    // The stored value in the definition's kind, or its default.
    static QVariant Value(const PreferenceDefinition& definition);

    // False when the file could not be written.
    static bool Set(const PreferenceDefinition& definition, const QVariant& value);
    // A file that is no regular file, or far too large, is renamed aside and
    // the defaults are used; this says so once, for the user (empty: nothing happened).
    static QString TakeProblem();
};
