// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/SpellingChoice.h"

#include "core/Preferences.h"

#include <QCryptographicHash>
#include <QFileInfo>

namespace {

constexpr qsizetype kKeyDigits = 32;

// The notebook's two keys ("spelling/<digest>-on", "...-languages"), kept
// alive as long as the definitions that point at them.
struct NotebookKeys {
    explicit NotebookKeys(const QString& notebookPath)
    {
        // Made absolute first, so a relative and an absolute path to the same place lead to the
        // same keys.
        const QByteArray where = QFileInfo(notebookPath).absoluteFilePath().toUtf8();
        // SHA-256 gives 64 hexadecimal digits; the first 32 keep 128 bits of it.
        const QByteArray digest = QCryptographicHash::hash(where, QCryptographicHash::Sha256).toHex().left(kKeyDigits);
        on = "spelling/" + digest + "-on";
        languages = "spelling/" + digest + "-languages";
    }
    PreferenceDefinition On() const
    {
        return {on.constData(), "Check spelling", PreferenceDefinition::Kind::Flag, false};
    }
    PreferenceDefinition Languages() const
    {
        return {languages.constData(), "Spelling languages", PreferenceDefinition::Kind::Text, QStringLiteral("en_US")};
    }

    QByteArray on;
    QByteArray languages;
};

} // namespace

SpellingChoice SpellingChoice::Of(const QString& notebookPath)
{
    const NotebookKeys keys(notebookPath);
    SpellingChoice choice;
    choice.on = Preferences::Flag(keys.On());
    // Empty parts are dropped: "en_US,,de_DE" gives two languages, and "," gives none.
    const QStringList languages = Preferences::Text(keys.Languages()).split(u',', Qt::SkipEmptyParts);
    // With no language stored, the default of SpellingChoice stays, so the list returned here is
    // not empty.
    if (!languages.isEmpty())
        choice.languages = languages;
    return choice;
}

bool SpellingChoice::KeepFor(const QString& notebookPath) const
{
    const NotebookKeys keys(notebookPath);
    // The flag is written first, and a failure there skips the languages. If only the second write
    // fails, the result is false although the new flag is already stored.
    return Preferences::Set(keys.On(), on) && Preferences::Set(keys.Languages(), languages.join(u','));
}
