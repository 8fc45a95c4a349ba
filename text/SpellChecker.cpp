// SPDX-License-Identifier: GPL-3.0-or-later
#include "text/SpellChecker.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTextBoundaryFinder>
#include <algorithm>
#include <hunspell.hxx>

namespace {

// Checks words against Hunspell dictionaries found on disk. A language is usable when AffixPathOf
// finds its .aff and .dic files side by side and the affix file declares UTF-8; the constructor
// loads those and records the rest as missing. WordsOf cuts a text into candidate words, and
// Misspelled keeps those that neither the extra words nor a loaded dictionary accept. The
// dictionaries and extra words are shared between threads, so the public calls that use them take
// m_mutex first.
const QString kSystemFolder = QStringLiteral("/usr/share/hunspell");
constexpr qint64 kEncodingLineBound = 4096;

// Whether the dictionary's affix file says "SET UTF-8": the program hands Hunspell UTF-8 only.
bool IsUtf8Dictionary(const QString& affixPath)
{
    QFile affix(affixPath);
    if (!affix.open(QIODevice::ReadOnly))
        return false;
    // The search ends after 200 reads. A line longer than the bound comes back in pieces, each
    // counting as one read, so a huge file without a SET line costs little.
    for (int line = 0; line < 200 && !affix.atEnd(); ++line) {
        const QByteArray text = affix.readLine(kEncodingLineBound).trimmed();
        // The first SET line decides; a file without one among those reads counts as not UTF-8.
        if (text.startsWith("SET "))
            return text.mid(4).trimmed().toUpper() == "UTF-8";
    }
    return false;
}

// The affix file of the language in the first folder that has both files of it.
QString AffixPathOf(const QString& language)
{
    for (const QString& folder : SpellChecker::Folders()) {
        const QString affix = folder + "/" + language + ".aff";
        // The first folder with both files settles the matter: if its dictionary is not UTF-8 the
        // result is empty, and later folders are not tried.
        if (QFileInfo::exists(affix) && QFileInfo::exists(folder + "/" + language + ".dic"))
            return IsUtf8Dictionary(affix) ? affix : QString();
    }
    return {};
}

bool HasLetterAndNoDigit(QStringView word)
{
    bool letter = false;
    for (const QChar c : word) {
        if (c.isDigit())
            return false;
        letter = letter || c.isLetter();
    }
    return letter;
}

} // namespace

QStringList SpellChecker::Folders()
{
    // With DICPATH unset or empty the split leaves no entries, and the system folder is the only
    // one searched.
    QStringList folders = qEnvironmentVariable("DICPATH").split(u':', Qt::SkipEmptyParts);
    folders << kSystemFolder;
    return folders;
}

QStringList SpellChecker::InstalledLanguages()
{
    QStringList languages;
    for (const QString& folder : Folders())
        for (const QFileInfo& affix : QDir(folder).entryInfoList({QStringLiteral("*.aff")}, QDir::Files))
            if (!languages.contains(affix.completeBaseName()) && !AffixPathOf(affix.completeBaseName()).isEmpty())
                languages << affix.completeBaseName();
    languages.sort();
    return languages;
}

SpellChecker::SpellChecker(const QStringList& languages)
{
    for (const QString& language : languages) {
        const QString affix = AffixPathOf(language);
        if (affix.isEmpty()) {
            m_missing << language;
            continue;
        }
        // Chopping the four characters of ".aff" turns de_DE.aff into de_DE.dic in the same
        // folder.
        const QString dictionary = affix.chopped(4) + ".dic";
        m_dictionaries.push_back(std::make_unique<Hunspell>(QFile::encodeName(affix).constData(),
                                                            QFile::encodeName(dictionary).constData()));
        m_languages << language;
    }
}

// Defined here because destroying the unique_ptrs needs the complete Hunspell type, which the
// header only declares.
SpellChecker::~SpellChecker() = default;

void SpellChecker::AddWords(const QStringList& words)
{
    const std::lock_guard lock(m_mutex);
    for (const QString& word : words)
        m_extraWords.insert(word);
}

bool SpellChecker::Knows(QStringView word) const
{
    const std::lock_guard lock(m_mutex);
    return KnowsLocked(word);
}

// The caller must already hold m_mutex. It is not recursive, so calling Knows from a method that
// holds it would deadlock.
bool SpellChecker::KnowsLocked(QStringView word) const
{
    // Words that are not checked count as known. With no dictionary loaded, any other word outside
    // the extra words is unknown.
    if (!HasLetterAndNoDigit(word) || m_extraWords.contains(word.toString()))
        return true;
    const std::string utf8 = word.toString().toStdString();
    return std::any_of(m_dictionaries.begin(), m_dictionaries.end(),
                       [&](const std::unique_ptr<Hunspell>& dictionary) { return dictionary->spell(utf8); });
}

QStringList SpellChecker::Suggestions(QStringView word, int count) const
{
    const std::lock_guard lock(m_mutex);
    QStringList suggestions;
    const std::string utf8 = word.toString().toStdString();
    for (const std::unique_ptr<Hunspell>& dictionary : m_dictionaries)
        for (const std::string& suggestion : dictionary->suggest(utf8))
            if (suggestions.size() < count && !suggestions.contains(QString::fromStdString(suggestion)))
                suggestions << QString::fromStdString(suggestion);
    return suggestions;
}

std::vector<TextSpan> SpellChecker::Misspelled(QStringView text) const
{
    std::vector<TextSpan> misspelled;
    const std::vector<TextSpan> words = WordsOf(text);
    // Splitting the text touches no shared state, so the lock is taken only afterwards and then
    // held for the whole pass.
    const std::lock_guard lock(m_mutex);
    for (const TextSpan& word : words)
        if (!KnowsLocked(text.sliced(word.begin, word.Length())))
            misspelled.push_back(word);
    return misspelled;
}

std::vector<TextSpan> WordsOf(QStringView text)
{
    std::vector<TextSpan> words;
    QTextBoundaryFinder finder(QTextBoundaryFinder::Word, text.data(), int(text.size()));
    qsizetype start = -1;
    // Position 0 is examined before the finder moves, so a word at the very start is not missed.
    for (qsizetype at = 0; at != -1; at = finder.toNextBoundary()) {
        const auto reasons = finder.boundaryReasons();
        // The end is handled before the start because one boundary can close a word and open the
        // next. In "don't 3rd" this gives {0, 5} and drops 3rd for its digit.
        if (start >= 0 && reasons.testFlag(QTextBoundaryFinder::EndOfItem)) {
            if (HasLetterAndNoDigit(text.sliced(start, at - start)))
                words.push_back({start, at});
            start = -1;
        }
        if (reasons.testFlag(QTextBoundaryFinder::StartOfItem))
            start = at;
    }
    return words;
}
