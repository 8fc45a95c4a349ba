// SPDX-License-Identifier: GPL-3.0-or-later
#include "exchange/CherryTreeNodeText.h"

#include <QColor>
#include <QHash>
#include <QUrl>
#include <QtEndian>
#include <algorithm>
#include <pugixml.hpp>
#include <utility>

namespace {

const QString kRichTextSyntax = QStringLiteral("custom-colors");
const QString kPlainTextSyntax = QStringLiteral("plain-text");

QString TextOf(const pugi::xml_node& element) { return QString::fromUtf8(element.child_value()); }

QString Attribute(const pugi::xml_node& element, const char* name)
{
    return QString::fromUtf8(element.attribute(name).value());
}

// CherryTree writes colours as GTK does, "#rrggbb" or "#rrrrggggbbbb".
std::optional<RgbColor> ColorOf(const QString& text)
{
    const QColor color = QColor::fromString(text);
    if (text.isEmpty() || !color.isValid())
        return std::nullopt;
    return RgbColor{std::uint8_t(color.red()), std::uint8_t(color.green()), std::uint8_t(color.blue())};
}

// Heading and small scales as sizes, in half points.
int HalfPointsOfScale(const QString& scale)
{
    static const QHash<QString, int> sizes = {
        {QStringLiteral("h1"), 36},    {QStringLiteral("h2"), 32},  {QStringLiteral("h3"), 28},
        {QStringLiteral("h4"), 26},    {QStringLiteral("h5"), 24},  {QStringLiteral("h6"), 22},
        {QStringLiteral("small"), 16}, {QStringLiteral("sup"), 16}, {QStringLiteral("sub"), 16},
    };
    return sizes.value(scale, 0);
}

// The address a CherryTree link opens: a web address ("webs"), or a file or
// folder ("file", "fold": its path in Base64). A link to a node of the tree
// has no address outside it and stays text.
QString LinkAddress(const QString& link)
{
    const qsizetype space = link.indexOf(u' ');
    const QStringView kind = QStringView(link).left(space);
    const QString target = space < 0 ? QString() : link.mid(space + 1).trimmed();
    if (kind == u"webs")
        return target;
    if (kind == u"file" || kind == u"fold") {
        const QString path = QString::fromUtf8(QByteArray::fromBase64(target.toLatin1()));
        return path.isEmpty() ? QString() : QUrl::fromLocalFile(path).toString();
    }
    return {};
}

CharacterFormat FormatOf(const pugi::xml_node& richText)
{
    CharacterFormat format;
    format.bold = Attribute(richText, "weight") == u"heavy";
    format.italic = Attribute(richText, "style") == u"italic";
    format.underline = !Attribute(richText, "underline").isEmpty();
    format.strikeOut = Attribute(richText, "strikethrough") == u"true";
    format.textColor = ColorOf(Attribute(richText, "foreground"));
    format.backgroundColor = ColorOf(Attribute(richText, "background"));
    format.halfPoints = HalfPointsOfScale(Attribute(richText, "scale"));
    if (Attribute(richText, "family") == u"monospace")
        format.face = CherryTreeNodeText::MonospaceFace();
    format.link = LinkAddress(Attribute(richText, "link"));
    return format;
}

const RgbColor kCodeShade{238, 238, 238};
constexpr int kPageWidthTwips = 9360; // 6.5 inches

const QByteArray kPngSignature = QByteArrayLiteral("\x89PNG\r\n\x1a\n");

// A PNG file as a picture, with its size in pixels from its header (the
// IHDR chunk right after the signature). CherryTree shows a picture at its
// size in pixels, as a body does when no size is given.
Picture PngPicture(const QByteArray& png)
{
    Picture picture;
    picture.kind = PictureKind::Png;
    picture.data = png.toStdString();
    constexpr qsizetype kWidthAt = 16;
    if (png.size() >= kWidthAt + 8) {
        picture.pixelWidth = qFromBigEndian<qint32>(png.constData() + kWidthAt);
        picture.pixelHeight = qFromBigEndian<qint32>(png.constData() + kWidthAt + 4);
    }
    return picture;
}

long long OffsetOf(const pugi::xml_node& element) { return element.attribute("char_offset").as_llong(0); }

// UTF-16 index of the code point `count` code points into `text` (CherryTree
// counts offsets in characters), or the text's size.
qsizetype IndexOfCodePoint(const QString& text, long long count)
{
    qsizetype i = 0;
    for (; i < text.size() && count > 0; --count)
        i += (text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate()) ? 2 : 1;
    return i;
}

long long CodePointCount(const QString& text)
{
    return text.size() - std::count_if(text.begin(), text.end(), [](QChar c) { return c.isLowSurrogate(); });
}

} // namespace

CherryTreeNodeText::CherryTreeNodeText(const QString& syntax)
    : m_rich(syntax.isEmpty() || syntax == kRichTextSyntax), m_code(!m_rich && syntax != kPlainTextSyntax)
{
}

const QString& CherryTreeNodeText::MonospaceFace()
{
    static const QString face = QStringLiteral("Courier New");
    return face;
}

void CherryTreeNodeText::AddElement(const pugi::xml_node& element)
{
    const std::string_view name = element.name();
    if (name == "rich_text")
        AddRun(element);
    else if (name == "codebox")
        AddCodeBox(OffsetOf(element), TextOf(element));
    else if (name == "table")
        AddTable(OffsetOf(element), element);
    else if (name == "encoded_png" && !Attribute(element, "anchor").isEmpty())
        AddAnchor(OffsetOf(element));
    else if (name == "encoded_png")
        AddPicture(OffsetOf(element), Attribute(element, "filename"), QByteArray::fromBase64(element.child_value()));
}

