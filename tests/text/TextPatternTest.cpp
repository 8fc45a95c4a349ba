// SPDX-License-Identifier: GPL-3.0-or-later
#include "text/TextPattern.h"

#include <gtest/gtest.h>

namespace {

using Spans = std::vector<TextSpan>;

// Leaves out the groups, so that a whole result can be compared with a plain list of spans.
Spans SpansOf(const std::vector<TextMatch>& matches)
{
    Spans spans;
    for (const TextMatch& match : matches)
        spans.push_back(match.span);
    return spans;
}

struct Mode {
    const char* name;
    SearchOptions options;
};

// The flags are, in order: case must match, accents must match, the word is an expression. The
// position of a mode here is its position in FoldingCase::found, so reordering the modes means
// reordering every row.
const Mode kModes[] = {
    {"exact", {}},
    {"ignore case", {false, true, false}},
    {"ignore accents", {true, false, false}},
    {"ignore both", {false, false, false}},
    {"regex ignoring both", {false, false, true}},
};

// The spans found in `text` for each mode of kModes, in order; {} where nothing is found.
struct FoldingCase {
    const char16_t* text;
    const char16_t* word;
    // Grows with kModes. A row not extended for a new mode gets an empty list there, which means
    // that nothing may be found.
    Spans found[std::size(kModes)];
};

// Spans count UTF-16 units of the original text, with the end exclusive: "Marché" in "Au Marché
// Central" is {3, 9}. "Straße" found by "strasse" is {0, 6}, six units, although the folded word
// has seven. The last two columns agree in every row, because a word without special characters
// must find the same as an expression.
const FoldingCase kFoldingCases[] = {
    {u"Au Marché Central", u"marche", {{}, {}, {}, {{3, 9}}, {{3, 9}}}},
    {u"Au Marché Central", u"MARCHE", {{}, {}, {}, {{3, 9}}, {{3, 9}}}},
    {u"Au Marché Central", u"Marché", {{{3, 9}}, {{3, 9}}, {{3, 9}}, {{3, 9}}, {{3, 9}}}},
    {u"Straße 5", u"strasse", {{}, {{0, 6}}, {}, {{0, 6}}, {{0, 6}}}},
    // ASCII after a folding that changed lengths keeps its own offsets.
    {u"Straße Apples", u"apples", {{}, {{7, 13}}, {}, {{7, 13}}, {{7, 13}}}},
    {u"STRASSE", u"straße", {{}, {{0, 7}}, {}, {{0, 7}}, {{0, 7}}}},
    {u"nach İstanbul", u"istanbul", {{}, {{5, 13}}, {}, {{5, 13}}, {{5, 13}}}},
    {u"Ελλάδα", u"ελλαδα", {{}, {}, {}, {{0, 6}}, {{0, 6}}}},
    {u"ΟΔΟΣ", u"οδος", {{}, {{0, 4}}, {}, {{0, 4}}, {{0, 4}}}},
    {u"ｶﾀｶﾅ", u"カタカナ", {{}, {{0, 4}}, {}, {{0, 4}}, {{0, 4}}}},
    // The half-width voicing mark joins its kana: ｶﾞ (two units) is ガ.
    {u"ｶﾞｲﾄﾞ", u"ガイド", {{}, {{0, 5}}, {}, {{0, 5}}, {{0, 5}}}},
    // A voiced kana is another letter, not an accented one.
    {u"ガイド", u"カイド", {{}, {}, {}, {}, {}}},
    {u"ＡＢＣ１２３", u"abc123", {{}, {{0, 6}}, {}, {{0, 6}}, {{0, 6}}}},
    {u"La réunion", u"reunion", {{}, {}, {{3, 10}}, {{3, 10}}, {{3, 10}}}},
    // A decomposed é: the mark is part of the highlighted letter.
    {u"Re\u0301union", u"réunion", {{}, {}, {}, {{0, 8}}, {{0, 8}}}},
    {u"año, Ano", u"ano", {{}, {{5, 8}}, {{0, 3}}, {{0, 3}, {5, 8}}, {{0, 3}, {5, 8}}}},
    // Both halves of one folded ß are one match.
    {u"Maß", u"s", {{}, {{2, 3}}, {}, {{2, 3}}, {{2, 3}}}},
};

TEST(TextPatternTest, FoldingCasesFoundAndHighlightedInEveryMode)
{
    for (const FoldingCase& c : kFoldingCases) {
        const QString text = QString::fromUtf16(c.text);
        const QString word = QString::fromUtf16(c.word);
        for (std::size_t mode = 0; mode < std::size(kModes); ++mode) {
            // Names text, word and mode in a failure, which would otherwise show only the loop's
            // line.
            SCOPED_TRACE(text.toStdString() + " / " + word.toStdString() + " / " + kModes[mode].name);
            const TextPattern pattern(word, kModes[mode].options);
            EXPECT_EQ(SpansOf(pattern.FindAll(text)), c.found[mode]);
            // Occurs is held to the same table as FindAll, so the two cannot come to disagree
            // unnoticed.
            EXPECT_EQ(pattern.Occurs(text), !c.found[mode].empty());
        }
    }
}

TEST(TextPatternTest, ExactSearchIsPlainSubstringSearch)
{
    const TextPattern pattern(QStringLiteral("aa"));
    // Matches do not overlap: after {0, 2} the search goes on at 2, so {1, 3} is not reported. The
    // single "a" at the end is too short.
    EXPECT_EQ(SpansOf(pattern.FindAll(u"aaaa a")), (Spans{{0, 2}, {2, 4}}));
    EXPECT_FALSE(pattern.Occurs(u"Aa"));
    // Spaces around the word are part of it and are not trimmed, so "a x" without a space after
    // the x does not match.
    EXPECT_TRUE(TextPattern(QStringLiteral(" x ")).Occurs(u"a x b"));
    EXPECT_FALSE(TextPattern(QStringLiteral(" x ")).Occurs(u"a x"));
}

TEST(TextPatternTest, RegularExpressionsGiveGroupsInTheOriginalText)
{
    // Case counts here and accents do not, so the search runs on folded text while the spans must
    // fit the original: "rené" is {4, 8}, the "@" stands at 8 and "café" is {9, 13}.
    const TextPattern pattern(QStringLiteral("(\\w+)@(\\w+)"), {true, false, true});
    const std::vector<TextMatch> matches = pattern.FindAll(u"to: rené@café, x");
    // An assertion rather than an expectation, since the lines below index into the result.
    ASSERT_EQ(matches.size(), 1u);
    EXPECT_EQ(matches[0].span, (TextSpan{4, 13}));
    ASSERT_EQ(matches[0].groups.size(), 2u);
    EXPECT_EQ(matches[0].groups[0], (TextSpan{4, 8}));
    EXPECT_EQ(matches[0].groups[1], (TextSpan{9, 13}));

    // The group (x) takes no part in matching "ab". It keeps its place in the list without a span,
    // so the numbers of later groups would not shift.
    const std::vector<TextMatch> optional = TextPattern(QStringLiteral("a(x)?b"), {true, true, true}).FindAll(u"ab");
    ASSERT_EQ(optional.size(), 1u);
    EXPECT_FALSE(optional[0].groups.at(0).has_value());
}

TEST(TextPatternTest, RegularExpressionsLookAtEveryLineAndNeverMatchNothing)
{
    // The b at 1 ends the first line and does not count; the one at 3 follows the line break,
    // where ^ matches too.
    const TextPattern lineStart(QStringLiteral("^b"), {true, true, true});
    EXPECT_EQ(SpansOf(lineStart.FindAll(u"ab\nbc")), (Spans{{3, 4}}));
    // x* can match the empty string at any position. Such matches are dropped, so "abc" gives
    // nothing and "axxb" only the real run {1, 3}.
    const TextPattern empty(QStringLiteral("x*"), {true, true, true});
    EXPECT_FALSE(empty.Occurs(u"abc"));
    EXPECT_EQ(SpansOf(empty.FindAll(u"axxb")), (Spans{{1, 3}}));
}

TEST(TextPatternTest, AnInvalidRegularExpressionIsDescribedAndFindsNothing)
{
    // The searched text contains the characters "a(b" literally, so falling back to a plain search
    // would be noticed here.
    const TextPattern broken(QStringLiteral("a(b"), {true, true, true});
    EXPECT_FALSE(broken.Problem().isEmpty());
    EXPECT_FALSE(broken.Occurs(u"a(b"));
    EXPECT_TRUE(broken.FindAll(u"a(b").empty());
    EXPECT_TRUE(TextPattern(QStringLiteral("a(b"), {}).Problem().isEmpty()); // a word, not an expression
}

// ASCII keeps its meaning in an expression: \W does not become \w.
TEST(TextPatternTest, FoldingAnExpressionKeepsItsSyntax)
{
    // Lower-casing the whole expression would turn it into \w+ and find "ab" and "CD" instead of
    // the comma and space at {2, 4}.
    const TextPattern pattern(QStringLiteral("\\W+"), {false, false, true});
    EXPECT_EQ(SpansOf(pattern.FindAll(u"ab, CD")), (Spans{{2, 4}}));
}

TEST(FoldedTextTest, EveryFoldedUnitLeadsBackToItsOriginalCharacter)
{
    // These two flags say what to ignore, case first and then accents, the opposite sense of the
    // flags in SearchOptions.
    const FoldedText folded(u"Straße", {true, false});
    EXPECT_EQ(folded.Text(), QStringLiteral("strasse"));
    // The ß at 4 becomes two units, at 4 and 5. Either one alone leads back to the whole ß, and
    // from there on folded offsets run one ahead: the e at 6 was at 5.
    EXPECT_EQ(folded.Original({4, 5}), (TextSpan{4, 5}));
    EXPECT_EQ(folded.Original({5, 6}), (TextSpan{4, 5}));
    EXPECT_EQ(folded.Original({6, 7}), (TextSpan{5, 6}));
    // An empty span at the end of the folded text maps to the end of the original, 6 and not 7.
    EXPECT_EQ(folded.Original({7, 7}), (TextSpan{6, 6}));

    const FoldedText plain(u"ABC", {true, true});
    EXPECT_EQ(plain.Text(), QStringLiteral("abc"));
    EXPECT_EQ(plain.Original({1, 3}), (TextSpan{1, 3}));

    // The letter takes two UTF-16 units, 1 and 2, and is left as it is, so y stays at 3.
    const FoldedText astral(u"x\U0001D400y", {true, true}); // mathematical bold A
    EXPECT_EQ(astral.Text(), QString::fromUtf16(u"x\U0001D400y"));
    EXPECT_EQ(astral.Original({3, 4}), (TextSpan{3, 4}));

    // A mark with no letter before it vanishes from the folded text, and the e still leads to its
    // own place {1, 2} without taking in the mark.
    const FoldedText markFirst(u"\u0301e", {false, true});
    EXPECT_EQ(markFirst.Text(), QStringLiteral("e"));
    EXPECT_EQ(markFirst.Original({0, 1}), (TextSpan{1, 2}));
}

} // namespace
