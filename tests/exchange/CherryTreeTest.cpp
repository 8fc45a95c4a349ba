// SPDX-License-Identifier: GPL-3.0-or-later
#include "ExchangeFixture.h"

#include "exchange/BodyFormats.h"
#include "exchange/CherryTreeXmlReader.h"
#include "exchange/ExchangeError.h"
#include "exchange/NotebookImporter.h"
#include "richtext/RtfReader.h"

#include <QFile>
#include <sqlite3.h>

namespace {

// Reads CherryTree documents of both kinds, XML (.ctd) and SQLite (.ctb), and checks the titles,
// bodies and refusals that come out. The parameterized tests import one fixture of each kind into
// a notebook and read the stored articles back, while the others go straight to a reader with
// documents that are damaged, very deep or looped. SQLite documents are built on the spot from the
// fixture's SQL text followed by a test's own statements, so a test states only how its document
// differs.
const QString kFixtures = QStringLiteral(QUILLSAFE_TEST_DATA "/cherrytree/");

// A .ctb document at `path` made from the SQL text of the fixture, then `changes`.
QString BuildCtb(const QString& path, const QByteArray& changes = {})
{
    // sqlite3_open opens a file that is already there instead of starting afresh, so `path` should
    // be new. The connection is closed before the path is returned, which leaves the importer a
    // finished file.
    QFile sql(kFixtures + "formats.sql");
    EXPECT_TRUE(sql.open(QIODevice::ReadOnly));
    sqlite3* database = nullptr;
    EXPECT_EQ(sqlite3_open(path.toUtf8().constData(), &database), SQLITE_OK);
    char* error = nullptr;
    EXPECT_EQ(sqlite3_exec(database, (sql.readAll() + changes).constData(), nullptr, nullptr, &error), SQLITE_OK)
        << (error ? error : "");
    // The message is allocated by SQLite and has to be freed by it. It stays null when the
    // statements succeed, which sqlite3_free accepts.
    sqlite3_free(error);
    sqlite3_close(database);
    return path;
}

// The PNG picture of one pixel in both fixtures, as a picture of a body.
const Picture kPixelPng = [] {
    Picture picture;
    picture.kind = PictureKind::Png;
    picture.data = QByteArray::fromHex("89504E470D0A1A0A0000000D49484452000000010000000108060000001F15C489000000"
                                       "0D4944415478DA6364F8CF500F00038601805A347D6B0000000049454E44AE426082")
                       .toStdString();
    picture.pixelWidth = 1;
    picture.pixelHeight = 1;
    return picture;
}();

// The parameter is mixed into ExchangeFixture, so the parameterized tests keep its core and
// helpers. Tests written with TEST_F on ExchangeFixture itself run once, not once for each kind.
class CherryTree : public ExchangeFixture, public ::testing::WithParamInterface<const char*> {
protected:
    // The fixture of the parameter's kind; .ctb is built from its SQL text.
    QString Fixture()
    {
        if (QString(GetParam()) == "ctd")
            return kFixtures + "formats.ctd";
        return BuildCtb(Path("formats.ctb"));
    }

    // Goes the whole way: an empty notebook, the import into it, then a read of what was stored.
    // Expectations on the result therefore cover the storing as well as the reader.
    std::vector<StoredArticle> Imported()
    {
        const QString notebook = Notebook("n.SP", {}, "pw");
        NotebookImporter::Import(core, notebook, {Fixture()});
        return Articles(notebook);
    }

    // EXPECT_EQ does not leave the function, so the empty case needs its own return value: front()
    // on an empty vector is undefined.
    static Picture OnlyPicture(const std::string& body)
    {
        std::vector<Picture> pictures;
        for (const TextRun& run : RunsOf(body)) {
            if (run.picture)
                pictures.push_back(*run.picture);
        }
        EXPECT_EQ(pictures.size(), 1u);
        return pictures.empty() ? Picture{} : pictures.front();
    }

