// SPDX-License-Identifier: GPL-3.0-or-later
#include "ExchangeFixture.h"

#include "exchange/BodyFormats.h"
#include "richtext/RtfWriter.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QStandardPaths>
#include <QUrl>

namespace {

// pandoc's tree of a page, as JSON.
QJsonArray PandocBlocks(const QString& pandoc, const QString& from, const QString& page)
{
    QProcess process;
    process.start(pandoc, {"-f", from, "-t", "json"});
    EXPECT_TRUE(process.waitForStarted());
    process.write(page.toUtf8());
    process.closeWriteChannel();
    EXPECT_TRUE(process.waitForFinished(60000));
    return QJsonDocument::fromJson(process.readAllStandardOutput()).object()["blocks"].toArray();
}

// What a reader of the tree sees of its structure, a line per heading,
// list item, table cell, link and picture; list items indented by their
// depth. Paragraphs of text are left out: the writers differ in where they
// break them, not in what they say.
class TreeSummary {
public:
    QStringList Of(const QJsonArray& blocks)
    {
        Blocks(blocks, 0);
        return m_lines;
    }

private:
    void Blocks(const QJsonArray& blocks, int depth)
    {
        for (const QJsonValue& block : blocks)
            Block(block.toObject(), depth);
    }

    void Block(const QJsonObject& block, int depth)
    {
        const QString kind = block["t"].toString();
        const QJsonValue content = block["c"];
        if (kind == "Header") {
            m_lines << QStringLiteral("h%1 %2").arg(content[0].toInt()).arg(Text(content[2].toArray()).trimmed());
        } else if (kind == "Para" || kind == "Plain") {
            Text(content.toArray());
        } else if (kind == "BulletList" || kind == "OrderedList") {
            const QJsonArray items = (kind == "BulletList" ? content : content[1]).toArray();
            for (const QJsonValue& item : items) {
                const QJsonArray itemBlocks = item.toArray();
                const QString marker = kind == "BulletList" ? QStringLiteral("-") : QStringLiteral("1.");
                m_lines << QString(depth * 2, u' ') + marker + u' '
                        + Text(itemBlocks.isEmpty() ? QJsonArray() : itemBlocks[0]["c"].toArray()).trimmed();
                for (qsizetype i = 1; i < itemBlocks.size(); ++i)
                    Block(itemBlocks[i].toObject(), depth + 1);
            }
        } else if (kind == "Table") {
            Cells(content);
        } else if (kind == "Div") {
            Blocks(content[1].toArray(), depth);
        }
    }

    // Every cell's text, found as the plain blocks inside the table's parts.
    void Cells(const QJsonValue& value)
    {
        if (value.isArray()) {
            for (const QJsonValue& item : value.toArray())
                Cells(item);
        } else if (value.isObject()) {
            const QJsonObject object = value.toObject();
            if (object["t"] == "Plain" || object["t"] == "Para")
                m_lines << QStringLiteral("cell ") + Text(object["c"].toArray()).trimmed();
            else
                Cells(object["c"]);
        }
    }

    // The inline text; links and pictures get lines of their own.
    QString Text(const QJsonArray& inlines)
    {
        QString text;
        for (const QJsonValue& value : inlines) {
            const QString kind = value["t"].toString();
            const QJsonValue content = value["c"];
            if (kind == "Str")
                text += content.toString();
            else if (kind == "Space" || kind == "SoftBreak")
                text += u' ';
            else if (kind == "Strong" || kind == "Emph" || kind == "Strikeout" || kind == "Underline")
                text += Text(content.toArray());
            else if (kind == "Span")
                text += Text(content[1].toArray());
            else if (kind == "Image")
                m_lines << QStringLiteral("picture");
            else if (kind == "Link") {
                const QString shown = Text(content[1].toArray()).trimmed();
                m_lines << QStringLiteral("link %1 -> %2")
                               .arg(shown, QUrl::fromPercentEncoding(content[2][0].toString().toUtf8()));
                text += shown;
            }
        }
        return text;
    }

    QStringList m_lines;
};

class PandocStructure : public ExchangeFixture {};

// pandoc reads our Markdown and our HTML to the same headings, lists with
// their nesting, table cells, links with their addresses and pictures.
TEST_F(PandocStructure, ReadsOurMarkdownAndHtmlToTheSameTree)
{
    const QString pandoc = QStandardPaths::findExecutable(QStringLiteral("pandoc"));
    if (pandoc.isEmpty())
        GTEST_SKIP() << "pandoc is not installed (scripts/install-deps.sh installs it)";
    const std::string rtf = RtfWriter::Write(StructuredBody());
    const auto address = [](const Picture&) { return QStringLiteral("Book.files/picture-1.png"); };

    const QStringList expected = {
        QString::fromUtf8("h1 Trip to Zürich"),
        "link the map now -> https://example.org/a b(1)?q=x&y=\"z\"",
        "- apple",
        "  - green",
        "- pear",
        "1. one",
        "1. two",
        "h2 Details",
        "cell c1",
        "cell c2",
        "cell c3",
        "cell c4",
        "picture",
    };
    EXPECT_EQ(TreeSummary().Of(PandocBlocks(pandoc, "gfm", BodyFormats::Markdown(rtf, address))), expected);
    EXPECT_EQ(TreeSummary().Of(PandocBlocks(pandoc, "html", BodyFormats::HtmlPage(rtf, "Structure", address))),
              expected);
}

} // namespace
