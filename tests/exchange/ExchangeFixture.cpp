// SPDX-License-Identifier: GPL-3.0-or-later
#include "ExchangeFixture.h"

#include "exchange/NotebookExporter.h"
#include "richtext/RtfReader.h"
#include "richtext/RtfWriter.h"
#include "richtext/qt/PictureImages.h"

#include <QFile>
#include <QImage>
#include <QProcess>
#include <sys/stat.h>

// Gives the exchange tests their notebooks, sample bodies and ways to look at results. Notebook
// makes a fresh file and Articles reads one back through the same core, where Notebook has left
// the password in m_currentPassword. The sample bodies are built piece by piece as
// RichTextDocuments, and other helpers flatten documents into simple lists that a test can compare
// or search. The rest deal with plain files and with the output of other programs.
QString ExchangeFixture::Notebook(const QString& name, const std::vector<StoredArticle>& articles,
                                  const QString& password)
{
    const QString path = Path(name);
    QFile::remove(path); // a fresh notebook each time: making one never replaces a file
    EXPECT_TRUE(core.CreateEmptyNotebook(path));
    if (!password.isEmpty()) {
        EXPECT_TRUE(core.GiveFirstPassword(path, password));
    }
    // Set even when it is empty, so the password of an earlier notebook does not linger, and set
    // before AppendArticles, which is not handed one.
    core.m_currentPassword = password;
    if (!articles.empty())
        core.AppendArticles(path, articles);
    return path;
}

std::vector<StoredArticle> ExchangeFixture::Articles(const QString& notebook)
{
    return NotebookExporter::ReadArticles(core, notebook);
}

QStringList ExchangeFixture::TitlesOf(const std::vector<StoredArticle>& articles)
{
    QStringList titles;
    for (const StoredArticle& article : articles)
        titles << article.title;
    return titles;
}

// The first body has a run for each of several character formats, then accented and Japanese text,
// a tab and a bare web address. The titles hold what file names and markup find hard: a slash, a
// question mark, leading dots, angle brackets and quotes. Tests count on there being three
// articles and on these exact titles.
std::vector<StoredArticle> ExchangeFixture::FormattedArticles()
{
    RichTextDocument formatted;
    const auto add = [&](const QString& text, auto setFormat) {
        CharacterFormat format;
        setFormat(format);
        formatted.AppendText(text, format);
    };
    add("Bold ", [](CharacterFormat& f) { f.bold = true; });
    add("italic ", [](CharacterFormat& f) { f.italic = true; });
    add("underline ", [](CharacterFormat& f) { f.underline = true; });
    add("struck\n", [](CharacterFormat& f) { f.strikeOut = true; });
    add("red on yellow ", [](CharacterFormat& f) {
        f.textColor = RgbColor{200, 0, 0};
        f.backgroundColor = RgbColor{255, 255, 0};
    });
    add("large ", [](CharacterFormat& f) { f.halfPoints = 40; });
    add("monospace\n", [](CharacterFormat& f) { f.face = "Courier New"; });
    add(QString::fromUtf8("Ünïcödé ✓ 日本語\tafter a tab, https://example.org/page link"), [](CharacterFormat&) {});

    return {
        {QString::fromUtf8("Formats: all/kinds?"), RtfWriter::Write(formatted)},
        {QString::fromUtf8("Ürlaub 2024"), RtfWriter::Write(RichTextDocument::FromPlainText(u"Plain words\nline two"))},
        {QStringLiteral("..hidden <and> \"quoted\""), RtfWriter::Write(RichTextDocument::FromPlainText(u"Third"))},
    };
}