    // The format of the run holding `text` in the body.
    static CharacterFormat FormatOf(const std::string& body, const QString& text)
    {
        // The first run that holds the text wins, so a search text must not occur in an earlier
        // run of the body. Text that is split over two runs is not found and counts as a failure.
        for (const TextRun& run : RunsOf(body))
            if (run.text.contains(text))
                return run.format;
        ADD_FAILURE() << "no run holds " << text.toStdString();
        return {};
    }
};

} // namespace

TEST_P(CherryTree, EveryNodeAnArticleTitledByItsPathInTreeOrder)
{
    EXPECT_EQ(TitlesOf(Imported()),
              QStringList({"Projects", "Projects / Child one", "Projects / Child one / Grandchild",
                           "Projects / Child two", "Notes"}));
}

TEST_P(CherryTree, RichTextKeepsItsFormatsAndObjectsTheirPlaces)
{
    const auto articles = Imported();
    // An assertion that ends the test, because the articles are indexed up to 3 below.
    ASSERT_EQ(articles.size(), 5u);
    const std::string& body = articles[0].body;
    // In the plain text each table cell has a line of its own, row by row, and U+FFFC marks the
    // place of the picture.
    EXPECT_EQ(BodyFormats::PlainText(body),
              "Intro bold italic under struck\n"
              "red green bg\n"
              "Heading\n"
              "mono site\n"
              "Before box\n"
              "x = 1\n"
              "y = 2\n"
              "After box\n"
              "Fruit\nCount\n"
              "apple\n3\n"
              "pear\n5\n"
              "end\n"
              "\uFFFC");
    EXPECT_EQ(OnlyPicture(body), kPixelPng) << "the picture, as PNG, at its place";
    EXPECT_TRUE(FormatOf(body, "bold").bold);
    EXPECT_TRUE(FormatOf(body, "italic").italic);
    EXPECT_TRUE(FormatOf(body, "under").underline);
    EXPECT_TRUE(FormatOf(body, "struck").strikeOut);
    EXPECT_EQ(FormatOf(body, "red").textColor, (RgbColor{255, 0, 0}));
    EXPECT_EQ(FormatOf(body, "green bg").backgroundColor, (RgbColor{0, 255, 0}));
    // 24 half-points are 12 points, so the heading has to be larger than that.
    EXPECT_GT(FormatOf(body, "Heading").halfPoints, 24);
    EXPECT_EQ(FormatOf(body, "mono").face, "Courier New");
    EXPECT_EQ(FormatOf(body, "site").link, "https://example.org/");
    EXPECT_EQ(FormatOf(body, "y = 2").face, "Courier New") << "code box in monospace";
    EXPECT_TRUE(FormatOf(body, "y = 2").backgroundColor) << "code box on a shade";
    EXPECT_TRUE(FormatOf(body, "Fruit").bold) << "table header first, in bold";
    QStringList cells;
    // The plain text cannot tell a cell from an ordinary line, so the body is parsed again for the
    // cell places. Rows and columns count from 0: "2,1 5" is the third row, second column. Only
    // the first run of a cell is listed.
    const RichTextDocument document = RtfReader::Read(body);
    for (const Paragraph& paragraph : document.Paragraphs())
        if (paragraph.cell.InTable())
            cells << QStringLiteral("%1,%2 %3")
                         .arg(paragraph.cell.row)
                         .arg(paragraph.cell.column)
                         .arg(paragraph.runs.empty() ? QString() : paragraph.runs.front().text);
    EXPECT_EQ(cells, QStringList({"0,0 Fruit", "0,1 Count", "1,0 apple", "1,1 3", "2,0 pear", "2,1 5"}));
    EXPECT_FALSE(FormatOf(body, "apple").bold);
    EXPECT_FALSE(FormatOf(body, "Intro").bold);

    EXPECT_EQ(BodyFormats::PlainText(articles[1].body), "plain <child> & more");
    EXPECT_EQ(FormatOf(articles[1].body, "plain").face, "") << "a plain-text node";
    EXPECT_EQ(FormatOf(articles[2].body, "print").face, "Courier New") << "a code node";
    EXPECT_EQ(BodyFormats::PlainText(articles[3].body), QString::fromUtf8("Ünïcödé ✓ 日本語"));
}

