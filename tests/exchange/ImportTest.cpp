// SPDX-License-Identifier: GPL-3.0-or-later
#include "ExchangeFixture.h"

#include "core/NotebookSizeLimit.h"
#include "exchange/BodyFormats.h"
#include "exchange/ExchangeError.h"
#include "exchange/NotebookImporter.h"

#include <algorithm>

#include <QBuffer>
#include <QDir>
#include <QImage>

namespace {

// Writes source files into the fixture's home, imports them through NotebookImporter and reads the
// notebook back to check titles, text, formatting and pictures. Import adds to an existing
// notebook through the core, while ReadPaths only turns paths into articles, which suits tests
// that need no notebook. The refusal tests share one pattern: take the notebook's bytes, expect an
// ExchangeError, then compare the bytes again, because a failed import must leave the notebook as
// it was.
class Import : public ExchangeFixture {
protected:
    // Makes the parent folders first, so a test can name a nested file such as Trip/Days/1
    // Monday.md directly.
    void File(const QString& relativePath, const QByteArray& bytes)
    {
        QDir().mkpath(QFileInfo(Path(relativePath)).path());
        PutBytes(Path(relativePath), bytes);
    }

    // The flag is a pointer to a member, so one helper serves bold, italic, underline and
    // strike-out. A body without runs gives false.
    static bool AnyRunIs(const std::string& body, bool CharacterFormat::*flag)
    {
        const auto runs = RunsOf(body);
        return std::any_of(runs.begin(), runs.end(), [&](const TextRun& run) { return run.format.*flag; });
    }
};

} // namespace

TEST_F(Import, EachKindOfFileBecomesOneArticleTitledByItsName)
{
    // The literal is split because a hex escape takes every hex digit that follows: \x9F followed
    // by "e" would be read as one number. The first three bytes are the UTF-8 byte order mark,
    // which must not show up in the article's text.
    File("utf8.txt",
         "\xEF\xBB\xBFGr\xC3\xBC\xC3\x9F"
         "e\nzweite Zeile");
    // A lone E9 followed by a blank is not valid UTF-8, so the file is read as Windows-1252, where
    // E9 is é and 80 is the euro sign. In Latin-1, 80 would be a control character.
    File("latin.txt", "caf\xE9 \x80 5");
    File("notes.md", "# Head\n\nSome **bold** and *italic* text.\n");
    File("page.html", "<html><body><p>An <u>underlined</u> word</p></body></html>");
    File("old.htm", "<p>Old <s>page</s></p>");
    File("letter.rtf", "{\\rtf1\\ansi {\\b Dear} reader\\par}");
    // Only the last extension is dropped, so the dot inside "v1.2" stays in the title.
    File("v1.2 draft.txt", "dots");

    const QString notebook = Notebook("n.SP", {});
    NotebookImporter::Import(core, notebook,
                             {Path("utf8.txt"), Path("latin.txt"), Path("notes.md"), Path("page.html"), Path("old.htm"),
                              Path("letter.rtf"), Path("v1.2 draft.txt")});
    const auto articles = Articles(notebook);
    // Files named one by one keep the order given and are not sorted. The list is asserted because
    // the checks below index into it.
    ASSERT_EQ(TitlesOf(articles), QStringList({"utf8", "latin", "notes", "page", "old", "letter", "v1.2 draft"}));
    EXPECT_EQ(BodyFormats::PlainText(articles[0].body), QString::fromUtf8("Grüße\nzweite Zeile"));
    EXPECT_EQ(BodyFormats::PlainText(articles[1].body), QString::fromUtf8("café € 5")) << "Windows-1252";
    EXPECT_EQ(BodyFormats::PlainText(articles[2].body), "Head\nSome bold and italic text.");
    EXPECT_TRUE(AnyRunIs(articles[2].body, &CharacterFormat::bold));
    EXPECT_TRUE(AnyRunIs(articles[2].body, &CharacterFormat::italic));
    EXPECT_EQ(BodyFormats::PlainText(articles[3].body), "An underlined word");
    EXPECT_TRUE(AnyRunIs(articles[3].body, &CharacterFormat::underline));
    EXPECT_TRUE(AnyRunIs(articles[4].body, &CharacterFormat::strikeOut));
    EXPECT_EQ(articles[5].body, "{\\rtf1\\ansi {\\b Dear} reader\\par}") << "RTF kept byte for byte";
}

