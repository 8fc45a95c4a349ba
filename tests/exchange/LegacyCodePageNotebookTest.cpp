// SPDX-License-Identifier: GPL-3.0-or-later
// Notebooks written on Windows, where titles and the password are in the ANSI
// code page: made and read back by an independent writer of the format
// (legacy_code_page_notebook.py), opened, listed, saved and reopened through the CLI.
#include "core/PreferenceList.h"
#include "crypto/QStringPrinter.h"
#include "support/CliRunner.h"
#include "support/TestFolders.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QStandardPaths>
#include <gtest/gtest.h>

namespace {

// Runs every parameterised test once for each Windows code page listed at the end. The script
// receives titles, texts and password as JSON and writes the notebook in the code page; the CLI
// then works on that file with the password on standard input, and its output is compared with the
// case's own Unicode text. The legacy code page preference is set before the CLI is called,
// because it decides how the notebook is read. The round trip ends with the script reading the
// titles back, so an error made alike in the program's own reading and writing would still show.
const QString kScript = QStringLiteral(QUILLSAFE_TEST_DATA "/../exchange/legacy_code_page_notebook.py");

struct Article {
    QString title;
    QString text;
};

// The same code page goes by two names, one for Python's codecs and one for the program. A case
// needs at least two articles: the first is shown, and the text of the second becomes the body of
// the newly saved one.
struct WindowsCase {
    const char* name;
    const char* pythonCodePage;
    const char* codePage; // as the preference or --code-page names it
    QString password;
    std::vector<Article> articles;
    QString newTitle; // saved here, in the code page
};

// Runs the Python writer or reader with a JSON request on standard input; its output.
QByteArray RunScript(const QString& command, const QString& path, const QJsonObject& request)
{
    QProcess python;
    python.start(QStandardPaths::findExecutable("python3"), {kScript, command, path});
    python.write(QJsonDocument(request).toJson());
    // Closing the channel marks the end of the request; a script that reads its input to the end
    // would otherwise keep waiting.
    python.closeWriteChannel();
    python.waitForFinished(60000);
    // An EXPECT and not an ASSERT, because a fatal assertion cannot be used in a function that
    // returns a value.
    EXPECT_EQ(python.exitCode(), 0) << python.readAllStandardError().toStdString();
    return python.readAllStandardOutput();
}

class LegacyCodePageNotebookTest : public testing::TestWithParam<WindowsCase> {
protected:
    // The password is a parameter of its own, so the same articles can also be written under one
    // that is plain ASCII.
    QString Write(const QString& name, const QString& password)
    {
        QJsonArray articles;
        for (const Article& article : GetParam().articles)
            articles.append(QJsonObject{{"title", article.title}, {"text", article.text}});
        const QString path = folders.path(name);
        RunScript("write", path,
                  {{"codePage", GetParam().pythonCodePage}, {"password", password}, {"articles", articles}});
        return path;
    }
    // The titles as the program that wrote the notebook reads them.
    QStringList TitlesReadOnWindows(const QString& path)
    {
        // Uses the password of the case, so this fits only notebooks written under that one.
        const QJsonObject read =
            QJsonDocument::fromJson(
                RunScript("read", path, {{"codePage", GetParam().pythonCodePage}, {"password", GetParam().password}}))
                .object();
        QStringList titles;
        for (const QJsonValue& title : read["titles"].toArray())
            titles << title.toString();
        return titles;
    }
    QStringList Titles() const
    {
        QStringList titles;
        for (const Article& article : GetParam().articles)
            titles << article.title;
        return titles;
    }
    // The CLI is given UTF-8 whatever the code page is, while the notebook was made with the
    // password in the code page, so the program has to convert it.
    static QByteArray Line(const QString& password) { return password.toUtf8() + "\n"; }

