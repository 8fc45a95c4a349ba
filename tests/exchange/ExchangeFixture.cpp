// SPDX-License-Identifier: GPL-3.0-or-later
#include "ExchangeFixture.h"

#include "exchange/NotebookExporter.h"
#include "richtext/RtfReader.h"
#include "richtext/RtfWriter.h"

#include <QFile>
#include <QProcess>
#include <sys/stat.h>

QString ExchangeFixture::Notebook(const QString& name, const std::vector<StoredArticle>& articles,
                                  const QString& password)
{
    const QString path = Path(name);
    QFile::remove(path); // a fresh notebook each time: making one never replaces a file
    EXPECT_TRUE(core.CreateEmptyNotebook(path));
    if (!password.isEmpty()) {
        EXPECT_TRUE(core.GiveFirstPassword(path, password));
    }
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

std::vector<TextRun> ExchangeFixture::RunsOf(const std::string& body)
{
    const RichTextDocument document = RtfReader::Read(body);
    std::vector<TextRun> runs;
    for (const Paragraph& paragraph : document.Paragraphs())
        runs.insert(runs.end(), paragraph.runs.begin(), paragraph.runs.end());
    return runs;
}

unsigned ExchangeFixture::ModeOf(const QString& path)
{
    struct stat status {};
    EXPECT_EQ(stat(QFile::encodeName(path).constData(), &status), 0) << path.toStdString();
    return status.st_mode & 0777u;
}

QByteArray ExchangeFixture::Bytes(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void ExchangeFixture::PutBytes(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(bytes);
}

QString ExchangeFixture::Output(const QString& program, const QStringList& arguments)
{
    QProcess process;
    process.start(program, arguments);
    process.waitForFinished(60000);
    return QString::fromUtf8(process.readAllStandardOutput());
}
