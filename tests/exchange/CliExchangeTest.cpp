// SPDX-License-Identifier: GPL-3.0-or-later
#include "ExchangeFixture.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <sys/resource.h>

namespace {

// Runs the quillsafe-cli program itself on notebooks made by the fixture and checks its exit code,
// its two output streams and what is left on disk. Call starts the program, feeds it the password
// line and any content after it, and returns the results as a CliRun. Two tests go through tables
// of refused calls and then list the notebook to show that nothing was added. The last test starts
// its own processes, because they need a limit set before the program runs.
struct CliRun {
    int exitCode;
    QString out;
    QString err;
};

class CliExchange : public ExchangeFixture {
protected:
    // The first line of `input` answers --password-stdin, and the rest is what an import of "-"
    // reads. Closing the write channel gives the program its end of file; without it, reading
    // standard input to the end would go on waiting. The default fits the notebooks here, which
    // are all made with the password pw.
    static CliRun Call(const QStringList& arguments, const QByteArray& input = "pw\n")
    {
        QProcess process;
        process.start(QUILLSAFE_BIN_DIR "/quillsafe-cli", QStringList{"--password-stdin"} + arguments);
        process.write(input);
        process.closeWriteChannel();
        process.waitForFinished(60000);
        return {process.exitCode(), QString::fromUtf8(process.readAllStandardOutput()),
                QString::fromUtf8(process.readAllStandardError())};
    }
};

} // namespace

TEST_F(CliExchange, ExportWarnsOfPlaintextAndImportAppendsUnderNewTitles)
{
    const QString notebook = Notebook("n.SP", FormattedArticles(), "pw");
    const CliRun exported = Call({"export", notebook, Path("out"), "--format", "txt"});
    ASSERT_EQ(exported.exitCode, 0) << exported.err.toStdString();
    EXPECT_TRUE(exported.err.contains("not enciphered"));
    EXPECT_EQ(exported.out.count('\n'), 4) << "three articles and the index";
    // The export is plain text, so the folder is open to its owner alone, as is the single PDF
    // below with 0600.
    EXPECT_EQ(ModeOf(Path("out")), 0700u);

    const CliRun book = Call({"export", notebook, Path("book.pdf"), "--json"});
    ASSERT_EQ(book.exitCode, 0) << book.err.toStdString();
    EXPECT_EQ(book.out, "{\"files\":[\"" + Path("book.pdf") + "\"],\"version\":1}\n");
    EXPECT_EQ(ModeOf(Path("book.pdf")), 0600u);
    EXPECT_EQ(Call({"export", notebook, Path("book.pdf")}).exitCode, 1) << "an existing file is not replaced";

    const CliRun imported = Call({"import", notebook, Path("out")});
    ASSERT_EQ(imported.exitCode, 0) << imported.err.toStdString();
    // The titles are taken already, so each new one gets " (2)". The slash in the first comes back
    // although no file name can hold one. Three titles for four exported files show that the index
    // is not imported as an article.
    EXPECT_EQ(imported.out, "Formats: all/kinds? (2)\nÜrlaub 2024 (2)\n..hidden <and> \"quoted\" (2)\n");
    // Three articles from the start and three imported, one line each.
    EXPECT_EQ(Call({"list", notebook}).out.count('\n'), 6);
}

TEST_F(CliExchange, StandardInputImportsOneArticleAndStandardOutputTakesOneFile)
{
    const QString notebook = Notebook("n.SP", {{"First", "{\\rtf1 first}"}}, "pw");
    PutBytes(Path("a.txt"), "from a file");
    // The Markdown starts right after the password line. --title and --format apply to the "-"
    // entry only: a.txt is titled by its file name.
    const CliRun imported =
        Call({"import", notebook, Path("a.txt"), "-", "--title", "Piped", "--format", "md"}, "pw\n# Heading\n\nbody\n");
    ASSERT_EQ(imported.exitCode, 0) << imported.err.toStdString();
    EXPECT_EQ(imported.out, "a\nPiped\n") << "in the order given";
    EXPECT_EQ(Call({"show", notebook, "--title", "Piped", "--plain"}).out, "Heading\nbody");
    const CliRun untitled = Call({"import", notebook, "-"}, "pw\nplain words\n");
    ASSERT_EQ(untitled.exitCode, 0) << untitled.err.toStdString();
    EXPECT_TRUE(QRegularExpression("^\\d{14}\n$").match(untitled.out).hasMatch()) << "titled by the time";

    const CliRun page = Call({"export", notebook, "-", "--format", "html"});
    ASSERT_EQ(page.exitCode, 0) << page.err.toStdString();
    EXPECT_TRUE(page.out.startsWith("<!DOCTYPE html>")) << page.out.left(200).toStdString();
    for (const char* title : {"First", "Piped", "Heading"})
        EXPECT_TRUE(page.out.contains(title)) << title;
    EXPECT_TRUE(page.err.contains("not enciphered"));
    EXPECT_FALSE(QFileInfo::exists("-")) << "no file named -";
    EXPECT_TRUE(Call({"export", notebook, "-", "--format", "pdf"}).out.startsWith("%PDF-"));

    struct Case {
        QStringList arguments;
        int exitCode;
        QString message;
    };
    const Case cases[] = {
        {{"export", notebook, "-"}, 1, "--format html or --format pdf"},
        {{"export", notebook, "-", "--format", "txt"}, 1, "--format html or --format pdf"},
        {{"export", notebook, "-", "--format", "html", "--json"}, 2, "no room for --json"},
        {{"import", notebook, "-", "-"}, 2, "once"},
        {{"import", notebook, Path("a.txt"), "--title", "T"}, 2, "only for what it reads from standard input"},
        {{"import", notebook, "-", "--format", "ctd"}, 1, "cannot import \"ctd\" from standard input"},
    };
    for (const Case& c : cases) {
        const CliRun run = Call(c.arguments);
        EXPECT_EQ(run.exitCode, c.exitCode) << c.arguments.join(' ').toStdString();
        EXPECT_TRUE(run.err.contains(c.message)) << run.err.toStdString();
    }
    // The four lines are First, a, Piped and the article titled by the time.
    EXPECT_EQ(Call({"list", notebook}).out.count('\n'), 4) << "nothing more was added";
}

