// SPDX-License-Identifier: GPL-3.0-or-later
#include "richtext/RtfReader.h"
#include "richtext/RtfWriter.h"

#include <gtest/gtest.h>

#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>

namespace {

// Another program reads what we write: pandoc's RTF reader finds the same
// text, list items and table cells.
TEST(OtherPrograms, PandocReadsOurListsTablesAndText)
{
    const QString pandoc = QStandardPaths::findExecutable(QStringLiteral("pandoc"));
    if (pandoc.isEmpty())
        GTEST_SKIP() << "pandoc is not installed (scripts/install-deps.sh installs it): RTF not checked against it";
    // The snippet goes through our own reader first, so pandoc sees what RtfWriter makes of the
    // model, not this text. Paragraphs reach their list through the override table: \ls1 leads to
    // list 5 with bullets, \ls2 to list 6 with numbers.
    const RichTextDocument document =
        RtfReader::Read("{\\rtf1\\ansi{\\*\\listtable{\\list{\\listlevel\\levelnfc23}\\listid5}{\\list{"
                        "\\listlevel\\levelnfc0}\\listid6}}"
                        "{\\*\\listoverridetable{\\listoverride\\listid5\\ls1}{\\listoverride\\listid6\\ls2}}"
                        "\\pard intro \\u233?t\\u233?\\par\\pard\\ls1 apple\\par\\pard\\ls1 pear\\par\\pard\\ls2 "
                        "one\\par\\pard\\ls2 two\\par"
                        "\\pard\\qc centred\\par\\trowd\\cellx2000\\cellx4000\\pard\\intbl {\\b c1}\\cell c2\\cell\\row"
                        "\\trowd\\cellx2000\\cellx4000\\pard\\intbl c3\\cell c4\\cell\\row\\pard end\\par}");
    QProcess process;
    process.start(pandoc, {"-f", "rtf", "-t", "markdown", "--wrap=none"});
    ASSERT_TRUE(process.waitForStarted());
    process.write(QByteArray::fromStdString(RtfWriter::Write(document)));
    // Pandoc reads standard input to its end; without the close it would keep waiting and the test
    // would run into the 60 second limit.
    process.closeWriteChannel();
    ASSERT_TRUE(process.waitForFinished(60000));
    const QString markdown = QString::fromUtf8(process.readAllStandardOutput());
    // Runs of blanks are matched loosely because the padding after list markers and between table
    // columns is pandoc's choice. The patterns are looked up independently, so their order in the
    // output is not checked.
    for (const char* line : {"^intro \u00e9t\u00e9$", "^-\\s+apple$", "^-\\s+pear$", "^1\\.\\s+one$", "^2\\.\\s+two$",
                             "^centred$", "\\*\\*c1\\*\\*\\s+c2\\s*$", "^\\s*c3\\s+c4\\s*$", "^end$"}) {
        // With this option ^ and $ match at each line; otherwise they would match just at the ends
        // of the whole output.
        const QRegularExpression pattern(QString::fromUtf8(line), QRegularExpression::MultilineOption);
        EXPECT_TRUE(pattern.match(markdown).hasMatch()) << line << " not in:\n" << markdown.toStdString();
    }
}

} // namespace
