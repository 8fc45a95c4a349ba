// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "text/TextSpan.h"

#include <QSet>
#include <QString>
#include <QStringList>
#include <QStringView>
#include <memory>
#include <mutex>
#include <vector>

class Hunspell;

// Spelling over the system's Hunspell dictionaries, in several languages at
// once: a word is right when any of them knows it, or when it is one of the
// extra words (the notebook's personal dictionary, the words ignored). Only
// words with a letter and no digit are checked. Safe to use from several
// threads (one at a time inside).
class SpellChecker {
public:
    // The dictionaries' folders: $DICPATH's, then /usr/share/hunspell.
    static QStringList Folders();
    // The languages of the installed dictionaries in UTF-8 ("de_DE", "en_US", ...), sorted.
    static QStringList InstalledLanguages();

    // Loads the dictionaries of the languages that are installed; the others are listed in Missing().
    explicit SpellChecker(const QStringList& languages);
    ~SpellChecker();
    SpellChecker(const SpellChecker&) = delete;
    SpellChecker& operator=(const SpellChecker&) = delete;

    const QStringList& Languages() const { return m_languages; }
    const QStringList& Missing() const { return m_missing; }

    void AddWords(const QStringList& words);
    bool Knows(QStringView word) const;
    // At most `count` suggestions, the first dictionary's first.
    QStringList Suggestions(QStringView word, int count = 8) const;
    // The misspelled words of the text, in order.
    std::vector<TextSpan> Misspelled(QStringView text) const;

private:
    bool KnowsLocked(QStringView word) const;

    QStringList m_languages;
    QStringList m_missing;
    std::vector<std::unique_ptr<Hunspell>> m_dictionaries;
    QSet<QString> m_extraWords;
    mutable std::mutex m_mutex; // Hunspell keeps state between calls
};

// The words of a text as spelling sees them, by Unicode's word boundaries
// (an inner apostrophe stays in its word): those with a letter and no digit.
std::vector<TextSpan> WordsOf(QStringView text);
