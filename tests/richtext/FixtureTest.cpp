// SPDX-License-Identifier: GPL-3.0-or-later
#include "DocumentPrinting.h"
#include "richtext/RtfReader.h"
#include "richtext/RtfText.h"
#include "richtext/RtfWriter.h"
#include "richtext/qt/RichTextConverter.h"

#include <gtest/gtest.h>

#include <QFile>
#include <algorithm>
#include <cctype>
#include <QTextDocument>

namespace {

// Reads sample RTF files written by several programs and compares the text, formats and structure
// with known values. Fixture loads a file from the test data folder, and a missing one fails the
// test but still returns empty bytes, so the test runs on. The parameterized suites send each file
// through reading, writing and reading again, while the single tests pick out runs with FormatOf
// and check their formats. The last suite does the round trip for inputs found by fuzzing.
std::string Fixture(const char* name)
{
    QFile file(QStringLiteral(QUILLSAFE_TEST_DATA "/rtf/") + QLatin1StringView(name));
    if (!file.open(QIODevice::ReadOnly))
        ADD_FAILURE() << "missing fixture " << name;
    return file.readAll().toStdString();
}

// "word-2003.rtf" as a test name: "word_2003_rtf".
std::string TestNameOfFile(std::string name)
{
    // GoogleTest does not accept dots or dashes in test names. The cast is needed because isalnum
    // is undefined for negative char values, which bytes above 127 can be.
    std::replace_if(
        name.begin(), name.end(), [](char c) { return !std::isalnum(static_cast<unsigned char>(c)); }, '_');
    return name;
}

struct FixtureCase {
    const char* file;
    QString plainText;
};

// Each file listed below runs through all three tests of this suite, so its one expected text must
// hold for the plain reader and the editor alike.
class KnownFixture : public ::testing::TestWithParam<FixtureCase> {};

TEST_P(KnownFixture, ReadsToItsKnownText) { EXPECT_EQ(PlainTextOfRtf(Fixture(GetParam().file)), GetParam().plainText); }

TEST_P(KnownFixture, ReadsBackTheSameAfterWriting)
{
    const RichTextDocument document = RtfReader::Read(Fixture(GetParam().file));
    const std::string rtf = RtfWriter::Write(document);
    const RichTextDocument again = RtfReader::Read(rtf);
    EXPECT_EQ(again.DefaultFont().face, document.DefaultFont().face) << rtf;
    // The written RTF is added to the message, since the fault may lie in the writer or in the
    // second reading.
    EXPECT_EQ(again, document) << rtf;
}

TEST_P(KnownFixture, ShowsTheSameTextInTheEditor)
{
    QTextDocument document;
    // Goes through the converter into Qt's own document, so this covers the path to the editor,
    // not only the reader.
    RichTextConverter::LoadRtf(document, Fixture(GetParam().file));
    EXPECT_EQ(document.toPlainText(), GetParam().plainText);
}

// A new sample needs a file in the fixture folder and an entry here. Names that differ only in
// punctuation would become the same test name, which GoogleTest refuses. The last entry is not RTF
// at all and must still come out as its text.
INSTANTIATE_TEST_SUITE_P(
    OtherPrograms, KnownFixture,
    ::testing::Values(
        FixtureCase{"pandoc-markdown.rtf",
                    u"Shopping list\nBuy milk, bread and cake at the caf\u00e9.\n"
                    u"See https://example.org/shop for prices: 5 \u20ac each.\n\u2022\tfirst item\n"
                    u"\u2022\t\u65e5\u672c\u8a9e item \U0001F600\nBraces {like} and back\\slash."_qs},
        FixtureCase{"wordpad-cp1252.rtf",
                    u"Na\u00efve caf\u00e9 \u201cquoted\u201d \u20ac 5\nRed bold and green marked text: "
                    u"\u65e5\u672c.\n\tTabbed\nnext line"_qs},
        FixtureCase{"wordpad-cp932.rtf", u"\u3053\u3093\u306b\u3061\u306f Hello \u30c6\u30b9\u30c8"_qs},
        FixtureCase{"word-2003.rtf",
                    u"Word paragraph with bold and italic.\nBulleted\nexample link after link\nPicture:\ufffc end\n"
                    u"\u041f\u0440\u0438\u0432\u0435\u0442\nyellow shaded \u2014 cells:\none\ntwo\n"_qs},
        FixtureCase{"textedit.rtf", u"TextEdit line one\nred \u00e9t\u00e9 \u20ac euro\n\nlast line"_qs},
        FixtureCase{"plain-cp1252.txt", u"Just plain text, not RTF\ncaf\u00e9 \u20ac in Windows-1252\n"_qs}),
    [](const auto& tested) { return TestNameOfFile(tested.param.file); });

// The format of the run holding the given text.
CharacterFormat FormatOf(const RichTextDocument& document, const QString& text)
{
    // Returns the first run that contains the text, so the text must lie within a single run and
    // should not occur earlier in the document.
    for (const Paragraph& paragraph : document.Paragraphs()) {
        for (const TextRun& run : paragraph.runs) {
            if (run.text.contains(text))
                return run.format;
        }
    }
    // Without a match the test fails, and the default format returned lets the remaining checks
    // run.
    ADD_FAILURE() << "no run holds " << text.toStdString();
    return {};
}

TEST(Fixtures, KeepTheFormatsOfWordPad)
{
    const RichTextDocument document = RtfReader::Read(Fixture("wordpad-cp1252.rtf"));
    const CharacterFormat redBold = FormatOf(document, "Red bold");
    EXPECT_EQ(redBold.face, u"Calibri");
    // Sizes are in half points, so 22 is 11 point.
    EXPECT_EQ(redBold.halfPoints, 22);
    EXPECT_TRUE(redBold.bold);
    EXPECT_EQ(redBold.textColor, (RgbColor{255, 0, 0}));
    EXPECT_EQ(FormatOf(document, "green marked").backgroundColor, (RgbColor{0, 176, 80}));
    // The run after the marked words shows that bold and both colours end where they should. An
    // absent colour is no value, which is different from black or white.
    const CharacterFormat after = FormatOf(document, " text: ");
    EXPECT_FALSE(after.bold);
    EXPECT_FALSE(after.textColor.has_value());
    EXPECT_FALSE(after.backgroundColor.has_value());
    EXPECT_EQ(FormatOf(document, u"\u65e5\u672c"_qs).face, u"MS Gothic");
    EXPECT_EQ(FormatOf(document, "Tabbed").face, u"Arial");
}

TEST(Fixtures, KeepTheFormatsOfWord)
{
    const RichTextDocument document = RtfReader::Read(Fixture("word-2003.rtf"));
    EXPECT_TRUE(FormatOf(document, "bold").bold);
    EXPECT_TRUE(FormatOf(document, "italic").italic);
    const CharacterFormat link = FormatOf(document, "example link");
    EXPECT_TRUE(link.underline);
    EXPECT_EQ(link.textColor, (RgbColor{0, 0, 255}));
    EXPECT_EQ(link.link, u"http://example.com/");
    // Text outside the link must not inherit its target.
    EXPECT_TRUE(FormatOf(document, "bold").link.isEmpty());
    EXPECT_EQ(FormatOf(document, "yellow").backgroundColor, (RgbColor{255, 255, 0}));
    EXPECT_EQ(FormatOf(document, "shaded").backgroundColor, (RgbColor{255, 255, 0}));
    EXPECT_EQ(FormatOf(document, u"\u041f\u0440\u0438"_qs).face, u"Times New Roman Cyr");
}

TEST(Fixtures, NameFacesInTheirOwnCodePage)
{
    const RichTextDocument document = RtfReader::Read(Fixture("wordpad-cp932.rtf"));
    // The face name itself is in full-width letters and katakana, so a font table read in the
    // wrong code page would give another name even if the body text came out right.
    EXPECT_EQ(FormatOf(document, u"\u3053\u3093"_qs).face, u"\uff2d\uff33 \uff30\u30b4\u30b7\u30c3\u30af"_qs);
    EXPECT_EQ(FormatOf(document, "Hello").face, u"Calibri");
}

// LibreOffice's own RTF of a page: its default font, the heading, the link,
// the nested lists, the table and the picture; and written and read again
// by us, the same document.
TEST(Fixtures, KeepTheStructureOfLibreOffice)
{
    const RichTextDocument document = RtfReader::Read(Fixture("libreoffice-writer.rtf"));
    EXPECT_EQ(document.DefaultFont().face, u"Liberation Serif");
    QStringList headings, items, cells, links;
    // The lists are filled in document order, so the comparisons below check the order as well as
    // the contents.
    int pictures = 0;
    for (const Paragraph& paragraph : document.Paragraphs()) {
        QString text;
        for (const TextRun& run : paragraph.runs) {
            pictures += run.picture && run.picture->kind == PictureKind::Png ? 1 : 0;
            // One entry for each linked run: a link split into two runs would give two entries and
            // fail the comparison.
            if (!run.format.link.isEmpty())
                links << run.text + QStringLiteral(" -> ") + run.format.link;
            text += run.text;
        }
        if (paragraph.format.headingLevel > 0)
            headings << QStringLiteral("%1 %2").arg(paragraph.format.headingLevel).arg(text);
        // Levels count from 0, so "1 green pear" is an item nested one step below "0 pear".
        if (paragraph.format.listKind != ListKind::None)
            items << QStringLiteral("%1 %2").arg(paragraph.format.listLevel).arg(text);
        // Adds one entry per paragraph, so the four expected entries also mean one paragraph in
        // each cell.
        if (paragraph.cell.InTable())
            cells << text;
    }
    EXPECT_EQ(headings, QStringList{u"1 Reise nach Z\u00fcrich"_qs});
    EXPECT_EQ(items, QStringList({"0 apple", "0 pear", "1 green pear", "0 first step", "0 second step"}));
    EXPECT_EQ(cells, QStringList({"cell one", "cell two", "cell three", "cell four"}));
    EXPECT_EQ(links, QStringList{"the map -> https://example.org/map?x=1"});
    EXPECT_EQ(pictures, 1);
    // Compares the whole document, including details that the lists above do not collect.
    EXPECT_EQ(RtfReader::Read(RtfWriter::Write(document)), document);
}

TEST(Fixtures, TextEditColoursComeFromItsTable)
{
    const RichTextDocument document = RtfReader::Read(Fixture("textedit.rtf"));
    EXPECT_EQ(FormatOf(document, u"red \u00e9t\u00e9"_qs).textColor, (RgbColor{251, 2, 7}));
    // Text without a colour of its own must have none, rather than an explicit default.
    EXPECT_FALSE(FormatOf(document, "TextEdit").textColor.has_value());
    EXPECT_TRUE(FormatOf(document, "last").italic);
    EXPECT_EQ(FormatOf(document, "last").face, u"HelveticaNeue");
}

// Inputs on which the fuzz target once failed: the plain-text reading must
// give the document's text, and the writer must write what reads back as the
// same document.
class FuzzFinding : public ::testing::TestWithParam<const char*> {};

TEST_P(FuzzFinding, ReadsBackTheSameAfterWriting)
{
    const std::string input = Fixture(GetParam());
    const RichTextDocument document = RtfReader::Read(input);
    // Compares two ways to the same text: the direct plain-text reading and the one through a full
    // document.
    EXPECT_EQ(RtfReader::PlainText(input), document.PlainText());
    const std::string rtf = RtfWriter::Write(document);
    EXPECT_EQ(RtfReader::Read(rtf), document) << rtf;
    // Stricter than the check above, since equal documents could still be written as different
    // bytes; from the first writing on, the output must stay the same.
    EXPECT_EQ(RtfWriter::Write(RtfReader::Read(rtf)), rtf) << "a second round trip changes nothing more";
}

// Each name is a file in the same fixture folder; a new finding is added by putting its input
// there and its name here.
INSTANTIATE_TEST_SUITE_P(Found, FuzzFinding,
                         ::testing::Values("fuzz-object-word-split.rtf", "fuzz-pict-after-space.rtf",
                                           "fuzz-field-instruction-charset.rtf", "fuzz-link-with-tab.rtf",
                                           "fuzz-bin-leading-zeros.rtf", "fuzz-shape-word-after-binary.rtf"),
                         [](const auto& tested) { return TestNameOfFile(tested.param); });

} // namespace
