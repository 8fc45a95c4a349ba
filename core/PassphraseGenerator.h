// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QStringList>

// Random passphrases of common words, easy to write down and to type, of at
// least kMinimumBits bits: each word is drawn uniformly (system randomness)
// from a list of distinct words, so a phrase of n words from a list of w
// words has exactly n * log2(w) bits, whatever the attacker knows of the list.
class PassphraseGenerator {
public:
    static constexpr double kMinimumBits = 80;

    // Debian's English word list (package wamerican).
    static QStringList DefaultWordListPaths();
    // The distinct words of 4 to 8 lowercase ASCII letters of the first list
    // that can be read; empty when none can.
    static QStringList ReadWordList(const QStringList& paths);

    explicit PassphraseGenerator(QStringList words);
    // The generator over the default word list.
    static PassphraseGenerator FromDefaultWordList();

    bool CanGenerate() const { return m_words.size() >= 2; }
    int WordsPerPhrase() const;
    double Bits() const;
    // Words joined by "-". Empty when the list is too short to draw from.
    QString Generate() const;

private:
    QStringList m_words;
};
