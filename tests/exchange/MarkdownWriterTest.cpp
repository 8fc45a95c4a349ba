// SPDX-License-Identifier: GPL-3.0-or-later
#include "crypto/QStringPrinter.h"
#include "exchange/MarkdownWriter.h"
#include "richtext/RtfReader.h"

#include <gtest/gtest.h>

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QStandardPaths>

namespace {

// Feeds small RTF bodies through RtfReader and MarkdownWriter and compares the Markdown character
// for character, then has pandoc parse one of the results. The helper here is the single path from
// RTF to Markdown; its picture callback returns a readable placeholder built from kind and number,
// so no image files are needed. The body with lists and a table serves two tests: one fixes its
// exact text, the other checks that a separate parser finds the same nesting, cells and emphasis.
// The pandoc test skips itself where the program is not found.
QString MarkdownOf(const std::string& rtf)
{
    return MarkdownWriter::Write(RtfReader::Read(rtf), [](const Picture& picture, int index) {
        return QStringLiteral("<%1 %2>").arg(picture.KindName()).arg(index);
    });
}

// List 5 has two bullet levels (levelnfc23) and list 6 one decimal level (levelnfc0); the override
// table binds them to \ls1 and \ls2, which the paragraphs name. Only "green" carries \ilvl1, so it
// nests under "apple". The cell "c|2" holds a bar on purpose, because an unescaped one would split
// the cell in Markdown.
const std::string kListsAndTable =
    "{\\rtf1\\ansi{\\*\\listtable{\\list{\\listlevel\\levelnfc23}{\\listlevel\\levelnfc23}\\listid5}{\\list{"
    "\\listlevel\\levelnfc0}\\listid6}}"
    "{\\*\\listoverridetable{\\listoverride\\listid5\\ls1}{\\listoverride\\listid6\\ls2}}"
    "\\pard intro\\par\\pard\\ls1 apple\\par\\pard\\ls1\\ilvl1 green\\par\\pard\\ls1 pear\\par\\pard\\ls2 "
    "one\\par\\pard\\ls2 two\\par"
    "\\pard between\\par\\trowd\\cellx2000\\cellx4000\\pard\\intbl {\\b c1}\\cell c|2\\cell\\row"
    "\\trowd\\cellx2000\\cellx4000\\pard\\intbl c3\\cell c4\\cell\\row\\pard end\\par}";

// What the formats of a body become, whatever fonts the machine has.
TEST(MarkdownWriter, WritesTheModelAsMarkdown)
{
    // Some rows rest on rules that are easy to miss. Bold spaces move outside the asterisks, since
    // "** spaced **" is no emphasis. Colour has no Markdown form, so the red and plain bold runs
    // join into one. Code containing a backtick needs a double fence. \outlinelevel counts from
    // zero, so 1 gives "##", and bold inside a heading is dropped.
    const struct {
        std::string rtf;
        QString markdown;
    } cases[] = {
        {"{\\rtf1 {\\b Bold} {\\i it} {\\strike gone} plain\\par}", "**Bold** *it* ~~gone~~ plain\n"},
        {"{\\rtf1 x{\\b  spaced }y\\par}", "x **spaced** y\n"},
        {"{\\rtf1 {\\b a {\\i b}}{\\i  c}\\par}", "**a *b*** *c*\n"},
        {"{\\rtf1 {\\b\\cf1 red}{\\b  still bold}\\par}", "**red still bold**\n"},
        {"{\\rtf1 one\\par two\\line three\\par}", "one\n\ntwo\\\nthree\n"},
        {"{\\rtf1 1. no list, *no star* a|b # [x](y) <b>\\par}",
         "1\\. no list, \\*no star\\* a\\|b \\# \\[x\\](y) \\<b\\>\n"},
        {"{\\rtf1 - dash\\line + plus\\par}", "\\- dash\\\n\\+ plus\n"},
        {"{\\rtf1{\\fonttbl{\\f1 Courier New;}}{\\f1 x`y} and {\\f1 *a*}\\par}", "``x`y`` and `*a*`\n"},
        {"{\\rtf1 a{\\pict\\wmetafile8\\picw10\\pich10 0100}b\\par}", "a<WMF picture 1>b\n"},
        {"{\\rtf1 \\par\\par}", ""},
        {"{\\rtf1\\pard\\outlinelevel1 {\\b Sub} title\\par}", "## Sub title\n"},
        {"{\\rtf1 {\\field{\\*\\fldinst{HYPERLINK \"http://a.example/<x> y\"}}{\\fldrslt{go {\\b there}}}} now\\par}",
         "[go **there**](<http://a.example/\\<x\\> y>) now\n"},
    };
    for (const auto& [rtf, markdown] : cases)
        EXPECT_EQ(MarkdownOf(rtf), markdown) << rtf;
}

TEST(MarkdownWriter, ListsNestAndNumberTablesGetAHeaderRow)
{
    // The ordered list follows "- pear" without a blank line, as the change of marker already
    // starts a new list. The first table row becomes the header, which a pipe table cannot do
    // without.
    EXPECT_EQ(MarkdownOf(kListsAndTable),
              "intro\n\n"
              "- apple\n"
              "    - green\n"
              "- pear\n"
              "1. one\n"
              "2. two\n\n"
              "between\n\n"
              "| **c1** | c\\|2 |\n"
              "| --- | --- |\n"
              "| c3 | c4 |\n\n"
              "end\n");
}

// The kinds of pandoc's document tree (its JSON), depth first.
void CollectKinds(const QJsonValue& value, QStringList& kinds)
{
    if (value.isArray()) {
        for (const QJsonValue& item : value.toArray())
            CollectKinds(item, kinds);
    } else if (value.isObject()) {
        const QJsonObject object = value.toObject();
        // The node's own kind goes in before those of its children; strings and numbers match
        // neither branch and end the descent.
        if (object.contains("t"))
            kinds << object["t"].toString();
        for (const QJsonValue& item : object)
            CollectKinds(item, kinds);
    }
}

// Another program reads what we write: pandoc finds the lists with their
// nesting, the table and the emphasis.
TEST(MarkdownWriter, PandocReadsTheSameStructure)
{
    const QString pandoc = QStandardPaths::findExecutable(QStringLiteral("pandoc"));
    if (pandoc.isEmpty())
        GTEST_SKIP() << "pandoc is not installed (scripts/install-deps.sh installs it)";
    QProcess process;
    process.start(pandoc, {"-f", "gfm", "-t", "json"});
    ASSERT_TRUE(process.waitForStarted());
    process.write(MarkdownOf(kListsAndTable).toUtf8());
    // Closing the channel gives pandoc its end of input; without it pandoc would keep reading and
    // the wait below would run out.
    process.closeWriteChannel();
    ASSERT_TRUE(process.waitForFinished(60000));
    const QJsonObject tree = QJsonDocument::fromJson(process.readAllStandardOutput()).object();
    QStringList blocks;
    for (const QJsonValue& block : tree["blocks"].toArray())
        blocks << block.toObject()["t"].toString();
    // Only top-level blocks are listed, so the nested bullet list does not appear here and is
    // counted separately below.
    EXPECT_EQ(blocks, QStringList({"Para", "BulletList", "OrderedList", "Para", "Table", "Para"}));
    QStringList kinds;
    CollectKinds(tree["blocks"], kinds);
    EXPECT_EQ(kinds.count("BulletList"), 2) << "the nested list is a list of its own";
    EXPECT_EQ(kinds.count("Strong"), 1);
    // Compact output has no spaces after colons, which the searches for "c":"apple" and the like
    // depend on.
    const QString json = QString::fromUtf8(QJsonDocument(tree).toJson(QJsonDocument::Compact));
    for (const char* word : {"apple", "green", "pear", "one", "two", "c1", "c3", "c4"})
        EXPECT_TRUE(json.contains(QStringLiteral("\"c\":\"%1\"").arg(word))) << word;
    EXPECT_TRUE(json.contains("\"c\":\"c|2\"")) << "the escaped bar stays in its cell";
}

} // namespace