// The UPDATE swaps the picture's bytes for some that are no PNG and gives it a file name. The
// article is still read, and its body ends with that name in brackets where the picture would have
// been.
TEST_F(ExchangeFixture, CherryTreePictureThatIsNoPngLeavesAMarker)
{
    const QString ctb =
        BuildCtb(Path("formats.ctb"), "UPDATE image SET png = X'FFD8FFE0', filename = 'photo.jpg' WHERE anchor = '';");
    const auto articles = NotebookImporter::ReadPaths({ctb});
    ASSERT_FALSE(articles.empty());
    EXPECT_TRUE(BodyFormats::PlainText(articles[0].body).endsWith(u"end\n[picture: photo.jpg]"));
}

// Fixture builds a .ctb for every parameter other than "ctd", so a further kind listed here needs
// a branch there.
INSTANTIATE_TEST_SUITE_P(Kinds, CherryTree, ::testing::Values("ctd", "ctb"));

TEST_F(ExchangeFixture, CherryTreeXmlAndSqliteDocumentsOfOneTreeGiveTheSameArticles)
{
    const QString ctb = BuildCtb(Path("formats.ctb"));
    const auto fromXml = NotebookImporter::ReadPaths({kFixtures + "formats.ctd"});
    const auto fromSqlite = NotebookImporter::ReadPaths({ctb});
    // Equal title lists have equal lengths, so this assertion also keeps the index into fromSqlite
    // within range.
    ASSERT_EQ(TitlesOf(fromXml), TitlesOf(fromSqlite));
    for (std::size_t i = 0; i < fromXml.size(); ++i)
        EXPECT_EQ(fromXml[i].body, fromSqlite[i].body) << i;
}

TEST_F(ExchangeFixture, ProtectedCherryTreeDocumentsAreRefusedWithAWayOut)
{
    // The files hold nothing but the signature of a 7z archive, so the refusal has to come without
    // any content to unpack.
    for (const QString name : {"secret.ctz", "secret.ctx"}) {
        PutBytes(Path(name), "7z\xBC\xAF\x27\x1C");
        try {
            NotebookImporter::ReadPaths({Path(name)});
            ADD_FAILURE() << "read " << name.toStdString();
        } catch (const ExchangeError& error) {
            EXPECT_TRUE(error.Message().contains("save it unprotected")) << error.what();
        }
    }
}

TEST_F(ExchangeFixture, DamagedCherryTreeDocumentsAreRefused)
{
    // Three sorts of damage: XML that ends inside open elements, well-formed XML with another root
    // element, and a .ctb that is no SQLite database.
    PutBytes(Path("cut.ctd"), "<?xml version=\"1.0\"?><cherrytree><node name=\"a\"><rich_text>");
    PutBytes(Path("other.ctd"), "<?xml version=\"1.0\"?><html/>");
    PutBytes(Path("text.ctb"), "not a database at all, just some text that is long enough to be a header");
    for (const QString name : {"cut.ctd", "other.ctd", "text.ctb"})
        EXPECT_THROW(NotebookImporter::ReadPaths({Path(name)}), ExchangeError) << name.toStdString();
}

// Walking the tree keeps its own stack: a tree far deeper than any call
// stack could follow is read, and its titles stay bounded.
TEST_F(ExchangeFixture, DeepCherryTreeIsReadWithoutRecursion)
{
    constexpr int kDepth = 30000;
    QByteArray xml = "<?xml version=\"1.0\"?><cherrytree>";
    // All start tags come before the first end tag, so each node lies inside the one before it and
    // the last is 30000 levels deep.
    for (int i = 0; i < kDepth; ++i)
        xml += "<node name=\"n\" prog_lang=\"custom-colors\"><rich_text>t</rich_text>";
    for (int i = 0; i < kDepth; ++i)
        xml += "</node>";
    xml += "</cherrytree>";
    PutBytes(Path("deep.ctd"), xml);
    const auto articles = CherryTreeXmlReader::Read(Path("deep.ctd"), {});
    ASSERT_EQ(articles.size(), std::size_t(kDepth));
    EXPECT_EQ(articles[1].title, "n / n");
    // The full path of the last node would be 30000 names of one character and 29999 separators of
    // three, 119997 characters in all. The bound shows that titles are shortened, and the next
    // check that the end of the path is what stays.
    EXPECT_LE(articles.back().title.size(), 1000);
    EXPECT_TRUE(articles.back().title.endsWith("n / n"));
}

