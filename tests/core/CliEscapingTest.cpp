// SPDX-License-Identifier: GPL-3.0-or-later
#include "CliFixture.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

using CliEscaping = CliFixture;

namespace {

// Retitles the terminal, rings, starts a forged line, and turns the rest of
// the line around.
const QString kHostile = QString::fromUtf8("a\x1b]0;owned\x07\nmoved: x\xe2\x80\xae"
                                           "cod.exe\xe2\x81\xa6z");
const QString kShown = "a\\x1B]0;owned\\x07\\x0Amoved: x\\u202Ecod.exe\\u2066z";

} // namespace

TEST_F(CliEscaping, TitlesAreEscapedWhereverTheyArePrinted)
{
    ASSERT_EQ(Call({"create", notebook}).exitCode, 0);
    const CliRun saved = Call({"save", notebook, "--title", kHostile, "--text-file", File("b.txt", "word")});
    ASSERT_EQ(saved.exitCode, 0) << saved.err.toStdString();
    EXPECT_EQ(saved.out, kShown + "\n");
    EXPECT_EQ(Call({"list", notebook}).out, kShown + "\n");
    EXPECT_EQ(Call({"search", notebook, "word"}).out, kShown + "\n");
    // The added question mark makes a title no article has, which brings the hostile text into an
    // error message.
    const CliRun missing = Call({"show", notebook, "--title", kHostile + "?"});
    EXPECT_EQ(missing.err, "quillsafe-cli: no article titled \"" + kShown + "?\"\n") << "messages too";

    const QString other = folders.path("other.SP");
    ASSERT_EQ(Call({"create", other}).exitCode, 0);
    EXPECT_EQ(Call({"merge", other, notebook}).out, "added: " + kShown + "\n");

    // Parsing undoes JSON's own escapes, so the comparison is with the raw title and not with the
    // form shown on a terminal.
    const QJsonDocument json = QJsonDocument::fromJson(Call({"list", notebook, "--json"}).out.toUtf8());
    EXPECT_EQ(json.object()["titles"].toArray(), QJsonArray{kHostile}) << "JSON keeps the exact text";
}

TEST_F(CliEscaping, ConflictCopyNamesAreEscaped)
{
    ASSERT_EQ(Call({"create", notebook}).exitCode, 0);
    // A file name on Linux may hold any byte but a slash and the zero byte, so a synced copy can
    // bring an escape sequence and a line end with it.
    const QString copyName = "notes (\x1b[2J\nmoved: forged conflicted copy 2026-12-01).SP";
    const QString copy = folders.path(copyName);
    ASSERT_TRUE(QFile::copy(notebook, copy));
    const QString shownCopy = folders.path("notes (\\x1B[2J\\x0Amoved: forged conflicted copy 2026-12-01).SP");

    EXPECT_EQ(Call({"conflicts", notebook}).out, shownCopy + "\n");
    EXPECT_EQ(QJsonDocument::fromJson(Call({"conflicts", notebook, "--json"}).out.toUtf8())["copies"].toArray(),
              QJsonArray{copy});
    // The copy is identical to the notebook and adds no article, yet it is still moved aside and
    // reported. Only the start of the line is compared, up to where the new path begins.
    const CliRun merged = Call({"merge", "--conflicts", notebook});
    ASSERT_EQ(merged.exitCode, 0) << merged.err.toStdString();
    EXPECT_TRUE(merged.out.startsWith("moved: " + shownCopy + " -> ")) << merged.out.toStdString();
    EXPECT_EQ(merged.out.count('\n'), 1) << "one line, no forged one";
}
