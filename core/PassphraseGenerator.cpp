// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/PassphraseGenerator.h"

#include <QFile>
#include <QSet>
#include <QTextStream>
#include <cmath>
#include <cryptopp/osrng.h>

namespace {

bool IsPlainWord(const QString& word)
{
    if (word.size() < 4 || word.size() > 8)
        return false;
    for (const QChar c : word)
        if (c < QLatin1Char('a') || c > QLatin1Char('z'))
            return false;
    return true;
}

} // namespace

QStringList PassphraseGenerator::DefaultWordListPaths()
{
    return {QStringLiteral("/usr/share/dict/american-english"), QStringLiteral("/usr/share/dict/words")};
}

QStringList PassphraseGenerator::ReadWordList(const QStringList& paths)
{
    for (const QString& path : paths) {
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
            continue;
        QStringList words;
        QSet<QString> seen;
        QTextStream in(&file);
        for (QString line; in.readLineInto(&line);) {
            const QString word = line.trimmed();
            if (IsPlainWord(word) && !seen.contains(word)) {
                seen.insert(word);
                words.append(word);
            }
        }
        return words;
    }
    return {};
}

PassphraseGenerator::PassphraseGenerator(QStringList words) : m_words(std::move(words)) {}

PassphraseGenerator PassphraseGenerator::FromDefaultWordList()
{
    return PassphraseGenerator(ReadWordList(DefaultWordListPaths()));
}

int PassphraseGenerator::WordsPerPhrase() const
{
    return CanGenerate() ? static_cast<int>(std::ceil(kMinimumBits / std::log2(m_words.size()))) : 0;
}

double PassphraseGenerator::Bits() const { return CanGenerate() ? WordsPerPhrase() * std::log2(m_words.size()) : 0; }

QString PassphraseGenerator::Generate() const
{
    CryptoPP::AutoSeededRandomPool random;
    QStringList phrase;
    const auto last = static_cast<CryptoPP::word32>(m_words.size() - 1);
    for (int i = 0; i < WordsPerPhrase(); ++i)
        phrase.append(m_words.at(static_cast<qsizetype>(random.GenerateWord32(0, last))));
    return phrase.join(QLatin1Char('-'));
}
