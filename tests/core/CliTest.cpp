#include "support/CliRunner.h"
#include "support/TestFolders.h"

#include <gtest/gtest.h>
#include <QFile>
#include <QRegularExpression>

namespace {

class Cli : public ::testing::Test {
protected:
    static CliRun Call(const QStringList& arguments, const QByteArray& input = {}) { return CallCli(arguments, input); }
    static CliRun WithPassword(const QStringList& arguments, const QByteArray& lines)
    {
        return CallCliWithPassword(arguments, lines);
    }

    QString File(const QString& name, const QByteArray& content)
    {
        const QString path = folders.path(name);
        QFile file(path);
        file.open(QIODevice::WriteOnly);
        file.write(content);
        return path;
    }

    TestFolders folders;
    QString notebook = folders.path("notes.SP");
};

} // namespace

TEST_F(Cli, NotebookLifeEndToEnd)
{
    ASSERT_EQ(Call({"create", notebook}).exitCode, 0);
    EXPECT_EQ(Call({"create", notebook}).exitCode, 1) << "refuses an existing file";
    EXPECT_EQ(Call({"save", notebook, "--title", "Early", "--body-file", File("e.rtf", "{\\rtf1 early}")}).exitCode, 0)
        << "no password check yet: opens without asking";

    const CliRun set = WithPassword({"set-password", notebook}, "s3cret\n");
    ASSERT_EQ(set.exitCode, 0) << set.err.toStdString();
    EXPECT_EQ(set.out, "1\n");
    EXPECT_EQ(WithPassword({"verify", notebook}, "s3cret\n").out, "2\n");
    EXPECT_EQ(WithPassword({"verify", notebook}, "wrong\n").out, "1\n");

    const QString body = File("b.rtf", "{\\rtf1 second body}");
    ASSERT_EQ(WithPassword({"save", notebook, "--title", "Second", "--body-file", body}, "s3cret\n").exitCode, 0);
    EXPECT_EQ(WithPassword({"list", notebook}, "s3cret\n").out, "Early\nSecond\n");
    EXPECT_EQ(WithPassword({"list", notebook, "--json"}, "s3cret\n").out, "[\"Early\",\"Second\"]\n");
    EXPECT_EQ(WithPassword({"show", notebook, "--title", "Early"}, "s3cret\n").out, "{\\rtf1 early}")
        << "articles written before the password was set read under it";

    const CliRun untitled = WithPassword({"save", notebook, "--title", "", "--body-file", body}, "s3cret\n");
    EXPECT_TRUE(QRegularExpression("^\\d{14}\n$").match(untitled.out).hasMatch()) << untitled.out.toStdString();

    EXPECT_EQ(WithPassword({"delete", notebook, "--title", "Early"}, "s3cret\n").exitCode, 0);
    EXPECT_EQ(WithPassword({"delete", notebook, "--title", "Early"}, "s3cret\n").exitCode, 1);

    ASSERT_EQ(WithPassword({"change-password", notebook}, "s3cret\nn3w\n").exitCode, 0);
    EXPECT_EQ(WithPassword({"list", notebook}, "s3cret\n").exitCode, 1);
    EXPECT_EQ(WithPassword({"show", notebook, "--title", "Second"}, "n3w\n").out, "{\\rtf1 second body}");
}

TEST_F(Cli, RefusalsAndErrorsHaveTheirExitStatus)
{
    ASSERT_EQ(Call({"create", notebook}).exitCode, 0);
    ASSERT_EQ(WithPassword({"set-password", notebook}, "pw\n").exitCode, 0);
    const QByteArray before = [&] { QFile f(notebook); f.open(QIODevice::ReadOnly); return f.readAll(); }();

    const CliRun wrong = WithPassword({"save", notebook, "--title", "T", "--body-file", File("b", "x")}, "nope\n");
    EXPECT_EQ(wrong.exitCode, 1);
    EXPECT_EQ(wrong.err.trimmed(), "quillsafe-cli: Invalid Password.");
    EXPECT_EQ(WithPassword({"change-password", notebook}, "nope\nnew\n").exitCode, 1);
    QFile after(notebook);
    after.open(QIODevice::ReadOnly);
    EXPECT_EQ(after.readAll(), before) << "nothing written after a refusal";

    EXPECT_EQ(WithPassword({"show", notebook, "--title", "absent"}, "pw\n").exitCode, 1);
    EXPECT_EQ(Call({"frobnicate", notebook}).exitCode, 2);
    EXPECT_EQ(Call({"list"}).exitCode, 2);
    EXPECT_EQ(WithPassword({"show", notebook}, "pw\n").exitCode, 2) << "--title missing";
    EXPECT_EQ(Call({"list", notebook, "--password", "pw"}).exitCode, 2) << "no password on the command line";

    const CliRun garbage = Call({"list", File("garbage.SP", "this is not a notebook")});
    EXPECT_EQ(garbage.exitCode, 3);
    EXPECT_TRUE(garbage.err.contains("garbage.SP")) << garbage.err.toStdString();
    EXPECT_EQ(garbage.err.count('\n'), 1) << "one line";
    EXPECT_EQ(Call({"list", folders.path("missing.SP")}).exitCode, 3);
}

TEST_F(Cli, PlainTextBodiesAndSearch)
{
    ASSERT_EQ(Call({"create", notebook}).exitCode, 0);
    const QString text = File("t.txt", QString::fromUtf8("Milk and honey\n\tGrüße {braces} \\ 😀\n").toUtf8());
    ASSERT_EQ(Call({"save", notebook, "--title", "Shopping", "--text-file", text}).exitCode, 0);
    ASSERT_EQ(Call({"save", notebook, "--title", "Milk facts", "--body-file", File("b.rtf", "{\\rtf1 cows}")}).exitCode, 0);
    ASSERT_EQ(Call({"save", notebook, "--title", "Markup", "--body-file",
                    File("m.rtf", "{\\rtf1{\\fonttbl{\\f0 Honeyface;}}\\f0 plain words}")}).exitCode, 0);
    ASSERT_EQ(Call({"save", notebook, "--title", "Deleted honey", "--text-file", text}).exitCode, 0);
    ASSERT_EQ(Call({"delete", notebook, "--title", "Deleted honey"}).exitCode, 0);

    const CliRun shown = Call({"show", notebook, "--title", "Shopping"});
    EXPECT_TRUE(shown.out.startsWith("{\\rtf1")) << "stored as RTF";
    EXPECT_EQ(Call({"show", notebook, "--title", "Shopping", "--plain"}).out,
              QString::fromUtf8("Milk and honey\n\tGrüße {braces} \\ 😀\n"));

    EXPECT_EQ(Call({"search", notebook, "Milk"}).out, "Shopping\nMilk facts\n");
    EXPECT_EQ(Call({"search", notebook, "milk"}).out, "") << "case-sensitive";
    EXPECT_EQ(Call({"search", notebook, "honey"}).out, "Shopping\n") << "not the font name, not deleted articles";
    EXPECT_EQ(Call({"search", notebook, "😀"}).out, "Shopping\n");
}
