// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QStringList>

// Whether a notebook's bodies are checked for spelling and in which
// languages, kept in the preferences per notebook under a digest of its
// path (so the file names no notebook). Off, in English, until chosen.
struct SpellingChoice {
    bool on = false;
    QStringList languages{QStringLiteral("en_US")};

    static SpellingChoice Of(const QString& notebookPath);
    // False when the preferences could not be written.
    bool KeepFor(const QString& notebookPath) const;
};