// A picture comes from a data: address or a file beside the page; one that
// cannot be read, is no image or lies on the web becomes a marker naming it.
TEST_F(Import, PicturesOfPagesAreReadBesideThemOrMarked)
{
    QImage image(3, 2, QImage::Format_RGB32);
    image.fill(Qt::red);
    QByteArray png;
    QBuffer buffer(&png);
    image.save(&buffer, "PNG");
    // The pages refer to pics/dot.png, which is found from the page's own folder and not from the
    // current one.
    File("pages/pics/dot.png", png);
    File("pages/broken.png", "no image");
    const QByteArray data = "data:image/png;base64," + png.toBase64();
    File("pages/notes.md",
         "![a](pics/dot.png) ![b](" + data + ") ![c](gone.png) ![d](broken.png) ![e](https://x.example/e.png)\n");
    File("pages/page.html", "<p><img src=\"pics/dot.png\"><img src=\"gone.png\"></p>");

    const QString notebook = Notebook("n.SP", {});
    NotebookImporter::Import(core, notebook, {Path("pages/notes.md"), Path("pages/page.html")});
    const auto articles = Articles(notebook);
    ASSERT_EQ(articles.size(), 2u);
    // Counts the runs that hold a picture; markers are ordinary text and do not count.
    const auto pictures = [](const std::string& body) {
        const auto runs = RunsOf(body);
        return std::count_if(runs.begin(), runs.end(), [](const TextRun& run) { return run.picture.has_value(); });
    };
    EXPECT_EQ(pictures(articles[0].body), 2);
    // Plain text shows each picture as U+FFFC. The first two addresses were read; the other three
    // are an absent file, a file that is no image and a web address, and each marker repeats the
    // address as written.
    EXPECT_EQ(BodyFormats::PlainText(articles[0].body),
              "\uFFFC \uFFFC [missing picture: gone.png] [missing picture: broken.png] "
              "[missing picture: https://x.example/e.png]");
    EXPECT_EQ(pictures(articles[1].body), 1);
    EXPECT_EQ(BodyFormats::PlainText(articles[1].body), "\uFFFC[missing picture: gone.png]");
}

TEST_F(Import, FoldersInNameOrderTitledByTheirPath)
{
    File("Trip/b.txt", "b");
    File("Trip/a.txt", "a");
    File("Trip/Days/2 Tuesday.md", "tue");
    File("Trip/Days/1 Monday.md", "mon");
    File("Trip/Days/Deeper/note.rtf", "{\\rtf1 deep}");
    // Inside a folder a file of another kind is passed over, whereas naming one directly makes the
    // import fail, as OneUnreadableFileImportsNothing shows.
    File("Trip/ignored.jpg", "not text");
    File("Trip/c.txt", "c");

    const QString notebook = Notebook("n.SP", {});
    NotebookImporter::Import(core, notebook, {Path("Trip")});
    // A title joins the names from the given folder downwards. Days comes after c.txt although "D"
    // precedes "c" by character code, so the order is not a plain comparison of codes.
    EXPECT_EQ(TitlesOf(Articles(notebook)),
              QStringList({"Trip / a", "Trip / b", "Trip / c", "Trip / Days / 1 Monday", "Trip / Days / 2 Tuesday",
                           "Trip / Days / Deeper / note"}));
}