    TestFolders folders;
};

TEST_P(LegacyCodePageNotebookTest, OpensListsSavesAndStaysReadableByItsProgram)
{
    const WindowsCase& c = GetParam();
    ASSERT_TRUE(Preferences::Set(PreferenceList::kLegacyCodePage, c.codePage));
    const QString notebook = Write("windows.SP", c.password);

    const CliRun listed = CallCliWithPassword({"list", notebook}, Line(c.password));
    ASSERT_EQ(listed.exitCode, 0) << listed.err.toStdString();
    EXPECT_EQ(listed.out.split('\n', Qt::SkipEmptyParts), Titles());

    const CliRun shown =
        CallCliWithPassword({"show", notebook, "--title", c.articles[0].title, "--plain"}, Line(c.password));
    ASSERT_EQ(shown.exitCode, 0) << shown.err.toStdString();
    EXPECT_EQ(shown.out.trimmed(), c.articles[0].text);

    // The new article takes the second text, which holds braces and a backslash, characters with a
    // meaning of their own in RTF.
    const QString text = folders.file("new.txt", c.articles[1].text.toUtf8());
    const CliRun saved =
        CallCliWithPassword({"save", notebook, "--title", c.newTitle, "--text-file", text}, Line(c.password));
    ASSERT_EQ(saved.exitCode, 0) << saved.err.toStdString();

    const CliRun reopened = CallCliWithPassword({"list", notebook}, Line(c.password));
    ASSERT_EQ(reopened.exitCode, 0) << reopened.err.toStdString();
    // Titles() returns a fresh list, so appending the new title leaves the case unchanged. The
    // saved article must come last, both here and for the script.
    EXPECT_EQ(reopened.out.split('\n', Qt::SkipEmptyParts), Titles() << c.newTitle);
    EXPECT_EQ(TitlesReadOnWindows(notebook), Titles() << c.newTitle);
}

TEST_P(LegacyCodePageNotebookTest, ForcedCodePageOpensWhatTheDefaultOneDoesNot)
{
    const WindowsCase& c = GetParam();
    const QString notebook = Write("windows.SP", c.password);
    ASSERT_TRUE(Preferences::Set(PreferenceList::kLegacyCodePage, "UTF-8")); // no fallback at all

    // The password of each case has characters outside ASCII, whose bytes in the code page differ
    // from those in UTF-8, so the notebook does not open. Exit code 1 is a failed command; a wrong
    // option gives 2.
    EXPECT_EQ(CallCliWithPassword({"list", notebook}, Line(c.password)).exitCode, 1);
    // The option stands before the command and takes precedence over the preference for this run.
    const CliRun forced = CallCliWithPassword({"--code-page", c.codePage, "list", notebook}, Line(c.password));
    ASSERT_EQ(forced.exitCode, 0) << forced.err.toStdString();
    EXPECT_EQ(forced.out.split('\n', Qt::SkipEmptyParts), Titles());
}

TEST_P(LegacyCodePageNotebookTest, AsciiPasswordOpensInTheCodePageOfTheTitles)
{
    const WindowsCase& c = GetParam();
    ASSERT_TRUE(Preferences::Set(PreferenceList::kLegacyCodePage, c.codePage));
    // "secret" has the same bytes in UTF-8 and in both code pages, so a password that opens the
    // notebook says nothing about its encoding. The titles still have to be read in the code page.
    const QString notebook = Write("ascii.SP", "secret");
    const CliRun listed = CallCliWithPassword({"list", notebook}, "secret\n");
    ASSERT_EQ(listed.exitCode, 0) << listed.err.toStdString();
    EXPECT_EQ(listed.out.split('\n', Qt::SkipEmptyParts), Titles());
}

TEST_P(LegacyCodePageNotebookTest, CharacterTheCodePageCannotHoldIsRefusedAndNothingWritten)
{
    const WindowsCase& c = GetParam();
    ASSERT_TRUE(Preferences::Set(PreferenceList::kLegacyCodePage, c.codePage));
    const QString notebook = Write("windows.SP", c.password);
    QFile file(notebook);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // Kept to compare after the refused save. The file is closed in between and opened afresh, so
    // the second reading shows what is on the disk.
    const QByteArray before = file.readAll();
    file.close();

    const QString text = folders.file("new.txt", "text");
    // U+2713 exists in neither Windows-1252 nor CP932. The save must fail and name both the
    // character and the code page, not put a substitute in the title.
    const CliRun saved = CallCliWithPassword(
        {"save", notebook, "--title", QStringLiteral("Done \u2713"), "--text-file", text}, Line(c.password));
    EXPECT_EQ(saved.exitCode, 1);
    EXPECT_TRUE(saved.err.contains(QStringLiteral("\u2713"))) << saved.err.toStdString();
    EXPECT_TRUE(saved.err.contains(c.codePage)) << saved.err.toStdString();
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), before);
}

TEST(WindowsCodePageOptionTest, UnknownCodePageIsAUsageErrorNamingIt)
{
    TestFolders folders;
    // No notebook is made at this path: the option itself is refused, with the exit code for wrong
    // usage.
    const CliRun run = CallCli({"--code-page", "CP99999", "list", folders.path("any.SP")});
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_TRUE(run.err.contains("\"CP99999\" is not a code page")) << run.err.toStdString();
}

// The Windows-1252 case includes the euro sign and the en dash, which lie in the range 80 to 9F
// where that code page differs from Latin-1. The CP932 case adds a half-width katakana, a single
// byte among double-byte characters. GoogleTest allows only letters, digits and underscores in
// these names, hence "Windows1252" without its hyphen.
INSTANTIATE_TEST_SUITE_P(
    CodePages, LegacyCodePageNotebookTest,
    testing::Values(
        WindowsCase{"Windows1252",
                    "cp1252",
                    "Windows-1252",
                    QStringLiteral("p\u00E4ssw\u00F6rd \u20AC"),
                    {{QStringLiteral("Caf\u00E9 cr\u00E8me"), QStringLiteral("D\u00E9j\u00E0 vu, na\u00EFve \u00C6")},
                     {QStringLiteral("\u00C4rger \u2013 \u00DF"), QStringLiteral("Stra\u00DFe \u00BD {b} \\x")}},
                    QStringLiteral("Neu \u00E9t\u00E9")},
        WindowsCase{
            "Cp932",
            "cp932",
            "CP932",
            QStringLiteral("\u30D1\u30B9\u30EF\u30FC\u30C9"),
            // U+8868 and U+80FD end in the byte of a backslash, U+672C in that of a brace
            {{QStringLiteral("\u65E5\u672C\u8A9E\u306E\u30CE\u30FC\u30C8"), QStringLiteral("\u8868\u3068\u80FD\u529B")},
             {QStringLiteral("\u8868 \uFF71"), QStringLiteral("\u65E5\u672C \\ {x}")}},
            QStringLiteral("\u65B0\u3057\u3044\u8868")}),
    [](const testing::TestParamInfo<WindowsCase>& tested) { return std::string(tested.param.name); });

} // namespace