// A tree nested past the limit is refused from its shape alone, before any
// body is read: a document of that many empty levels is refused at once.
TEST_F(ExchangeFixture, CherryTreesNestedPastTheLimitAreRefusedNamingTheFile)
{
    // One level more than the 100000 that the message names, so the test sits right at the edge.
    constexpr int kLevels = 100001;
    PutBytes(Path("deep.ctd"),
             "<?xml version=\"1.0\"?><cherrytree>" + QByteArray("<node name=\"n\">").repeated(kLevels)
                 + QByteArray("</node>").repeated(kLevels) + "</cherrytree>");
    // The query counts from 100 to 100100, which gives 100001 nodes. The second INSERT chains
    // them: node 100 gets father 0, the top level, and every other node n gets n - 1, so node
    // 100100 lies 100001 levels deep.
    const QString ctb =
        BuildCtb(Path("deep.ctb"),
                 "WITH RECURSIVE level(n) AS (SELECT 100 UNION ALL SELECT n + 1 FROM level WHERE n < "
                 "100100) INSERT INTO node (node_id, name, txt, syntax) SELECT n, 'n', '', "
                 "'plain-text' FROM level;"
                 "WITH RECURSIVE level(n) AS (SELECT 100 UNION ALL SELECT n + 1 FROM level WHERE n < "
                 "100100) INSERT INTO children SELECT n, CASE n WHEN 100 THEN 0 ELSE n - 1 END, 0, 0 FROM level;");
    for (const QString& path : {Path("deep.ctd"), ctb}) {
        try {
            NotebookImporter::ReadPaths({path});
            ADD_FAILURE() << "read " << path.toStdString();
        } catch (const ExchangeError& error) {
            // The whole message is compared, so the same limit and wording must hold for both
            // kinds, with the path in front.
            EXPECT_EQ(error.Message(), path + " is refused: it nests deeper than 100000 levels; nothing was imported");
        }
    }
}

TEST_F(ExchangeFixture, CherryTreeSqliteLoopsAreReadOnce)
{
    // Node 7 is put under node 9, which closes the loop. The added row names node 5 at the top
    // level, where Notes already stands, and the single title expected shows that a repeated row
    // gives no second article.
    const QString path = BuildCtb(Path("loop.ctb"),
                                  "UPDATE children SET father_id = 9 WHERE node_id = 7;"
                                  "INSERT INTO children VALUES (5, 0, 9, 0);");
    EXPECT_EQ(TitlesOf(NotebookImporter::ReadPaths({path})), QStringList({"Notes"}))
        << "nodes cut off from the top level in a loop cannot be placed in the tree";
}

// A view in place of a table would run the document's own query: one over a
// recursive expression never ends and fills the memory. It is refused at once.
TEST_F(ExchangeFixture, CherryTreeSqliteViewsInPlaceOfTablesAreRefused)
{
    const QString path = BuildCtb(Path("hostile.ctb"),
                                  "DROP TABLE node;"
                                  "CREATE VIEW node AS WITH RECURSIVE r(n) AS (SELECT 1 UNION ALL SELECT n + 1 FROM r)"
                                  " SELECT n AS node_id, 'x' AS name, '' AS syntax, '' AS txt, 0 AS level FROM r;");
    // Caught by hand so that the message can be searched for both the table's name and the file's
    // path.
    try {
        NotebookImporter::ReadPaths({path});
        ADD_FAILURE() << "read the view";
    } catch (const ExchangeError& error) {
        EXPECT_NE(std::string(error.what()).find("\"node\" is a view, not a table"), std::string::npos) << error.what();
        EXPECT_NE(std::string(error.what()).find(path.toStdString()), std::string::npos) << "names the file";
    }
}
