// SPDX-License-Identifier: GPL-3.0-or-later
#include "CliFixture.h"

#include <QRegularExpression>

using CliParser = CliFixture;

// Runs quillsafe-cli with well-formed and malformed command lines and judges the exit status, the
// output and the error text. The help and error tests need no notebook and expect status 2 for a
// line that cannot be understood. The later tests first create a notebook, save articles with the
// option spelling in question and read them back, so a misread word shows as a wrong title or
// body. Where standard input matters, it is passed along with the arguments.
TEST_F(CliParser, VersionAndHelpAnswerWithoutANotebook)
{
    const CliRun version = Call({"--version"});
    EXPECT_EQ(version.exitCode, 0);
    EXPECT_TRUE(QRegularExpression("^quillsafe-cli \\d+\\.\\d+\\.\\d+\n$").match(version.out).hasMatch())
        << version.out.toStdString();

    const CliRun overview = Call({"help"});
    EXPECT_EQ(overview.exitCode, 0);
    // The line break and two spaces before the name, and the space after it, match a row of the
    // command list and not a mention in running text.
    for (const char* command : {"create", "list", "show", "merge", "conflicts", "salvage", "help"})
        EXPECT_TRUE(overview.out.contains(QString("\n  ") + command + " ")) << command;
    EXPECT_EQ(Call({"--help"}).out, overview.out);

    const CliRun show = Call({"help", "show"});
    EXPECT_EQ(show.exitCode, 0);
    EXPECT_TRUE(show.out.startsWith("usage: quillsafe-cli show NOTEBOOK --title TITLE [--plain]\n"))
        << show.out.toStdString();
    EXPECT_TRUE(show.out.contains("\n  --plain ")) << "its options";
    EXPECT_FALSE(show.out.contains("--generation")) << "not another command's options";
    EXPECT_TRUE(show.out.contains("Exit status:\n  0  ")) << "its exit statuses";
    EXPECT_EQ(Call({"show", "--help"}).out, show.out);
    EXPECT_EQ(Call({"show", "-h"}).out, show.out);

    // Help that was asked for goes to standard output with status 0; a call without arguments gets
    // its usage on standard error with status 2.
    const CliRun none = Call({});
    EXPECT_EQ(none.exitCode, 2);
    EXPECT_TRUE(none.err.startsWith("usage: ")) << none.err.toStdString();
    EXPECT_EQ(Call({"help", "frobnicate"}).exitCode, 2);
}

TEST_F(CliParser, EveryCommandHasItsOwnHelp)
{
    // The names are written out and not taken from the table of commands, so one that disappears
    // from the program fails here. A new command has to be added by hand.
    for (const char* command : {"create", "set-password", "verify",  "list",    "show",  "save",
                                "delete", "rename",       "search",  "replace", "spell", "change-password",
                                "export", "import",       "history", "restore", "check", "salvage",
                                "merge",  "conflicts",    "help"}) {
        const CliRun help = Call({command, "--help"});
        EXPECT_EQ(help.exitCode, 0) << command;
        EXPECT_TRUE(help.out.startsWith(QString("usage: quillsafe-cli ") + command + " ")) << help.out.toStdString();
    }
}

TEST_F(CliParser, MalformedCommandLinesAreUsageErrorsNamingTheWord)
{
    struct Case {
        QStringList arguments;
        // Only the start of the message after "quillsafe-cli: "; more text may follow it.
        const char* err;
    };
    // No step here creates n.SP: the complaint is about the words, so they are judged before a
    // notebook is needed. --jsonx shows that a known option at the start of a word is not enough.
    const Case cases[] = {
        {{"list", "n.SP", "--plain"}, "'list' takes no option --plain"},
        {{"show", "n.SP", "--generation", "x", "--title", "T"}, "'show' takes no option --generation"},
        {{"list", "n.SP", "--jsonx"}, "unknown option --jsonx"},
        {{"list", "n.SP", "-x"}, "unknown option -x"},
        {{"show", "n.SP", "--title"}, "Missing value after '--title'"},
        {{"list", "n.SP", "--json=yes"}, "Unexpected value after '--json'"},
        {{"frobnicate", "n.SP"}, "unknown command 'frobnicate'"},
    };
    for (const Case& c : cases) {
        const CliRun run = Call(c.arguments);
        EXPECT_EQ(run.exitCode, 2) << c.arguments.join(' ').toStdString();
        EXPECT_TRUE(run.err.startsWith(QString("quillsafe-cli: ") + c.err)) << run.err.toStdString();
    }
}

TEST_F(CliParser, ValuesAfterEqualsOrSpaceAndDoubleDashEndsOptions)
{
    ASSERT_EQ(Call({"create", notebook}).exitCode, 0);
    const QString text = File("t.txt", "temperature -5 degrees");
    // Options may stand before the notebook, and = joins a value to its option in the same word.
    ASSERT_EQ(Call({"save", "--title=Cold", notebook, "--text-file=" + text}).exitCode, 0);
    ASSERT_EQ(Call({"save", notebook, "--title", "--dashed", "--text-file", text}).exitCode, 0)
        << "a value may start with a dash";
    // Articles are listed in the order they were saved; sorted by character, --dashed would come
    // before Cold.
    EXPECT_EQ(Call({"list", notebook}).out, "Cold\n--dashed\n");
    // Both articles were saved from the same text file, so the search has to find both.
    EXPECT_EQ(Call({"search", notebook, "--", "-5"}).out, "Cold\n--dashed\n");
    EXPECT_EQ(Call({"search", notebook, "-5"}).exitCode, 2) << "without --, -5 is an option";
}

TEST_F(CliParser, DashAsABodyFileIsStandardInput)
{
    ASSERT_EQ(Call({"create", notebook}).exitCode, 0);
    ASSERT_EQ(Call({"save", notebook, "--title", "Piped", "--text-file", "-"}, "from a pipe\n").exitCode, 0);
    EXPECT_EQ(Call({"show", notebook, "--title", "Piped", "--plain"}).out, "from a pipe\n");
    // RTF goes in and comes out unchanged: without --plain, show adds not even a line break at the
    // end.
    ASSERT_EQ(Call({"save", notebook, "--title", "Rtf", "--body-file", "-"}, "{\\rtf1 piped}").exitCode, 0);
    EXPECT_EQ(Call({"show", notebook, "--title", "Rtf"}).out, "{\\rtf1 piped}");

    ASSERT_EQ(WithPassword({"set-password", notebook}, "pw\n").exitCode, 0);
    // One stream carries both the password and the body. Whatever reads the password must not
    // swallow bytes beyond its line break, or the start of the body would be lost.
    const CliRun both = WithPassword({"save", notebook, "--title", "After", "--text-file", "-"}, "pw\nthe body\n");
    ASSERT_EQ(both.exitCode, 0) << both.err.toStdString();
    EXPECT_EQ(WithPassword({"show", notebook, "--title", "After", "--plain"}, "pw\n").out, "the body\n")
        << "the password line first, the body after it";
}
