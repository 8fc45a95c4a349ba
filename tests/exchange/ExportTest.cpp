// SPDX-License-Identifier: GPL-3.0-or-later
#include "ExchangeFixture.h"

#include "exchange/BodyFormats.h"
#include "exchange/ExchangeError.h"
#include "exchange/ExportFileNames.h"
#include "exchange/NotebookExporter.h"
#include "exchange/PlaintextFolder.h"
#include "richtext/RtfWriter.h"

#include <algorithm>

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QRegularExpression>

namespace {

// Exports small notebooks through NotebookExporter and checks what reaches the disk or the
// returned stream: file names and order, permission bits, kept formatting, contents links and
// pictures. A helper first builds a notebook, reads its articles back through the fixture and
// passes them on under the title "Book", so the exporter works on stored bodies. Each target pairs
// a path and a format with a flag that chooses one file for the whole notebook or a folder with a
// file per article. PDFs are examined with the poppler command-line tools, since their text and
// images cannot be compared as plain bytes.
class Export : public ExchangeFixture {
protected:
    // The notebook has the same name on every call, so a test that exports several times can still
    // read its articles afterwards from n.SP.
    QStringList ExportTo(const ExportTarget& target)
    {
        return NotebookExporter::Export(target, "Book", Articles(Notebook("n.SP", FormattedArticles(), "pässwörd")));
    }
};

} // namespace

TEST(ExportFileNames, MakeTitlesSafeUniqueAndOrdered)
{
    struct Case {
        QString title;
        QString stem;
    };
    const Case cases[] = {
        {"a/b\\c:d*e?f\"g<h>i|j", "a_b_c_d_e_f_g_h_i_j"},
        {"line\nbreak\ttab", "line_break_tab"},
        {"..hidden. ", "hidden"},
        {"   ", "Untitled"},
        {QString(200, u'x'), QString(80, u'x')},
        {QString::fromUtf8("日本語 ✓"), QString::fromUtf8("日本語 ✓")},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ExportFileNames::SafeStem(c.title), c.stem) << c.title.toStdString();

    // The number is the title's position counted from one. It keeps two equal titles apart and
    // makes name order equal notebook order.
    EXPECT_EQ(ExportFileNames::ForTitles({"Same", "Same", "a/b"}, "txt"),
              QStringList({"001 Same.txt", "002 Same.txt", "003 a_b.txt"}));
    // Index 999 is the thousandth title: three digits are the least width, so the number grows to
    // four instead of being cut.
    EXPECT_EQ(ExportFileNames::ForTitles(QStringList(1000, "t"), "md")[999], "1000 t.md");
}

TEST_F(Export, FolderOfEveryFormatInNotebookOrderPrivateToTheOwner)
{
    for (const QString format : {"rtf", "txt", "md", "html"}) {
        const QString folder = Path("out-" + format);
        // The format name doubles as the file extension here. The result of FolderFormatNamed is
        // dereferenced at once, so each name in the loop must be one it knows.
        const QStringList written = ExportTo({folder, *ExportTarget::FolderFormatNamed(format), false});
        // Digits sort before letters, so index.html comes last in name order as well. The third
        // title, ..hidden <and> "quoted", loses its dots, and its four marks become underscores.
        const QStringList names = {"001 Formats_ all_kinds_." + format, "002 Ürlaub 2024." + format,
                                   "003 hidden _and_ _quoted_." + format, "index.html"};
        EXPECT_EQ(QDir(folder).entryList(QDir::Files, QDir::Name), names) << format.toStdString();
        ASSERT_EQ(written.size(), names.size());
        EXPECT_EQ(QFileInfo(written[0]).fileName(), names[0]);
        EXPECT_EQ(ModeOf(folder), 0700u);
        for (const QString& file : written)
            EXPECT_EQ(ModeOf(file), 0600u) << file.toStdString();
        const QString index = QString::fromUtf8(Bytes(QDir(folder).filePath("index.html")));
        // The index shows the titles themselves, escaped for HTML, and not the cleaned file names.
        EXPECT_LT(index.indexOf("Formats: all/kinds?"), index.indexOf("Ürlaub 2024"));
        EXPECT_TRUE(index.contains("&lt;and&gt; &quot;quoted&quot;"));
    }
    // Reads the notebook left by the last export above. The RTF file must equal the stored body
    // byte for byte, while the other formats are converted and so are only searched for telling
    // pieces.
    const auto articles = Articles(Path("n.SP"));
    EXPECT_EQ(Bytes(Path("out-rtf/001 Formats_ all_kinds_.rtf")).toStdString(), articles[0].body);
    EXPECT_EQ(QString::fromUtf8(Bytes(Path("out-txt/002 Ürlaub 2024.txt"))), "Plain words\nline two");
    EXPECT_TRUE(QString::fromUtf8(Bytes(Path("out-md/001 Formats_ all_kinds_.md"))).contains("**Bold**"));
    const QString html = QString::fromUtf8(Bytes(Path("out-html/001 Formats_ all_kinds_.html")));
    EXPECT_TRUE(html.contains("<title>Formats: all/kinds?</title>"));
    EXPECT_TRUE(html.contains("font-weight:700")) << "formatting kept";
}

