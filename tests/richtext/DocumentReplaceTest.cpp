// SPDX-License-Identifier: GPL-3.0-or-later
#include "richtext/DocumentReplace.h"
#include "richtext/RtfReader.h"
#include "richtext/RtfWriter.h"
#include "text/TextPattern.h"

#include <gtest/gtest.h>

namespace {

// Checks that replacing text in a document changes the words and leaves formats, lists, tables and
// pictures in place. Most tests build a document from formatted runs, replace through the short
// Replace helper and compare the resulting runs with those made by Runs. Two call DocumentReplace
// directly, one on the bytes of an RTF body and one with a choice of matches and a list of their
// contexts.
CharacterFormat Bold()
{
    CharacterFormat format;
    format.bold = true;
    return format;
}

CharacterFormat Red()
{
    CharacterFormat format;
    format.textColor = RgbColor{200, 0, 0};
    return format;
}

// Builds the expected runs without pictures, so that a whole paragraph can be compared at once,
// including where one run ends and the next begins.
std::vector<TextRun> Runs(std::initializer_list<std::pair<const char16_t*, CharacterFormat>> runs)
{
    std::vector<TextRun> made;
    for (const auto& [text, format] : runs)
        made.push_back({QString::fromUtf16(text), format, std::nullopt});
    return made;
}

int Replace(RichTextDocument& document, const TextPattern& pattern, const QString& replacement)
{
    return DocumentReplace(pattern, replacement).ReplaceIn(document);
}

TEST(DocumentReplaceTest, TheFormatsAroundAReplacedWordStay)
{
    RichTextDocument document;
    document.AppendText(u"Hello ", {});
    document.AppendText(u"big", Bold());
    document.AppendText(u" world", Red());
    EXPECT_EQ(Replace(document, TextPattern("big"), "small"), 1);
    EXPECT_EQ(document.Paragraphs()[0].runs, Runs({{u"Hello ", {}}, {u"small", Bold()}, {u" world", Red()}}));
}

TEST(DocumentReplaceTest, AMatchOverSeveralRunsTakesTheFormatOfItsFirstCharacter)
{
    RichTextDocument document;
    document.AppendText(u"a Mar", Bold());
    document.AppendText(u"ché b", Red());
    // With the three options off, marche finds Marché, so neither the capital nor the accent
    // counts.
    EXPECT_EQ(Replace(document, TextPattern("marche", {false, false, false}), "Markt"), 1);
    // The match starts at the bold M, so the whole new word is bold; the red run loses its first
    // three letters and keeps the rest.
    EXPECT_EQ(document.Paragraphs()[0].runs, Runs({{u"a Markt", Bold()}, {u" b", Red()}}));
}

TEST(DocumentReplaceTest, ListItemsTableCellsAndPicturesKeepTheirPlace)
{
    RichTextDocument document;
    ParagraphFormat item;
    item.listKind = ListKind::Bullet;
    item.listNumber = 1;
    document.AppendText(u"buy milk", Bold());
    document.SetLastParagraphFormat(item);
    document.AppendParagraph();
    const int table = document.AddTable({{1440}});
    document.AppendText(u"milk price", {});
    document.PlaceLastParagraph({table, 0, 0});
    document.AppendParagraph();
    document.AppendText(u"milk", {});
    document.AppendPicture(Picture{PictureKind::Png, "png", 1, 1}, {});
    document.AppendText(u"milk", {});
    // A copy from before the replacement, for comparing the number of paragraphs.
    const RichTextDocument before = document;

    // One match in the list item, one in the cell and one on each side of the picture.
    EXPECT_EQ(Replace(document, TextPattern("milk"), "tea"), 4);
    ASSERT_EQ(document.Paragraphs().size(), before.Paragraphs().size());
    EXPECT_EQ(document.Paragraphs()[0].runs, Runs({{u"buy tea", Bold()}}));
    EXPECT_EQ(document.Paragraphs()[0].format, item);
    EXPECT_EQ(document.Paragraphs()[1].runs, Runs({{u"tea price", {}}}));
    EXPECT_EQ(document.Paragraphs()[1].cell, (CellPlace{table, 0, 0}));
    // The picture keeps a run of its own between the two words, which are not joined across it.
    EXPECT_EQ(document.Paragraphs()[2].runs.size(), 3u);
    EXPECT_TRUE(document.Paragraphs()[2].runs[1].picture.has_value());
    // The picture appears as U+FFFC in the plain text. That leaves an a, the picture and a t in a
    // row, which the pattern below would match if pictures were ordinary characters.
    EXPECT_EQ(document.PlainText(), QString::fromUtf16(u"buy tea\ntea price\ntea\uFFFCtea"));

    // A match over the picture is left alone.
    EXPECT_EQ(Replace(document, TextPattern("a.t", {true, true, true}), "x"), 0);
}

TEST(DocumentReplaceTest, GroupsAndLineEndsInTheReplacement)
{
    RichTextDocument document = RichTextDocument::FromPlainText(u"Doe, John");
    // Groups may be written as $2 or \1. The pattern has only two groups, so \3 gives nothing.
    EXPECT_EQ(Replace(document, TextPattern("(\\w+), (\\w+)", {true, true, true}), "$2 \\1\nfrom \\3"), 1);
    EXPECT_EQ(document.Paragraphs().size(), 1u);
    EXPECT_EQ(document.PlainText(), "John Doe\nfrom ");
    // The line end in the replacement is stored as U+2028 inside the run, so the paragraph is not
    // split; PlainText shows it as a newline.
    EXPECT_EQ(document.Paragraphs()[0].runs[0].text, QString::fromUtf16(u"John Doe\u2028from "));
}

TEST(DocumentReplaceTest, AnUntouchedBodyKeepsItsBytesAndAReplacedOneItsFormats)
{
    const std::string rtf = "{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}\\f0 plain {\\b bold word} end}";
    const TextPattern word("word");
    // No match gives no value instead of rewritten bytes, so a caller can keep the body exactly as
    // it was.
    EXPECT_FALSE(DocumentReplace(TextPattern("absent"), "x").ReplaceInBody(rtf).has_value());
    const auto replaced = DocumentReplace(word, "text").ReplaceInBody(rtf);
    ASSERT_TRUE(replaced.has_value());
    EXPECT_EQ(replaced->replaced, 1);
    const RichTextDocument read = RtfReader::Read(replaced->bytes);
    EXPECT_EQ(read.PlainText(), "plain bold text end");
    // Guards the access to runs[1] below.
    ASSERT_GE(read.Paragraphs()[0].runs.size(), 2u);
    EXPECT_TRUE(read.Paragraphs()[0].runs[1].format.bold);
    EXPECT_EQ(read.Paragraphs()[0].runs[1].text, "bold text");
}

TEST(DocumentReplaceTest, OnlyTheChosenMatchesAreReplacedAndEveryMatchIsListedInContext)
{
    RichTextDocument document = RichTextDocument::FromPlainText(u"one cat, two cats\nthe third cat sleeps");
    std::vector<MatchInContext> contexts;
    // Matches are numbered from 0 through the whole document, not per line, so refusing 1 spares
    // the cat in "cats" and still replaces the one on the second line.
    const int replaced = DocumentReplace(TextPattern("cat"), "dog")
                             .ReplaceIn(
                                 document, [](int match) { return match != 1; }, &contexts);
    EXPECT_EQ(replaced, 2);
    EXPECT_EQ(document.PlainText(), "one dog, two cats\nthe third dog sleeps");
    // The refused match is listed too, so the list is longer than the count returned.
    ASSERT_EQ(contexts.size(), 3u);
    // The text before still says cat although that match was replaced: contexts show the document
    // as it was.
    EXPECT_EQ(contexts[1].before, "one cat, two ");
    EXPECT_EQ(contexts[1].matched, "cat");
    EXPECT_EQ(contexts[1].after, "s");
    // The context stops at the line's start and does not reach back into the line before.
    EXPECT_EQ(contexts[2].before, "the third ");
    EXPECT_EQ(contexts[2].after, " sleeps");
}

} // namespace