TEST_F(Import, AFolderIsTitledByItsOwnNameWhateverThePathGiven)
{
    File("Trips/Rome/Day 1.txt", "forum");
    // Linked points at the folder to import, Via at a folder above it, so a link is met both as
    // the last part of a path and in the middle.
    ASSERT_TRUE(QFile::link(Path("Trips"), Path("Linked")));
    ASSERT_TRUE(QFile::link(folders.path({}), Path("Via")));
    // The current folder belongs to the whole process, so it is put back at the end for the tests
    // that follow.
    const QString before = QDir::currentPath();
    ASSERT_TRUE(QDir::setCurrent(Path("Trips/Rome")));
    const struct {
        QString path;
        QString title;
    } cases[] = {
        {Path("Trips"), "Trips / Rome / Day 1"},
        {Path("Trips/"), "Trips / Rome / Day 1"},
        {Path("Trips//"), "Trips / Rome / Day 1"},
        {Path("Trips/."), "Trips / Rome / Day 1"},
        {Path("Trips/Rome/.."), "Trips / Rome / Day 1"},
        {Path("Via/Trips/"), "Trips / Rome / Day 1"},
        {Path("Linked/"), "Linked / Rome / Day 1"},
        {"../", "Trips / Rome / Day 1"},
        {"../../Trips/./", "Trips / Rome / Day 1"},
        {".", "Rome / Day 1"},
        {"./", "Rome / Day 1"},
    };
    // Dots and trailing slashes are worked out before the name is taken: from Trips/Rome, "../" is
    // Trips and "." is Rome. A link given as the folder keeps its own name, so "Linked/" gives
    // "Linked / Rome / Day 1" and not "Trips".
    for (const auto& [path, title] : cases) {
        std::vector<StoredArticle> articles;
        EXPECT_NO_THROW(articles = NotebookImporter::ReadPaths({path})) << path.toStdString();
        EXPECT_EQ(TitlesOf(articles), QStringList{title}) << path.toStdString();
    }
    QDir::setCurrent(before);
}

TEST_F(Import, AnExistingTitleGetsANumberInsteadOfBeingReplaced)
{
    const QString notebook = Notebook("n.SP", {{"same", BodyFormats::RtfOfPlainText("first")}}, "pw");
    File("same.txt", "second");
    // The first import finds "same" taken and uses "same (2)"; the second finds both taken and
    // uses "same (3)". The article already there keeps its text.
    NotebookImporter::Import(core, notebook, {Path("same.txt")});
    NotebookImporter::Import(core, notebook, {Path("same.txt")});
    const auto articles = Articles(notebook);
    EXPECT_EQ(TitlesOf(articles), QStringList({"same", "same (2)", "same (3)"}));
    EXPECT_EQ(BodyFormats::PlainText(articles[0].body), "first");
    EXPECT_EQ(BodyFormats::PlainText(articles[1].body), "second");
}

TEST_F(Import, OneUnreadableFileImportsNothing)
{
    const QString notebook = Notebook("n.SP", {{"kept", BodyFormats::RtfOfPlainText("kept")}});
    const QByteArray before = Bytes(notebook);
    File("good.txt", "good");
    File("picture.png", "png");
    // The good file comes first in both lists, so an importer that stored files one at a time
    // would already have changed the notebook when the second one failed. The second is once a
    // file of the wrong kind and once a file that is not there.
    for (const QStringList& paths :
         {QStringList{Path("good.txt"), Path("picture.png")}, QStringList{Path("good.txt"), Path("missing.txt")}}) {
        EXPECT_THROW(NotebookImporter::Import(core, notebook, paths), ExchangeError) << paths.join(' ').toStdString();
        EXPECT_EQ(Bytes(notebook), before);
    }
}