TEST_F(Export, OneHtmlFileWithATableOfContents)
{
    const QString file = Path("book.html");
    // Only the page itself is returned; a folder export would list its index.html too.
    EXPECT_EQ(ExportTo({file, ExportFormat::Html, true}), QStringList{file});
    EXPECT_EQ(ModeOf(file), 0600u);
    const QString html = QString::fromUtf8(Bytes(file));
    // Every contents entry links to its article's heading, in notebook order.
    const QRegularExpression entry("<li><a href=\"#([^\"]+)\">([^<]+)</a></li>");
    QStringList titles;
    // indexOf gives -1 for a heading that is not there. Starting at -1 and asking for strictly
    // greater makes a missing heading fail as well as one out of order, even for the first entry.
    qsizetype lastHeading = -1;
    for (const auto& match : entry.globalMatch(html)) {
        titles << match.captured(2);
        const qsizetype heading = html.indexOf("<h2 id=\"" + match.captured(1) + "\"");
        EXPECT_GT(heading, lastHeading) << match.captured(2).toStdString();
        lastHeading = heading;
    }
    // The titles are captured from raw HTML, so they are still escaped. The leading dots of the
    // third one stay, because only file names are cleaned.
    EXPECT_EQ(titles, QStringList({"Formats: all/kinds?", "Ürlaub 2024", "..hidden &lt;and&gt; &quot;quoted&quot;"}));
    EXPECT_TRUE(html.contains("font-style:italic"));
    EXPECT_TRUE(html.contains(QString::fromUtf8("日本語")));
}

TEST_F(Export, PdfStartsEveryArticleOnANewPageAfterTheContents)
{
    const QString file = Path("book.pdf");
    ExportTo({file, ExportFormat::Pdf, true});
    EXPECT_EQ(ModeOf(file), 0600u);
    const QString info = Output("pdfinfo", {file});
    // One page of contents and three articles of a page each make four. The line break in the
    // pattern keeps a count such as 40 from matching.
    EXPECT_TRUE(info.contains(QRegularExpression("Pages:\\s+4\\n"))) << info.toStdString();
    // Page by page (form feeds): the contents, then each article under its title.
    const QStringList pages = Output("pdftotext", {"-layout", file, "-"}).split(u'\f');
    // pdftotext ends each page with a form feed, so four pages split into five parts, the last one
    // empty. At least four are needed before the indexing below.
    ASSERT_GE(pages.size(), 4);
    EXPECT_TRUE(pages[0].contains("Contents"));
    EXPECT_TRUE(pages[0].contains("Ürlaub 2024"));
    EXPECT_TRUE(pages[1].contains("Formats: all/kinds?"));
    EXPECT_TRUE(pages[1].contains("Bold italic underline struck"));
    EXPECT_TRUE(pages[1].contains(QString::fromUtf8("Ünïcödé")));
    EXPECT_TRUE(pages[2].contains("Plain words"));
    EXPECT_TRUE(pages[3].contains("Third"));
}

TEST_F(Export, RefusesAFolderThatHoldsFiles)
{
    QDir().mkpath(Path("full"));
    PutBytes(Path("full/mine.txt"), "keep me");
    EXPECT_THROW(ExportTo({Path("full"), ExportFormat::Text, false}), ExchangeError);
    // The refusal must come before anything is written: the old file keeps its bytes and no new
    // one appears beside it.
    EXPECT_EQ(Bytes(Path("full/mine.txt")), "keep me");
    EXPECT_EQ(QDir(Path("full")).entryList(QDir::Files), QStringList{"mine.txt"});
}

TEST_F(Export, ProgressCanStopAnExport)
{
    int calls = 0;
    const auto articles = Articles(Notebook("n.SP", FormattedArticles()));
    // The callback's result says whether to go on. The comma expression counts the call and then
    // yields done < 1, so a call with done at 1 asks to stop, and the export ends by throwing.
    EXPECT_THROW(NotebookExporter::Export({Path("out"), ExportFormat::Text, false}, "Book", articles,
                                          [&](int done, int total) {
                                              EXPECT_EQ(total, 3);
                                              return ++calls, done < 1;
                                          }),
                 ExchangeError);
    // Stopping does not undo the work: the one file already written stays.
    EXPECT_EQ(QDir(Path("out")).entryList(QDir::Files).size(), 1);
}