// Builds a body with headings, nested lists, links, a table and a picture. Formats and cell places
// go to the last paragraph, so each has to be set before the next paragraph is begun.
RichTextDocument ExchangeFixture::StructuredBody()
{
    RichTextDocument document;
    const auto paragraph = [&](const QString& text, auto setFormat) {
        // The document starts with an empty paragraph, which the first call fills; appending at
        // once would leave a blank line on top. Later calls always append.
        if (!document.Paragraphs().back().runs.empty() || document.Paragraphs().size() > 1)
            document.AppendParagraph();
        document.AppendText(text, CharacterFormat{});
        ParagraphFormat format;
        setFormat(format);
        document.SetLastParagraphFormat(format);
    };
    const auto list = [&](ListKind kind, int number, int level) {
        // Captured by value, because the returned lambda outlives this call and references to its
        // parameters would dangle.
        return [=](ParagraphFormat& f) {
            f.listKind = kind;
            f.listNumber = number;
            f.listLevel = level;
        };
    };
    paragraph(QString::fromUtf8("Trip to Zürich"), [](ParagraphFormat& f) { f.headingLevel = 1; });
    paragraph("See ", [](ParagraphFormat&) {});
    CharacterFormat link;
    link.link = "https://example.org/a b(1)?q=x&y=\"z\"";
    document.AppendText(u"the map", link);
    // The same link goes on in a second run that is bold, so one link spans two runs. StructureOf
    // shows it as a single [the map now] followed by the address.
    link.bold = true;
    document.AppendText(u" now", link);
    document.AppendText(u" or ", CharacterFormat{});
    CharacterFormat bold;
    bold.bold = true;
    document.AppendText(u"bold", bold);
    paragraph("apple", list(ListKind::Bullet, 1, 0));
    paragraph("green", list(ListKind::Bullet, 1, 1));
    paragraph("pear", list(ListKind::Bullet, 1, 0));
    paragraph("one", list(ListKind::Decimal, 2, 0));
    paragraph("two", list(ListKind::Decimal, 2, 0));
    paragraph("Details", [](ParagraphFormat& f) { f.headingLevel = 2; });
    const int table = document.AddTable(TableFormat{{2000, 2000}});
    // The cells are filled row by row: cell 2 has the text c3 and goes to row 2 / 2 = 1, column 2
    // % 2 = 0.
    for (int cell = 0; cell < 4; ++cell) {
        paragraph(QStringLiteral("c%1").arg(cell + 1), [](ParagraphFormat&) {});
        document.PlaceLastParagraph(CellPlace{table, cell / 2, cell % 2});
    }
    paragraph("picture: ", [](ParagraphFormat&) {});
    QImage image(8, 6, QImage::Format_RGB32);
    image.fill(Qt::darkGreen);
    document.AppendPicture(PictureImages::Encode(image), CharacterFormat{});
    paragraph("end", [](ParagraphFormat&) {});
    document.Normalize();
    return document;
}

// Writes a paragraph as one line: marks for heading, list and cell, then its text. Blank
// paragraphs are dropped and lines trimmed, so two documents that differ only in those give the
// same list. List numbers and character formats other than links do not show either.
QStringList ExchangeFixture::StructureOf(const RichTextDocument& document)
{
    QStringList lines;
    for (const Paragraph& paragraph : document.Paragraphs()) {
        const ParagraphFormat& format = paragraph.format;
        QString line;
        if (format.headingLevel > 0)
            line += QStringLiteral("h%1 ").arg(format.headingLevel);
        if (format.listKind != ListKind::None)
            line += QStringLiteral("list %1.%2 ").arg(int(format.listKind)).arg(format.listLevel);
        if (paragraph.cell.InTable())
            line += QStringLiteral("cell %1,%2 ").arg(paragraph.cell.row).arg(paragraph.cell.column);
        QString link;
        for (const TextRun& run : paragraph.runs) {
            // Brackets are written only where the link changes between runs, so runs that differ
            // in other formats share one pair. When one link follows another directly, the old one
            // is closed before the new one opens.
            if (run.format.link != link) {
                line += link.isEmpty() ? QString() : QStringLiteral("](%1)").arg(link);
                line += run.format.link.isEmpty() ? QString() : QStringLiteral("[");
                link = run.format.link;
            }
            line += run.picture ? QStringLiteral("<picture>") : run.text;
        }
        // A link that reaches the end of the paragraph has no later run to close it.
        line += link.isEmpty() ? QString() : QStringLiteral("](%1)").arg(link);
        if (!line.trimmed().isEmpty())
            lines << line.trimmed();
    }
    return lines;
}

std::vector<TextRun> ExchangeFixture::RunsOf(const std::string& body)
{
    // The document is kept in a variable so that its paragraphs live through the loop. The runs
    // are copied, since it is gone on return.
    const RichTextDocument document = RtfReader::Read(body);
    std::vector<TextRun> runs;
    for (const Paragraph& paragraph : document.Paragraphs())
        runs.insert(runs.end(), paragraph.runs.begin(), paragraph.runs.end());
    return runs;
}

// Only the permission bits are kept, so files and folders alike compare with plain values such as
// 0600. If stat fails, the failure is recorded and the zeroed structure gives 0.
unsigned ExchangeFixture::ModeOf(const QString& path)
{
    struct stat status {};
    EXPECT_EQ(stat(QFile::encodeName(path).constData(), &status), 0) << path.toStdString();
    return status.st_mode & 0777u;
}

// A file that cannot be opened gives the same empty array as an empty file.
QByteArray ExchangeFixture::Bytes(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// ASSERT_TRUE needs a void function and leaves only this one, so the calling test goes on with the
// failure recorded. Earlier content is dropped, and the file is closed on return, so a program
// started next sees the bytes.
void ExchangeFixture::PutBytes(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(bytes);
}

// Returns standard output alone, without the exit code or the error stream. A program that cannot
// be started gives an empty string, and the wait ends after 60 seconds at the latest.
QString ExchangeFixture::Output(const QString& program, const QStringList& arguments)
{
    QProcess process;
    process.start(program, arguments);
    process.waitForFinished(60000);
    return QString::fromUtf8(process.readAllStandardOutput());
}