TEST_F(Import, AnImportThatWouldPassTheNotebookSizeLimitIsRefusedBeforeWriting)
{
    const QString notebook = Notebook("n.SP", {{"kept", BodyFormats::RtfOfPlainText("kept")}});
    const QByteArray before = Bytes(notebook);
    File("big.txt", QByteArray(600000, 'w')); // about 2.4 MB once stored
    // The preference counts in MiB, as the "1.0 MiB" in the message shows. It is lowered only
    // after the notebook has been made.
    ASSERT_TRUE(Preferences::Set(kNotebookSizeLimitPreference, 1));
    // Caught by hand and not with EXPECT_THROW, because the message must name the notebook and the
    // limit.
    try {
        NotebookImporter::Import(core, notebook, {Path("big.txt")});
        ADD_FAILURE() << "imported past the size limit";
    } catch (const ExchangeError& error) {
        const QString message = error.Message();
        EXPECT_TRUE(message.contains(notebook) && message.contains("larger than the size limit of 1.0 MiB"))
            << message.toStdString();
    }
    EXPECT_EQ(Bytes(notebook), before) << "nothing was written";
    ASSERT_TRUE(Preferences::Set(kNotebookSizeLimitPreference, 8));
    EXPECT_NO_THROW(NotebookImporter::Import(core, notebook, {Path("big.txt")})) << "it fits a larger limit";
}

// Qt's page importers slow down more than linearly with the nesting: a page
// nested past the limit is refused at once, naming the file, and nothing is
// written. Many paragraphs or items side by side are no nesting.
TEST_F(Import, PagesNestedPastTheLimitAreRefusedNamingTheFile)
{
    const QString notebook = Notebook("n.SP", {{"kept", BodyFormats::RtfOfPlainText("kept")}});
    const QByteArray before = Bytes(notebook);
    constexpr int kLevels = 10000;
    // Each entry goes past the limit by another construct. lists.html never closes its tags,
    // quotes.md has no blanks between its marks, and "1. > " opens two levels at once, a list item
    // and a quote, so half the repeats give the same 10000 levels.
    const struct {
        const char* name;
        QByteArray bytes;
    } deep[] = {
        {"divisions.html",
         "<html><body>" + QByteArray("<div>").repeated(kLevels) + "x" + QByteArray("</div>").repeated(kLevels)
             + "</body></html>"},
        {"lists.html", QByteArray("<ul><li>").repeated(kLevels) + "x"},
        {"quotes.md", QByteArray(kLevels, '>') + " x\n"},
        {"lists.md", QByteArray("- ").repeated(kLevels) + "x\n"},
        {"numbered.md", QByteArray("1. > ").repeated(kLevels / 2) + "x\n"},
    };
    for (const auto& page : deep) {
        SCOPED_TRACE(page.name);
        File(page.name, page.bytes);
        try {
            NotebookImporter::Import(core, notebook, {Path(page.name)});
            ADD_FAILURE() << "imported";
        } catch (const ExchangeError& error) {
            EXPECT_EQ(error.Message(),
                      Path(page.name) + " is refused: it nests deeper than 1000 levels; nothing was imported");
        }
        EXPECT_EQ(Bytes(notebook), before);
    }
    constexpr int kSideBySide = 2000; // past the limit, had they counted as levels
    // The paragraphs, items, rows and cells are left unclosed, as HTML allows, since the next one
    // ends the one before. Counting start tags without these implied ends would reach 2000 levels
    // and refuse a flat page.
    File("paragraphs.html",
         QByteArray("<p>words<br>").repeated(kSideBySide) + "<ul>" + QByteArray("<li>item").repeated(kSideBySide)
             + "</ul><table>" + QByteArray("<tr><td>a<td>b").repeated(kSideBySide) + "</table>");
    File("quoted-lines.md", QByteArray("> quoted\n").repeated(kLevels));
    // Exactly 1000 levels are still accepted; only deeper nesting is refused.
    File("at-the-limit.md", QByteArray("> ").repeated(1000) + "x\n");
    EXPECT_EQ(TitlesOf(NotebookImporter::ReadPaths(
                  {Path("paragraphs.html"), Path("quoted-lines.md"), Path("at-the-limit.md")})),
              QStringList({"paragraphs", "quoted-lines", "at-the-limit"}));
}