TEST_F(Export, FolderFilesGoInWholeWithNoTemporaryFileLeft)
{
    const QString folder = Path("out");
    const QStringList written = ExportTo({folder, ExportFormat::Markdown, false});
    QStringList names;
    for (const QString& file : written)
        names << QFileInfo(file).fileName();
    // The exporter returns notebook order with the index last, so the names are sorted to compare
    // with the listing. Hidden and system entries are listed too, or a leftover temporary file
    // with a leading dot would go unnoticed.
    names.sort();
    EXPECT_EQ(QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name), names);

    // The folder is removed after the object is made, so writing and finishing must each report
    // the loss by themselves.
    PlaintextFolder gone(Path("gone"));
    ASSERT_TRUE(QDir(Path("gone")).removeRecursively());
    EXPECT_THROW(gone.Write("a.md", "text"), ExchangeError) << "a folder that went away mid-export";
    EXPECT_THROW(gone.Finish(), ExchangeError);
}

namespace {

// Builds a notebook with one picture that can be copied out as it is and one that cannot, and
// keeps the PNG bytes to compare with the exported ones.
class ExportPicturesTest : public ExchangeFixture {
protected:
    // One article holding a PNG picture and a kept WMF picture.
    QString PictureNotebook()
    {
        // The sides differ, so a size of 20 by 10 can be recognised in the pdfimages listing.
        QImage image(20, 10, QImage::Format_RGB32);
        image.fill(Qt::red);
        QBuffer buffer(&m_png);
        buffer.open(QIODevice::WriteOnly);
        image.save(&buffer, "PNG");
        RichTextDocument body;
        body.AppendText(u"before ", {});
        body.AppendPicture({PictureKind::Png, m_png.toStdString(), 20, 10}, {});
        body.AppendText(u" middle ", {});
        // The PNG is given as the bytes of its file, but the WMF as its whole RTF picture group,
        // in text form.
        body.AppendPicture({PictureKind::Wmf, "{\\pict\\wmetafile8\\picw10\\pich10 0100}", 10, 10}, {});
        return Notebook("pictures.SP", {{"Pics", RtfWriter::Write(body)}});
    }

    // Also fills m_png by way of PictureNotebook, so comparisons with m_png belong after this
    // call. Repeated calls encode the same image again.
    QStringList ExportTo(ExportTarget target)
    {
        return NotebookExporter::Export(target, "Book", Articles(PictureNotebook()));
    }

    QByteArray m_png;
};

} // namespace

TEST_F(ExportPicturesTest, MarkdownAndHtmlFilesGetTheirPicturesBesideThem)
{
    for (const ExportFormat format : {ExportFormat::Markdown, ExportFormat::Html}) {
        const QString folder = Path(ExportTarget::ExtensionOf(format));
        const QStringList written = ExportTo({folder, format, false});
        const QString page = QString::fromUtf8(Bytes(written[0]));
        // The picture folder takes the page's name without its extension, plus ".files". Pictures
        // are numbered from one in the order they stand in the article, whatever their kind.
        const QString pictures = folder + "/001 Pics.files";
        EXPECT_TRUE(written.contains(pictures + "/picture-1.png"));
        EXPECT_EQ(Bytes(pictures + "/picture-1.png"), m_png) << "the PNG as it is stored";
        // A WMF is not copied out: a PNG takes its place, and loading it shows that it is a
        // readable image.
        EXPECT_FALSE(QImage(pictures + "/picture-2.png").isNull()) << "the WMF as its box";
        EXPECT_EQ(ModeOf(pictures), 0700u);
        EXPECT_EQ(ModeOf(pictures + "/picture-1.png"), 0600u);
        if (format == ExportFormat::Markdown) {
            // The blank in "001 Pics.files" must be written as %20, since a bare blank would end
            // the address of a Markdown link. The alternative text names the kind only for the
            // picture that was replaced.
            EXPECT_TRUE(page.contains("![picture 1](001%20Pics.files/picture-1.png)")) << page.toStdString();
            EXPECT_TRUE(page.contains("![WMF picture](001%20Pics.files/picture-2.png)")) << page.toStdString();
        } else {
            EXPECT_TRUE(page.contains("src=\"001%20Pics.files/picture-1.png\"")) << page.toStdString();
            EXPECT_TRUE(page.contains("src=\"001%20Pics.files/picture-2.png\"")) << page.toStdString();
        }
    }
}

