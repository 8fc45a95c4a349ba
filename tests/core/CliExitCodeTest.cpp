// SPDX-License-Identifier: GPL-3.0-or-later
#include "CliFixture.h"

using CliExitCode = CliFixture;

// 0 done, found or sound; 1 refused, nothing found or not verified; 2 usage;
// 3 unreadable, undecipherable or unwritable.
TEST_F(CliExitCode, ScriptsCanTellFoundFromNothingAndAcceptedFromRefused)
{
    ASSERT_EQ(Call({"create", notebook}).exitCode, 0);
    const QString open = folders.path("open.SP");
    ASSERT_EQ(Call({"create", open}).exitCode, 0);
    // Saved before the password is set, so this notebook already holds an article when it gets
    // one, unlike the check-first notebook below.
    ASSERT_EQ(Call({"save", notebook, "--title", "Milk", "--text-file", File("m.txt", "cows")}).exitCode, 0);
    ASSERT_EQ(WithPassword({"set-password", notebook}, "pw\n").exitCode, 0);
    // Given its password while empty, a notebook keeps the check at its
    // start, where a write judges the password without loading the rest.
    const QString checkFirst = folders.path("check-first.SP");
    ASSERT_EQ(Call({"create", checkFirst}).exitCode, 0);
    ASSERT_EQ(WithPassword({"set-password", checkFirst}, "pw\n").exitCode, 0);
    ASSERT_EQ(
        WithPassword({"save", checkFirst, "--title", "Milk", "--text-file", File("m.txt", "cows")}, "pw\n").exitCode,
        0);

    struct Case {
        QStringList arguments;
        QByteArray passwords;
        int exitCode;
        const char* out;
        // Null leaves standard error uncompared, for rows where only the exit code and standard
        // output matter.
        const char* err; // all of standard error
    };
    // The rows run in order on the same notebooks. The deletes with a wrong password must leave
    // "Milk" in place, or the rename after them would find nothing, and the search that follows
    // expects the new title "Cream". The verify rows print 2 for the right password, 1 for a wrong
    // one and 0 for a notebook without one, where whatever is given is accepted.
    const Case cases[] = {
        {{"verify", notebook}, "pw\n", 0, "2\n", ""},
        {{"verify", notebook}, "wrong\n", 1, "1\n", "quillsafe-cli: Invalid Password.\n"},
        {{"verify", open}, "anything\n", 0, "0\n", ""},
        {{"search", notebook, "cows"}, "pw\n", 0, "Milk\n", ""},
        {{"search", notebook, "goats"}, "pw\n", 1, "", ""},
        {{"search", notebook, "cows"}, "wrong\n", 1, "", "quillsafe-cli: Invalid Password.\n"},
        {{"delete", notebook, "--title", "Milk"}, "wrong\n", 1, "", "quillsafe-cli: Invalid Password.\n"},
        {{"delete", checkFirst, "--title", "Milk"}, "wrong\n", 1, "", "quillsafe-cli: Invalid Password.\n"},
        {{"rename", checkFirst, "--title", "Milk", "--to", "Cream"}, "pw\n", 0, "", ""},
        {{"search", checkFirst, "cows"}, "pw\n", 0, "Cream\n", ""},
        {{"save", File("garbage.SP", "no notebook"), "--title", "T", "--text-file", File("t.txt", "x")},
         "pw\n",
         3,
         "",
         nullptr},
        {{"list", folders.path("missing.SP")}, "pw\n", 3, "", nullptr},
        {{"list"}, "pw\n", 2, "", nullptr},
        {{"export", notebook, folders.path("m.txt") + "/notes.html"}, "pw\n", 3, "", nullptr}, // beneath a file
        {{"export", notebook, folders.path(""), "--format", "txt"}, "pw\n", 1, "", nullptr},   // a folder not empty
        {{"import", notebook, folders.path("missing.rtf")}, "pw\n", 3, "", nullptr},
    };
    // The checks are EXPECT and not ASSERT, so one failing row does not hide the results of those
    // after it; the joined arguments tell which row it was.
    for (const Case& c : cases) {
        const CliRun run = WithPassword(c.arguments, c.passwords);
        const std::string what = c.arguments.join(' ').toStdString();
        EXPECT_EQ(run.exitCode, c.exitCode) << what << ": " << run.err.toStdString();
        EXPECT_EQ(run.out, c.out) << what;
        if (c.err) {
            EXPECT_EQ(run.err, c.err) << what;
        }
    }
}

TEST_F(CliExitCode, AFailingPasswordCommandIsARefusalNotAUsageError)
{
    ASSERT_EQ(Call({"create", notebook}).exitCode, 0);
    ASSERT_EQ(WithPassword({"set-password", notebook}, "pw\n").exitCode, 0);
    // What the command prints is the password, and the line end that echo adds is not part of it.
    EXPECT_EQ(Call({"--password-command", "echo pw", "list", notebook}).exitCode, 0);
    // The command's own status is not passed on: it ends with 4, and the program still answers 1,
    // the code for a refusal. A script would otherwise confuse it with codes that have a meaning
    // here.
    const CliRun failed = Call({"--password-command", "exit 4", "list", notebook});
    EXPECT_EQ(failed.exitCode, 1);
    EXPECT_TRUE(failed.err.startsWith("quillsafe-cli: the password command failed")) << failed.err.toStdString();
}