void CherryTreeNodeText::AddRun(const pugi::xml_node& richText)
{
    if (!m_rich) {
        AddPlainText(TextOf(richText));
        return;
    }
    const QString text = TextOf(richText);
    if (!text.isEmpty())
        m_runs.push_back({text, FormatOf(richText), std::nullopt});
}

void CherryTreeNodeText::AddPlainText(const QString& text)
{
    CharacterFormat format;
    if (m_code)
        format.face = MonospaceFace();
    if (!text.isEmpty())
        m_runs.push_back({text, format, std::nullopt});
}

// A code box is a block of monospace text on a shade, as CherryTree shows it.
void CherryTreeNodeText::AddCodeBox(long long offset, const QString& code)
{
    CharacterFormat monospace;
    monospace.face = MonospaceFace();
    monospace.backgroundColor = kCodeShade;
    RichTextDocument part;
    part.AppendText(code, monospace);
    Anchor(offset, std::move(part));
}

// A table becomes a table as wide as a page, the header row (which
// CherryTree stores last) first and in bold.
void CherryTreeNodeText::AddTable(long long offset, const pugi::xml_node& table)
{
    std::vector<pugi::xml_node> rows;
    for (const pugi::xml_node& row : table.children("row"))
        rows.push_back(row);
    if (rows.empty())
        return;
    std::rotate(rows.begin(), rows.end() - 1, rows.end());
    std::size_t columns = 1;
    for (const pugi::xml_node& row : rows)
        columns =
            std::max(columns, std::size_t(std::distance(row.children("cell").begin(), row.children("cell").end())));
    columns = std::min<std::size_t>(columns, kMaxTableColumns);
    const int width = kPageWidthTwips / int(columns);
    RichTextDocument part;
    const int number = part.AddTable(TableFormat{std::vector<int>(columns, width)});
    CharacterFormat format;
    format.bold = true;
    bool first = true;
    for (std::size_t row = 0; row < rows.size(); ++row) {
        std::size_t column = 0;
        for (const pugi::xml_node& cell : rows[row].children("cell")) {
            const CellPlace place{number, int(row), int(std::min(column++, columns - 1))};
            for (const QString& line : TextOf(cell).split(u'\n')) {
                if (!std::exchange(first, false))
                    part.AppendParagraph();
                part.AppendText(line, format);
                part.PlaceLastParagraph(place);
            }
        }
        format.bold = false;
    }
    Anchor(offset, std::move(part));
}

void CherryTreeNodeText::AddPicture(long long offset, const QString& name, const QByteArray& png)
{
    RichTextDocument part;
    if (png.startsWith(kPngSignature)) {
        part.AppendPicture(PngPicture(png), CharacterFormat{});
    } else {
        CharacterFormat format;
        format.italic = true;
        part.AppendText(name.isEmpty() ? QStringLiteral("[picture]") : QStringLiteral("[picture: %1]").arg(name),
                        format);
    }
    Anchor(offset, std::move(part));
}

void CherryTreeNodeText::AddAnchor(long long offset) { Anchor(offset, RichTextDocument()); }

void CherryTreeNodeText::Anchor(long long offset, RichTextDocument part)
{
    m_objects.push_back({std::max(0LL, offset), std::move(part)});
}

void CherryTreeNodeText::AppendPart(RichTextDocument& document, const RichTextDocument& part)
{
    if (part == RichTextDocument())
        return; // an anchor: a place to link to, no content
    if (!document.Paragraphs().back().runs.empty())
        document.AppendParagraph();
    std::vector<int> tables;
    for (const TableFormat& table : part.Tables())
        tables.push_back(document.AddTable(table));
    bool first = true;
    for (const Paragraph& paragraph : part.Paragraphs()) {
        if (!first)
            document.AppendParagraph();
        first = false;
        if (paragraph.cell.InTable())
            document.PlaceLastParagraph(
                CellPlace{tables[std::size_t(paragraph.cell.table)], paragraph.cell.row, paragraph.cell.column});
        for (const TextRun& run : paragraph.runs) {
            if (run.picture)
                document.AppendPicture(*run.picture, run.format);
            else
                document.AppendText(run.text, run.format);
        }
    }
    document.AppendParagraph();
}

// Each object placed before counts as one character of CherryTree's text, so
// the n-th object (from 0) sits n characters before its offset into the runs.
// The line end that follows an object ends its paragraph already.
RichTextDocument CherryTreeNodeText::Document() const
{
    std::vector<const Anchored*> objects;
    for (const Anchored& object : m_objects)
        objects.push_back(&object);
    std::stable_sort(objects.begin(), objects.end(),
                     [](const Anchored* a, const Anchored* b) { return a->offset < b->offset; });
    RichTextDocument document;
    std::size_t placed = 0;
    bool afterObject = false;
    const auto append = [&](QStringView text, const CharacterFormat& format) {
        if (afterObject && text.startsWith(u'\n'))
            text = text.mid(1);
        afterObject = afterObject && text.isEmpty();
        document.AppendText(text, format);
    };
    long long position = 0;
    for (const TextRun& run : m_runs) {
        QString rest = run.text;
        const long long end = position + CodePointCount(rest);
        while (placed < objects.size() && objects[placed]->offset - static_cast<long long>(placed) < end) {
            const long long at = std::max(position, objects[placed]->offset - static_cast<long long>(placed));
            const qsizetype split = IndexOfCodePoint(rest, at - position);
            append(QStringView(rest).left(split), run.format);
            rest.remove(0, split);
            position = at;
            AppendPart(document, objects[placed++]->part);
            afterObject = true;
        }
        append(rest, run.format);
        position = end;
    }
    for (; placed < objects.size(); ++placed)
        AppendPart(document, objects[placed]->part);
    document.DropEmptyLastParagraph();
    document.Normalize();
    return document;
}