TEST_F(CliExchange, RefusalsAndMisuse)
{
    const QString notebook = Notebook("n.SP", FormattedArticles(), "pw");
    PutBytes(Path("locked.ctz"), "7z");
    struct Case {
        QStringList arguments;
        int exitCode;
        QString message;
    };
    // In this table 2 goes with a wrong number of arguments, 1 with a format or document that is
    // refused, and 3 with a file that does not exist.
    const Case cases[] = {
        {{"export", notebook, Path("out"), "--format", "doc"}, 1, "unknown export format"},
        {{"export", notebook, Path("out.txt")}, 1, "--format"},
        {{"export", notebook}, 2, "takes 2 argument"},
        {{"import", notebook}, 2, "takes 2 or more"},
        {{"import", notebook, Path("locked.ctz")}, 1, "save it unprotected"},
        {{"import", notebook, Path("missing.txt")}, 3, "does not exist"},
    };
    for (const Case& c : cases) {
        const CliRun run = Call(c.arguments);
        EXPECT_EQ(run.exitCode, c.exitCode) << c.arguments.join(' ').toStdString();
        EXPECT_TRUE(run.err.contains(c.message)) << run.err.toStdString();
    }
    EXPECT_EQ(Call({"import", notebook, Path("locked.ctz")}, "wrong\n").exitCode, 1);
    EXPECT_EQ(Call({"list", notebook}).out.count('\n'), 3) << "nothing was added";
}

// A disk that fills up part-way (here a limit on file size): the files written
// so far hold the notebook's words in the clear, so they go again, and so do
// the folders made for them (a picture folder is named after its article).
TEST_F(CliExchange, AnExportThatFailsPartWayRemovesWhatItWrote)
{
    const std::string pixel =
        "89504e470d0a1a0a0000000d4948445200000001000000010802000000907753de0000000c49444154789c63f8"
        "cfc0000003010100c9fe92ef0000000049454e44ae426082";
    // The order matters: the small article with its picture fits under the limit of 100000 bytes,
    // while the 200000 letters of the large one run past it. The export therefore fails when there
    // is already something to remove.
    const QString notebook = Notebook("n.SP",
                                      {{"small", "{\\rtf1 small {\\pict\\pngblip\\picw1\\pich1 " + pixel + "}}"},
                                       {"large", "{\\rtf1 " + std::string(200000, 'w') + "}"}},
                                      "pw");
    // picturesBeside is the picture folder that has to be gone as well. It is null for RTF, which
    // holds pictures inside the document.
    const struct {
        const char* target;
        const char* format;
        const char* picturesBeside;
    } cases[] = {
        {"out", "rtf", nullptr},
        {"pages", "md", "pages/001 small.files"},
        {"book.html", "html", "book.files"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.target);
        QProcess process;
        // The modifier runs in the child process before the program is started, so the limit binds
        // the program and not the test. A write past the limit raises SIGXFSZ, which by default
        // ends a process: exit code 3 also shows that the program outlives it and gets to its
        // cleanup.
        process.setChildProcessModifier([] {
            const rlimit limit{100000, 100000};
            ::setrlimit(RLIMIT_FSIZE, &limit);
        });
        process.start(QUILLSAFE_BIN_DIR "/quillsafe-cli",
                      {"--password-stdin", "export", notebook, Path(c.target), "--format", c.format});
        process.write("pw\n");
        process.closeWriteChannel();
        ASSERT_TRUE(process.waitForFinished(60000));
        const QString err = QString::fromUtf8(process.readAllStandardError());
        EXPECT_EQ(process.exitCode(), 3) << "a file that cannot be written: " << err.toStdString();
        EXPECT_TRUE(err.contains("The files written so far were removed.")) << err.toStdString();
        EXPECT_FALSE(QFileInfo::exists(Path(c.target))) << "nor is the folder made for them left";
        if (c.picturesBeside) {
            EXPECT_FALSE(QFileInfo::exists(Path(c.picturesBeside))) << "nor the pictures' folder";
        }
    }
}
