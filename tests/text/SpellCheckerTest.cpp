// SPDX-License-Identifier: GPL-3.0-or-later
#include "text/SpellChecker.h"

#include <gtest/gtest.h>

namespace {

// Tests the spell checker with the dictionaries installed on the machine, so they have to be there
// for these tests to pass. Misspelled and WordsOf give spans, and this helper turns them back into
// words to make the expectations readable. The spans must come from the same text that is passed
// in, since they are offsets into it.
QStringList Words(QStringView text, const std::vector<TextSpan>& spans)
{
    QStringList words;
    for (const TextSpan& span : spans)
        words << text.sliced(span.begin, span.Length()).toString();
    return words;
}

TEST(SpellCheckerTest, TheInstalledDictionariesIncludeTheFourLanguages)
{
    const QStringList installed = SpellChecker::InstalledLanguages();
    for (const char* language : {"de_DE", "en_US", "es_ES", "fr_FR"})
        EXPECT_TRUE(installed.contains(language)) << language;
}

TEST(SpellCheckerTest, AWordIsRightWhenAnyChosenDictionaryKnowsIt)
{
    // "thee" looks like a slip but is an English word, so only "hhouse" is wrong in both
    // languages. "ein" and "Haus" become right once German is added.
    const QString text = QStringLiteral("The house is ein Haus; thee hhouse");
    const SpellChecker english({"en_US"});
    const SpellChecker both({"en_US", "de_DE"});
    EXPECT_EQ(Words(text, english.Misspelled(text)), (QStringList{"ein", "Haus", "hhouse"}));
    EXPECT_EQ(Words(text, both.Misspelled(text)), QStringList{"hhouse"});
    EXPECT_EQ(both.Languages(), (QStringList{"en_US", "de_DE"}));
}

TEST(SpellCheckerTest, AddedWordsAreRightAndAMissingLanguageIsListed)
{
    // The language without a dictionary is reported by Missing, and the checker goes on working
    // with the other one.
    SpellChecker checker({"en_US", "xx_XX"});
    EXPECT_EQ(checker.Missing(), QStringList{"xx_XX"});
    EXPECT_FALSE(checker.Knows(u"Quillsafe"));
    checker.AddWords({"Quillsafe"});
    EXPECT_TRUE(checker.Knows(u"Quillsafe"));
    // Asks only that the word is among the suggestions, as their order depends on the dictionary.
    EXPECT_TRUE(checker.Suggestions(u"huose").contains("house"));
}

TEST(SpellCheckerTest, WordsWithDigitsAndPunctuationAreNotChecked)
{
    // An apostrophe inside a word belongs to it, a full stop after it does not. One digit is
    // enough to exclude "x2y".
    const QString text = QStringLiteral("don't x2y 42 -- naïve wrold.");
    EXPECT_EQ(Words(text, WordsOf(text)), (QStringList{"don't", "naïve", "wrold"}));
    const QString english = QStringLiteral("don't x2y 42 wrold");
    EXPECT_EQ(Words(english, SpellChecker({"en_US"}).Misspelled(english)), QStringList{"wrold"});
}

} // namespace
