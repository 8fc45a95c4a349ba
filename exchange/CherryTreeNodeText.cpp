// SPDX-License-Identifier: GPL-3.0-or-later
#include "exchange/CherryTreeNodeText.h"

#include <QColor>
#include <QHash>
#include <QtEndian>
#include <algorithm>
#include <pugixml.hpp>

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
    return format;
}

// The model keeps no link targets: a web link whose address is not its text
// keeps the address after the text, where the editor finds it again.
QString WebAddressAfter(const QString& text, const QString& link)
{
    static const QString web = QStringLiteral("webs ");
    if (!link.startsWith(web))
        return {};
    const QString address = link.mid(web.size()).trimmed();
    return address.isEmpty() || text.trimmed() == address ? QString() : QStringLiteral(" <%1>").arg(address);
}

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
        m_runs.push_back(
            {{text, FormatOf(richText), std::nullopt}, WebAddressAfter(text, Attribute(richText, "link"))});
}

void CherryTreeNodeText::AddPlainText(const QString& text)
{
    CharacterFormat format;
    if (m_code)
        format.face = MonospaceFace();
    if (!text.isEmpty())
        m_runs.push_back({{text, format, std::nullopt}, {}});
}

void CherryTreeNodeText::AddCodeBox(long long offset, const QString& code)
{
    CharacterFormat monospace;
    monospace.face = MonospaceFace();
    RichTextDocument part;
    part.AppendText(code, monospace);
    Anchor(offset, std::move(part));
}

// A table becomes one paragraph per row, its cells separated by tabs, the
// header row (which CherryTree stores last) first and in bold.
void CherryTreeNodeText::AddTable(long long offset, const pugi::xml_node& table)
{
    std::vector<pugi::xml_node> rows;
    for (const pugi::xml_node& row : table.children("row"))
        rows.push_back(row);
    if (!rows.empty())
        std::rotate(rows.begin(), rows.end() - 1, rows.end());
    RichTextDocument part;
    CharacterFormat format;
    format.bold = true;
    for (const pugi::xml_node& row : rows) {
        QStringList cells;
        for (const pugi::xml_node& cell : row.children("cell"))
            cells << TextOf(cell).replace(u'\n', u' ');
        if (&row != &rows.front())
            part.AppendParagraph();
        if (!cells.join(QString()).isEmpty())
            part.AppendText(cells.join(u'\t'), format);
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
    bool first = true;
    for (const Paragraph& paragraph : part.Paragraphs()) {
        if (!first)
            document.AppendParagraph();
        first = false;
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
    for (const auto& [run, uncounted] : m_runs) {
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
        append(uncounted, run.format);
        position = end;
    }
    for (; placed < objects.size(); ++placed)
        AppendPart(document, objects[placed]->part);
    document.DropEmptyLastParagraph();
    return document;
}
