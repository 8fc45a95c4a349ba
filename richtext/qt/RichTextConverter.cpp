#include "richtext/qt/RichTextConverter.h"

#include "richtext/RtfReader.h"
#include "richtext/RtfWriter.h"

#include <QColor>
#include <QTextBlock>
#include <QTextCursor>
#include <algorithm>
#include <cmath>

namespace {

std::optional<RgbColor> ColorOfBrush(const QTextCharFormat& format, QTextFormat::Property property)
{
    if (!format.hasProperty(property))
        return std::nullopt;
    const QBrush brush = format.brushProperty(property);
    if (brush.style() == Qt::NoBrush)
        return std::nullopt;
    const QColor color = brush.color().toRgb();
    return RgbColor{std::uint8_t(color.red()), std::uint8_t(color.green()), std::uint8_t(color.blue())};
}

QColor ToQColor(const RgbColor& color)
{
    return QColor(color.red, color.green, color.blue);
}

QString FaceOf(const QTextCharFormat& format)
{
    const QStringList families = format.fontFamilies().toStringList();
    if (!families.isEmpty())
        return families.front();
    return format.stringProperty(QTextFormat::FontFamily);
}

int HalfPointsOf(const QTextCharFormat& format)
{
    if (!format.hasProperty(QTextFormat::FontPointSize))
        return 0;
    const double halfPoints = std::round(format.fontPointSize() * 2);
    return halfPoints >= 1 ? int(std::min(halfPoints, double(kMaxHalfPoints))) : 0;
}

} // namespace

void RichTextConverter::LoadRtf(QTextDocument& document, std::string_view rtf)
{
    Fill(document, RtfReader::Read(rtf));
}

std::string RichTextConverter::SaveRtf(const QTextDocument& document)
{
    return RtfWriter::Write(ToModel(document));
}

void RichTextConverter::Fill(QTextDocument& document, const RichTextDocument& model)
{
    const bool undoRedo = document.isUndoRedoEnabled();
    document.setUndoRedoEnabled(false);
    document.clear();
    QTextCursor cursor(&document);
    cursor.beginEditBlock();
    for (const Paragraph& paragraph : model.Paragraphs()) {
        if (&paragraph != &model.Paragraphs().front())
            cursor.insertBlock(QTextBlockFormat(), QTextCharFormat());
        for (const TextRun& run : paragraph.runs)
            cursor.insertText(run.text, ToQt(run.format));
    }
    cursor.endEditBlock();
    document.setUndoRedoEnabled(undoRedo);
}

RichTextDocument RichTextConverter::ToModel(const QTextDocument& document)
{
    RichTextDocument model;
    for (QTextBlock block = document.begin(); block != document.end(); block = block.next()) {
        if (block != document.begin())
            model.AppendParagraph();
        for (QTextBlock::iterator it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            if (fragment.isValid())
                model.AppendText(fragment.text(), FromQt(fragment.charFormat()));
        }
    }
    return model;
}

QTextCharFormat RichTextConverter::ToQt(const CharacterFormat& format)
{
    QTextCharFormat qt;
    if (!format.face.isEmpty())
        qt.setFontFamilies({format.face});
    if (format.halfPoints > 0)
        qt.setFontPointSize(format.halfPoints / 2.0);
    if (format.bold)
        qt.setFontWeight(QFont::Bold);
    if (format.italic)
        qt.setFontItalic(true);
    if (format.underline)
        qt.setFontUnderline(true);
    if (format.strikeOut)
        qt.setFontStrikeOut(true);
    if (format.textColor)
        qt.setForeground(ToQColor(*format.textColor));
    if (format.backgroundColor)
        qt.setBackground(ToQColor(*format.backgroundColor));
    return qt;
}

CharacterFormat RichTextConverter::FromQt(const QTextCharFormat& format)
{
    CharacterFormat model;
    model.face = FaceOf(format);
    model.halfPoints = HalfPointsOf(format);
    model.bold = format.hasProperty(QTextFormat::FontWeight) && format.fontWeight() >= QFont::Bold;
    model.italic = format.fontItalic();
    model.underline = format.fontUnderline();
    model.strikeOut = format.fontStrikeOut();
    model.textColor = ColorOfBrush(format, QTextFormat::ForegroundBrush);
    model.backgroundColor = ColorOfBrush(format, QTextFormat::BackgroundBrush);
    return model;
}