TEST_F(ExportPicturesTest, OneHtmlPageWithFilesBesideItOrEmbedded)
{
    const QString file = Path("book.html");
    // The page comes first, then its pictures in order. With one page for the notebook, their
    // folder is named after the page: book.html gives book.files.
    EXPECT_EQ(ExportTo({file, ExportFormat::Html, true}),
              QStringList({file, Path("book.files/picture-1.png"), Path("book.files/picture-2.png")}));
    EXPECT_TRUE(QString::fromUtf8(Bytes(file)).contains("src=\"book.files/picture-1.png\""));

    // The same export with embedPictures set: the address holds the whole PNG in base64, and
    // neither picture files nor their folder are made.
    ExportTarget embedded{Path("embedded.html"), ExportFormat::Html, true};
    embedded.embedPictures = true;
    EXPECT_EQ(ExportTo(embedded), QStringList{embedded.path});
    const QString page = QString::fromUtf8(Bytes(embedded.path));
    EXPECT_TRUE(page.contains("src=\"data:image/png;base64," + QString::fromLatin1(m_png.toBase64()) + "\""));
    EXPECT_FALSE(QFileInfo::exists(Path("embedded.files")));
}

// Nothing can lie beside standard output: the page holds its pictures, the PDF draws them.
TEST_F(ExportPicturesTest, AStreamCarriesItsPicturesInside)
{
    const auto articles = Articles(PictureNotebook());
    const std::string page = NotebookExporter::Stream(ExportTarget::Parse("-", "html"), "Book", articles);
    EXPECT_NE(page.find("src=\"data:image/png;base64," + m_png.toBase64().toStdString() + "\""), std::string::npos);
    EXPECT_EQ(page.find(".files/"), std::string::npos) << "no file beside it";

    const std::string pdf = NotebookExporter::Stream(ExportTarget::Parse("-", "pdf"), "Book", articles);
    ASSERT_EQ(pdf.substr(0, 5), "%PDF-");
    PutBytes(Path("streamed.pdf"), QByteArray::fromStdString(pdf));
    // pdfimages prints two heading lines and then one line per image, so four lines mean two
    // pictures.
    const QStringList lines = Output("pdfimages", {"-list", Path("streamed.pdf")}).split(u'\n', Qt::SkipEmptyParts);
    EXPECT_EQ(lines.size() - 2, 2) << lines.join(u'\n').toStdString();
    EXPECT_TRUE(QDir(Path("")).entryList({"*.files"}, QDir::Dirs).isEmpty());

    // Of the formats tried here only HTML and PDF can be streamed. "-" has no extension to tell a
    // format from, so leaving the format out is refused as well.
    for (const char* format : {"txt", "md", "rtf", "doc"})
        EXPECT_THROW(ExportTarget::Parse("-", QString(format)), ExchangeError) << format;
    EXPECT_THROW(ExportTarget::Parse("-", std::nullopt), ExchangeError);
}

TEST_F(ExportPicturesTest, PdfDrawsEveryPictureAndSaysWhatWasNotCarried)
{
    const QString file = Path("book.pdf");
    ExportTo({file, ExportFormat::Pdf, true});
    EXPECT_FALSE(QFileInfo::exists(Path("book.files")));
    const QStringList lines = Output("pdfimages", {"-list", file}).split(u'\n', Qt::SkipEmptyParts);
    // The two heading lines must be there before they are subtracted below.
    ASSERT_GE(lines.size(), 2) << "pdfimages (poppler-utils) is installed by scripts/install-deps.sh";
    EXPECT_EQ(lines.size() - 2, 2) << lines.join(u'\n').toStdString();
    // The columns are page, number, type, width and height, so a line starting "2 0 image 20 10"
    // matches. It shows that the PNG went in at its own pixel size.
    const QRegularExpression red("^\\s*\\d+\\s+\\d+\\s+image\\s+20\\s+10\\s");
    EXPECT_TRUE(
        std::any_of(lines.begin(), lines.end(), [&](const QString& line) { return red.match(line).hasMatch(); }))
        << "the PNG at its own size\n"
        << lines.join(u'\n').toStdString();

    const auto articles = Articles(PictureNotebook());
    // What is lost depends on the format: PDF carries the PNG but not the WMF, plain text carries
    // neither, and RTF keeps both.
    EXPECT_EQ(NotebookExporter::NotCarried({file, ExportFormat::Pdf, true}, articles),
              QStringList{"Pics: WMF picture"});
    EXPECT_EQ(NotebookExporter::NotCarried({Path("t"), ExportFormat::Text, false}, articles),
              QStringList({"Pics: PNG picture", "Pics: WMF picture"}));
    EXPECT_TRUE(NotebookExporter::NotCarried({Path("r"), ExportFormat::Rtf, false}, articles).isEmpty());
}
