// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/PassphraseGenerator.h"
#include "core/PasswordStrength.h"

#include <QSet>
#include <cmath>
#include <gtest/gtest.h>

// The weak flag in the rows follows the verdict: "very weak" and "weak" count as weak, "fair" and
// better do not. The pair on either side of that border is Tr0ub4dor&3 (weak) and k7Qz!mP2v
// (fair), so a change to the estimate is likely to show there first.
TEST(PasswordStrength, TableOfPasswords)
{
    const struct {
        const char* password;
        const char* verdict;
        bool weak;
    } cases[] = {
        {"password", "very weak", true},
        {"123456", "very weak", true},
        {"qwertyuiop", "very weak", true},
        {"Summer2024!", "very weak", true},
        {"purple-monkey-dishwasher", "weak", true},
        {"Tr0ub4dor&3", "weak", true},
        {"k7Qz!mP2v", "fair", false},
        {"correct horse battery staple", "strong", false},
        {"x7$Kq!9vR#2mZp@4", "very strong", false},
        {"fjord-quip-lantern-mosaic-velvet-orbit-zinc", "very strong", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.password);
        const PasswordStrength strength = PasswordStrength::Estimate(QString::fromUtf8(c.password));
        // The bits are printed on failure to show how far the estimate lies from the verdict
        // expected.
        EXPECT_EQ(strength.Verdict(), c.verdict) << strength.Bits();
        EXPECT_EQ(strength.IsWeak(), c.weak);
        EXPECT_TRUE(strength.Description().contains(strength.Verdict()));
        EXPECT_TRUE(strength.Description().contains("a million guesses per second"));
    }
}

TEST(PasswordStrength, LongerRandomPasswordsNeverScoreLower)
{
    // Twelve different characters, so no prefix holds a repeat that could rightly lower its score.
    // The kinds mix early: a small letter, then a digit, a capital, and at length 5 a symbol.
    const QString alphabet = QStringLiteral("k7Qz!mP2vX9#");
    double previous = 0;
    for (int length = 1; length <= alphabet.size(); ++length) {
        const double bits = PasswordStrength::Estimate(alphabet.left(length)).Bits();
        // Equal scores pass, since a further character may add nothing; only a drop fails.
        EXPECT_GE(bits, previous) << length;
        previous = bits;
    }
}

TEST(PasswordStrength, EmptyPasswordSaysAnyoneCanRead)
{
    const PasswordStrength none = PasswordStrength::Estimate(QString());
    EXPECT_TRUE(none.IsWeak());
    EXPECT_EQ(none.Description(), "No password: anyone who has the program can read this notebook.");
}

TEST(PasswordStrength, TimeToGuessInPlainWords)
{
    // The rows sit at the edges of units. 90 seconds are 1.5 minutes and round up to 2, 400 days
    // are about 1.1 years and give the singular "1 year", and exactly a million years of 365.25
    // days already reads as "more than".
    const struct {
        double seconds;
        const char* text;
    } cases[] = {{0.2, "less than a second"},
                 {1, "about 1 second"},
                 {90, "about 2 minutes"},
                 {3 * 3600, "about 3 hours"},
                 {86400, "about 1 day"},
                 {400 * 86400.0, "about 1 year"},
                 {1e6 * 365.25 * 86400, "more than a million years"}};
    for (const auto& c : cases)
        EXPECT_EQ(PasswordStrength::TimeText(c.seconds), c.text) << c.seconds;
}

TEST(PassphraseGenerator, DebianWordListGivesAtLeastEightyBits)
{
    const QStringList words = PassphraseGenerator::ReadWordList(PassphraseGenerator::DefaultWordListPaths());
    // The test stops here without a proper list. 2048 words are 2^11, so each word drawn is worth
    // at least 11 bits.
    ASSERT_GE(words.size(), 2048) << "the word list (Debian package wamerican) is missing";
    EXPECT_EQ(QSet<QString>(words.cbegin(), words.cend()).size(), words.size()) << "each word once";
    const PassphraseGenerator generator(words);
    EXPECT_GE(generator.Bits(), PassphraseGenerator::kMinimumBits);
    // Taking away one word's bits must fall below the minimum. With 2048 words, 8 words give 88
    // bits and 7 would give 77, so 8 is the right count for 80.
    EXPECT_LT(generator.Bits() - std::log2(words.size()), PassphraseGenerator::kMinimumBits)
        << "no word more than needed";
    const QString phrase = generator.Generate();
    // Splitting gives back the drawn words only while no word of the list holds a hyphen itself;
    // one that did would upset the count below.
    const QStringList drawn = phrase.split('-');
    EXPECT_EQ(drawn.size(), generator.WordsPerPhrase());
    for (const QString& word : drawn)
        EXPECT_TRUE(words.contains(word)) << word.toStdString();
}

// Every word of a small list is drawn about equally often; a skewed draw
// would give fewer bits than the generator claims.
TEST(PassphraseGenerator, DrawsEveryWordUniformly)
{
    const QStringList words{"alpha", "bravo", "charlie", "delta"};
    const PassphraseGenerator generator(words);
    // The expected count further down has this 40 written into it, so the test must not go on with
    // another length.
    ASSERT_EQ(generator.WordsPerPhrase(), 40); // 80 bits at 2 bits a word
    QHash<QString, int> counts;
    constexpr int kPhrases = 100;
    for (int i = 0; i < kPhrases; ++i)
        for (const QString& word : generator.Generate().split('-'))
            ++counts[word];
    // 100 phrases of 40 words over 4 words make 1000 draws expected for each.
    const double expected = kPhrases * 40.0 / words.size();
    double chiSquare = 0;
    // The loop runs over the list, not over the counts, so a word never drawn counts as 0 and adds
    // 1000 to the sum instead of being passed over. Counts of 1030, 970, 1010 and 990 add up to
    // 2.0 and pass.
    for (const QString& word : words)
        chiSquare += std::pow(counts.value(word) - expected, 2) / expected;
    EXPECT_LT(chiSquare, 16.27) << "chi-square, 3 degrees of freedom, p = 0.001";
    // Two fair phrases of 40 draws from 4 words are equal with a chance of 1 in 2^80, so equality
    // means that the draw repeats itself.
    EXPECT_NE(generator.Generate(), generator.Generate());
}

TEST(PassphraseGenerator, TooShortOrMissingListGeneratesNothing)
{
    EXPECT_TRUE(PassphraseGenerator::ReadWordList({"/nonexistent/words"}).isEmpty());
    // One word is worth log2(1) = 0 bits, so no length of phrase could reach the minimum.
    const PassphraseGenerator generator(QStringList{"only"});
    EXPECT_FALSE(generator.CanGenerate());
    EXPECT_TRUE(generator.Generate().isEmpty());
}
