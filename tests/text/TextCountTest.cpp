// SPDX-License-Identifier: GPL-3.0-or-later
#include "text/TextCount.h"

#include <gtest/gtest.h>

TEST(TextCount, CountsWordsAndCharactersAsAReaderDoes)
{
    const struct {
        const char16_t* text;
        qsizetype words;
        qsizetype characters;
    } cases[] = {
        {u"", 0, 0},
        {u"What's up, home-boy?", 3, 20},
        {u"  two\n\nlines  ", 2, 12}, // spaces are characters, line breaks none
        {u"Fünf Ä-Wörter", 2, 13},
        {u"Donaudampfschifffahrtsgesellschaftskapitän fuhr", 2, 47},
        {u"Straße — 3,5 km", 3, 15},
        {u"e\u0301te\u0301", 1, 3},    // accents typed as combining marks are no characters of their own
        {u"日本語の文章です。", 8, 9}, // without a dictionary each kanji and kana is a word
        {u"I \u2764\uFE0F emoji \U0001F44D\U0001F3FD!", 4, 12},
        {u"\U0001F468\u200D\U0001F469\u200D\U0001F467", 1, 1}, // one family, one character
        {u"a\u2029b", 2, 2},
    };
    for (const auto& c : cases) {
        const QString text = QString::fromUtf16(c.text);
        const TextCount count = TextCount::Of(text);
        EXPECT_EQ(count.words, c.words) << text.toStdString();
        EXPECT_EQ(count.characters, c.characters) << text.toStdString();
    }
}
