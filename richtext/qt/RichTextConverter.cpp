// SPDX-License-Identifier: GPL-3.0-or-later
#include "richtext/qt/RichTextConverter.h"

#include "richtext/RtfReader.h"
#include "richtext/RtfWriter.h"
#include "richtext/qt/PictureImages.h"

#include <QColor>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextList>
#include <QTextTable>
#include <algorithm>
#include <array>
#include <cmath>
#include <map>

namespace {

// Carries bodies between RichTextDocument and QTextDocument in both directions. Fill clears the
// target and has DocumentFiller replay the model paragraph by paragraph at a moving cursor, making
// a table or list when its first paragraph comes; ToModel walks blocks and fragments back,
// numbering tables and lists as it first meets them. The default font ties the two: Fill stores it
// as properties of the document and writes it onto text naming no font, and ToModel reads the
// properties to take it off again. Lengths are twips in the model and pixels in Qt; font sizes are
// half points and points.
std::optional<RgbColor> ColorOfBrush(const QTextCharFormat& format, QTextFormat::Property property)
{
    if (!format.hasProperty(property))
        return std::nullopt;
    const QBrush brush = format.brushProperty(property);
    // A QBrush without a pattern still has a color, black by default, so it must not be taken for
    // a color the text was given.
    if (brush.style() == Qt::NoBrush)
        return std::nullopt;
    // Alpha has no place in RgbColor and is dropped here.
    const QColor color = brush.color().toRgb();
    return RgbColor{std::uint8_t(color.red()), std::uint8_t(color.green()), std::uint8_t(color.blue())};
}

QColor ToQColor(const RgbColor& color) { return QColor(color.red, color.green, color.blue); }

// Takes the first family of the list and falls back to the single family property. With neither
// set the result is empty, which the model reads as naming no font.
QString FaceOf(const QTextCharFormat& format)
{
    const QStringList families = format.fontFamilies().toStringList();
    if (!families.isEmpty())
        return families.front();
    return format.stringProperty(QTextFormat::FontFamily);
}

// The shift of \upN and \dnN exactly, beside Qt's offset in percent of the font's height.
constexpr int kBaselineShiftProperty = QTextFormat::UserProperty + 0x5160;
// Stands in for the size where a format has none, so that the percentage in SetVerticalPlace never
// divides by zero.
constexpr double kDefaultHalfPoints = 24;

// The document's default font travels with the QTextDocument as these properties.
constexpr char kDefaultFaceProperty[] = "quillsafeDefaultFace";
constexpr char kDefaultHalfPointsProperty[] = "quillsafeDefaultHalfPoints";

// Superscript or subscript and the baseline shift are independent of each other; a format may set
// both.
void SetVerticalPlace(QTextCharFormat& qt, const CharacterFormat& format)
{
    if (format.vertical == VerticalPlace::Superscript)
        qt.setVerticalAlignment(QTextCharFormat::AlignSuperScript);
    else if (format.vertical == VerticalPlace::Subscript)
        qt.setVerticalAlignment(QTextCharFormat::AlignSubScript);
    if (format.baselineShift != 0) {
        // Qt wants the shift relative to the font: a shift of 6 on text of 24 half points becomes
        // an offset of 25 percent.
        const double size = format.halfPoints > 0 ? format.halfPoints : kDefaultHalfPoints;
        qt.setBaselineOffset(100.0 * format.baselineShift / size);
        // FromQt reads the shift from this property alone. The percentage only serves the display,
        // and getting the shift back from it would need the size and a rounding.
        qt.setProperty(kBaselineShiftProperty, format.baselineShift);
    }
}

// The alignments the model has no word for, such as middle or top, become Normal.
VerticalPlace VerticalPlaceOf(const QTextCharFormat& format)
{
    switch (format.verticalAlignment()) {
    case QTextCharFormat::AlignSuperScript: return VerticalPlace::Superscript;
    case QTextCharFormat::AlignSubScript: return VerticalPlace::Subscript;
    default: return VerticalPlace::Normal;
    }
}

int HalfPointsOf(const QTextCharFormat& format)
{
    if (!format.hasProperty(QTextFormat::FontPointSize))
        return 0;
    // Rounded to the nearest half point: 10.3 points give 20.6 and so 21.
    const double halfPoints = std::round(format.fontPointSize() * 2);
    // Limited while still a double, so that the conversion to int cannot overflow. Sizes that
    // round to less than 1 give 0, the model's mark for no size.
    return halfPoints >= 1 ? int(std::min(halfPoints, double(kMaxHalfPoints))) : 0;
}

} // namespace

void RichTextConverter::LoadRtf(QTextDocument& document, std::string_view rtf) { Fill(document, RtfReader::Read(rtf)); }

std::string RichTextConverter::SaveRtf(const QTextDocument& document) { return RtfWriter::Write(ToModel(document)); }

namespace {

constexpr double kTwipsPerPixel = 15.0; // 1440 twips an inch at 96 dpi
constexpr int kTextWidthTwips = 9360;   // 6.5 inches: a page's text width
// A multiple of 240 is single spacing, 100 percent in Qt; 360 is one and a half lines.
constexpr double kSingleSpacing = 240.0;
// The position of a style is the value of its ListKind, and it is used both ways: AddToList
// indexes with the kind, FromQtBlock turns a found position into one. A new kind needs its style
// at the same place. Entry 0 only holds the place of ListKind::None.
constexpr std::array<QTextListFormat::Style, 7> kListStyles = {
    QTextListFormat::ListStyleUndefined, QTextListFormat::ListDisc,       QTextListFormat::ListDecimal,
    QTextListFormat::ListLowerAlpha,     QTextListFormat::ListUpperAlpha, QTextListFormat::ListLowerRoman,
    QTextListFormat::ListUpperRoman};

// Limits the length to 22 inches either way before rounding, so absurd margins cannot overflow the
// int. 48 pixels give 720 twips.
int Twips(double pixels) { return int(std::lround(std::clamp(pixels * kTwipsPerPixel, -31680.0, 31680.0))); }

// Sets only what differs from the defaults, so a plain paragraph gets an empty block format.
// FromQtBlock reads the unset properties back as zeros.
QTextBlockFormat ToQtBlock(const ParagraphFormat& format)
{
    QTextBlockFormat block;
    // Indexed by ParagraphAlignment, so the order must follow its enumerators.
    static constexpr Qt::Alignment kAlignments[] = {Qt::AlignLeft, Qt::AlignHCenter, Qt::AlignRight, Qt::AlignJustify};
    if (format.alignment != ParagraphAlignment::Left)
        block.setAlignment(kAlignments[std::size_t(format.alignment)]);
    const std::pair<void (QTextBlockFormat::*)(qreal), int> lengths[] = {
        {&QTextBlockFormat::setLeftMargin, format.leftIndent},
        {&QTextBlockFormat::setRightMargin, format.rightIndent},
        {&QTextBlockFormat::setTextIndent, format.firstLineIndent},
        {&QTextBlockFormat::setTopMargin, format.spaceBefore},
        {&QTextBlockFormat::setBottomMargin, format.spaceAfter}};
    // The test is for not zero rather than for positive, because a hanging first line has a
    // negative indent: -360 twips become -24 pixels.
    for (const auto& [set, twips] : lengths) {
        if (twips != 0)
            (block.*set)(twips / kTwipsPerPixel);
    }
    // The sign and the flag choose the kind of spacing: 360 as a multiple is 150 percent, 300
    // without the flag is at least 20 pixels, and -300 is exactly 20 pixels.
    if (format.lineSpacing != 0 && format.lineSpacingMultiple)
        block.setLineHeight(format.lineSpacing * 100.0 / kSingleSpacing, QTextBlockFormat::ProportionalHeight);
    else if (format.lineSpacing > 0)
        block.setLineHeight(format.lineSpacing / kTwipsPerPixel, QTextBlockFormat::MinimumHeight);
    else if (format.lineSpacing < 0)
        block.setLineHeight(-format.lineSpacing / kTwipsPerPixel, QTextBlockFormat::FixedHeight);
    if (format.headingLevel > 0)
        block.setHeadingLevel(format.headingLevel);
    return block;
}

ParagraphAlignment AlignmentOf(Qt::Alignment alignment)
{
    // Qt::Alignment is a set of flags that may hold vertical ones too, so single bits are tested
    // instead of comparing whole values. With no horizontal bit set the result is Left.
    if (alignment & Qt::AlignHCenter)
        return ParagraphAlignment::Center;
    if (alignment & Qt::AlignJustify)
        return ParagraphAlignment::Justify;
    if (alignment & (Qt::AlignRight | (alignment & Qt::AlignAbsolute ? Qt::AlignRight : Qt::AlignTrailing)))
        return ParagraphAlignment::Right;
    return ParagraphAlignment::Left;
}

// The reverse of the line height part of ToQtBlock. SingleHeight and LineDistanceHeight leave the
// format as it came in.
void SetLineSpacing(ParagraphFormat& format, const QTextBlockFormat& block)
{
    const double height = block.lineHeight();
    switch (QTextBlockFormat::LineHeightTypes(block.lineHeightType())) {
    case QTextBlockFormat::ProportionalHeight:
        // 150 percent give 360. Heights above 1000 percent stop at 2400.
        format.lineSpacing = int(std::lround(std::clamp(height, 0.0, 1000.0) * kSingleSpacing / 100.0));
        // Explicit single spacing is the same as none, so 100 percent is stored as 0 without the
        // flag, and so is a height of 0.
        format.lineSpacingMultiple = format.lineSpacing != 240 && format.lineSpacing != 0;
        if (!format.lineSpacingMultiple)
            format.lineSpacing = 0;
        return;
    // The sign tells minimum from exact height, so a negative height is raised to 0 here and
    // below; otherwise it would turn into the other kind.
    case QTextBlockFormat::MinimumHeight: format.lineSpacing = std::max(Twips(height), 0); return;
    case QTextBlockFormat::FixedHeight: format.lineSpacing = -std::max(Twips(height), 0); return;
    default: return;
    }
}

// Leaves listNumber unset, since numbering needs the lists of the whole document; ToModel adds it.
ParagraphFormat FromQtBlock(const QTextBlock& block)
{
    const QTextBlockFormat qt = block.blockFormat();
    ParagraphFormat format;
    format.alignment = AlignmentOf(qt.alignment());
    format.leftIndent = Twips(qt.leftMargin());
    format.rightIndent = Twips(qt.rightMargin());
    format.firstLineIndent = Twips(qt.textIndent());
    format.spaceBefore = Twips(qt.topMargin());
    format.spaceAfter = Twips(qt.bottomMargin());
    SetLineSpacing(format, qt);
    format.headingLevel = std::clamp(qt.headingLevel(), 0, kMaxHeadingLevel);
    if (const QTextList* list = block.textList()) {
        const QTextListFormat::Style style = list->format().style();
        // The search skips the placeholder at entry 0. A style that is not in the table, such as a
        // circle or a square, becomes a plain bullet.
        const auto kind = std::find(kListStyles.begin() + 1, kListStyles.end(), style);
        format.listKind = kind == kListStyles.end() ? ListKind::Bullet : ListKind(kind - kListStyles.begin());
        // Qt counts list indents from 1 and the model counts levels from 0; AddToList adds the 1
        // again.
        format.listLevel = std::clamp(list->format().indent() - 1, 0, kMaxListLevel);
    }
    return format;
}

// The table directly in the document's root frame that holds the position.
QTextTable* OutermostTable(const QTextDocument& document, const QTextBlock& block)
{
    QTextFrame* frame = QTextCursor(block).currentFrame();
    QTextTable* table = nullptr;
    // Climbs from the innermost frame outwards and overwrites the table at each one met, so a
    // nested table gives way to the one around it. A block outside tables yields null.
    for (; frame && frame != document.rootFrame(); frame = frame->parentFrame()) {
        if (auto* candidate = qobject_cast<QTextTable*>(frame))
            table = candidate;
    }
    return table;
}

TableFormat FormatOfTable(const QTextTable& table)
{
    TableFormat format;
    const QList<QTextLength> constraints = table.format().columnWidthConstraints();
    // Gives exactly one width for each column, because MoveToCell takes the number of columns from
    // the number of widths.
    for (int column = 0; column < table.columns(); ++column) {
        // Qt may hold fewer constraints than columns; the default QTextLength is of variable
        // length and ends in the last branch.
        const QTextLength length = column < constraints.size() ? constraints[column] : QTextLength();
        // Percentages are taken of the page's text width, so 25 percent make 2340 twips. Columns
        // of variable width get an equal share, 3120 twips each of three.
        if (length.type() == QTextLength::FixedLength)
            format.columnWidths.push_back(Twips(length.rawValue()));
        else if (length.type() == QTextLength::PercentageLength)
            format.columnWidths.push_back(int(std::lround(length.rawValue() * kTextWidthTwips / 100.0)));
        else
            format.columnWidths.push_back(kTextWidthTwips / std::max(table.columns(), 1));
    }
    return format;
}

// Puts a model's paragraphs into a document one after another.
class DocumentFiller {
public:
    // Expects an empty document: the cursor starts at its beginning, and a first paragraph outside
    // a table fills the block that is already there.
    DocumentFiller(QTextDocument& document, const DocumentFont& defaultFont)
        : m_document(document), m_cursor(&document), m_defaultFont(defaultFont)
    {
    }

    // Must be called for index 0, 1, 2 and so on without gaps, since the cursor, the current table
    // and the lists carry over from one call to the next.
    void Add(const RichTextDocument& model, std::size_t index)
    {
        const Paragraph& paragraph = model.Paragraphs()[index];
        const Paragraph* previous = index > 0 ? &model.Paragraphs()[index - 1] : nullptr;
        // Finds the block to fill. Qt keeps a block behind a table, so the first paragraph after
        // one moves there instead of inserting a block, which would leave an empty line.
        if (paragraph.cell.InTable())
            MoveToCell(model, paragraph, previous);
        else if (previous && previous->cell.InTable())
            m_cursor = QTextCursor(m_table->lastCursorPosition().block().next());
        else if (previous)
            m_cursor.insertBlock(QTextBlockFormat(), QTextCharFormat());
        // Has to come before AddToList: setBlockFormat replaces the whole format, including the
        // tie between a block and its list.
        m_cursor.setBlockFormat(ToQtBlock(paragraph.format));
        AddToList(paragraph.format);
        for (const TextRun& run : paragraph.runs) {
            if (run.picture) {
                QTextImageFormat image = PictureImages::ToImageFormat(m_document, *run.picture);
                // Merged over the image format so that the run's link and other formatting stay on
                // the picture, where FromQt finds them again.
                image.merge(Shown(run.format));
                m_cursor.insertImage(image);
            } else {
                m_cursor.insertText(run.text, Shown(run.format));
            }
        }
    }

private:
    // Text naming no font is shown in the document's default font.
    QTextCharFormat Shown(CharacterFormat format) const
    {
        if (format.face.isEmpty())
            format.face = m_defaultFont.face;
        // With a default of 22, text without a size is shown at 11 points and read back as 22,
        // which ToModel turns into 0 again. Text that names the default size itself also comes
        // back as 0.
        if (format.halfPoints == 0)
            format.halfPoints = m_defaultFont.halfPoints;
        return RichTextConverter::ToQt(format);
    }

    void MoveToCell(const RichTextDocument& model, const Paragraph& paragraph, const Paragraph* previous)
    {
        const CellPlace& cell = paragraph.cell;
        // A table is made whole at its first paragraph, so its rows must be counted ahead. Each
        // cell's column has to be below the number of column widths.
        if (!previous || previous->cell.table != cell.table) {
            const TableFormat& format = model.Tables()[std::size_t(cell.table)];
            m_table =
                m_cursor.insertTable(RowsOf(model, cell.table), int(format.columnWidths.size()), TableFormatOf(format));
        }
        // A further paragraph of the same cell gets a new block, with empty formats so that it
        // takes over nothing from the one before. Another cell already has its first block.
        if (previous && previous->cell == cell)
            m_cursor.insertBlock(QTextBlockFormat(), QTextCharFormat());
        else
            m_cursor = m_table->cellAt(cell.row, cell.column).firstCursorPosition();
    }

    // The highest row used plus one, so a row without paragraphs still counts when a later one has
    // some.
    static int RowsOf(const RichTextDocument& model, int table)
    {
        int rows = 0;
        for (const Paragraph& paragraph : model.Paragraphs()) {
            if (paragraph.cell.table == table)
                rows = std::max(rows, paragraph.cell.row + 1);
        }
        return rows;
    }

    static QTextTableFormat TableFormatOf(const TableFormat& format)
    {
        QTextTableFormat table;
        QList<QTextLength> widths;
        // FixedLength is the type FormatOfTable turns back into twips directly: 3120 twips are 208
        // pixels and 3120 twips again.
        for (const int width : format.columnWidths)
            widths.append(QTextLength(QTextLength::FixedLength, width / kTwipsPerPixel));
        table.setColumnWidthConstraints(widths);
        // Border, spacing and padding are for display only; FormatOfTable reads nothing but the
        // widths.
        table.setBorder(1);
        table.setBorderCollapse(true);
        table.setCellSpacing(0);
        table.setCellPadding(3);
        return table;
    }

    void AddToList(const ParagraphFormat& format)
    {
        if (format.listKind == ListKind::None)
            return;
        // Paragraphs with the same listNumber join one QTextList even when others stand between
        // them, so the numbering goes on. Style and level come from the first of them.
        const auto list = m_lists.find(format.listNumber);
        if (list != m_lists.end()) {
            list->second->add(m_cursor.block());
            return;
        }
        QTextListFormat listFormat;
        listFormat.setStyle(kListStyles[std::size_t(format.listKind)]);
        listFormat.setIndent(format.listLevel + 1);
        // createList also makes the current block the first item, so it needs no add of its own.
        m_lists.emplace(format.listNumber, m_cursor.createList(listFormat));
    }

    QTextDocument& m_document;
    QTextCursor m_cursor;
    DocumentFont m_defaultFont;
    // The table entered last; Add still needs it to find the block behind the table.
    QTextTable* m_table = nullptr;
    // Keyed by the model's listNumber. The lists belong to the document, the map only points to
    // them.
    std::map<int, QTextList*> m_lists;
};

// Text in the document's default font is kept as naming no font.
DocumentFont DefaultFontOf(const QTextDocument& document)
{
    // A document without these properties gives an empty face and size 0, and then ToModel's
    // comparisons take no font away.
    return DocumentFont{document.property(kDefaultFaceProperty).toString(),
                        document.property(kDefaultHalfPointsProperty).toInt()};
}

// A character format whose size is given relative to the document's font,
// as pasted HTML headings have it, in points. Factors as Qt applies them.
int HalfPointsOfAdjustment(const QTextCharFormat& format, const QTextDocument& document)
{
    static constexpr double kFactors[] = {0.7, 0.8, 1.0, 1.2, 1.5, 2.0, 2.4};
    // Adjustments run from -2 to 4 and are moved to 0 to 6. An adjustment of 3 on a 10 point font
    // takes the factor 2.0 and gives 40 half points.
    const int index = std::clamp(format.intProperty(QTextFormat::FontSizeAdjustment) + 2, 0, 6);
    const double points = document.defaultFont().pointSizeF() * kFactors[index];
    // pointSizeF is -1 for a font set in pixels; the negative product then gives 0, no size.
    return points > 0 ? int(std::lround(std::min(points * 2, double(kMaxHalfPoints)))) : 0;
}

} // namespace

void RichTextConverter::Fill(QTextDocument& document, const RichTextDocument& model)
{
    // Switching undo off also empties the undo stack, so nothing from before the load can be
    // undone into the new text. The former setting returns at the end.
    const bool undoRedo = document.isUndoRedoEnabled();
    document.setUndoRedoEnabled(false);
    document.clear();
    const DocumentFont& defaultFont = model.DefaultFont();
    document.setProperty(kDefaultFaceProperty, defaultFont.face);
    document.setProperty(kDefaultHalfPointsProperty, defaultFont.halfPoints);
    DocumentFiller filler(document, defaultFont);
    for (std::size_t i = 0; i < model.Paragraphs().size(); ++i)
        filler.Add(model, i);
    document.setUndoRedoEnabled(undoRedo);
}

RichTextDocument RichTextConverter::ToModel(const QTextDocument& document)
{
    RichTextDocument model;
    const DocumentFont defaultFont = DefaultFontOf(document);
    model.SetDefaultFont(defaultFont);
    // Both maps turn Qt's objects into the model's numbers, given in the order the walk first
    // meets them.
    std::map<const QTextTable*, int> tables;
    std::map<const QTextList*, int> lists;
    for (QTextBlock block = document.begin(); block != document.end(); block = block.next()) {
        // Skipped for the first block. The text, format and cell place set below go to whichever
        // paragraph is last, so this must come first in the round.
        if (block != document.begin())
            model.AppendParagraph();
        for (QTextBlock::iterator it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            if (!fragment.isValid())
                continue;
            CharacterFormat format = FromQt(fragment.charFormat());
            // A size of its own wins over a relative one. This has to happen before the comparison
            // with the default font, so that an adjusted size equal to the default is dropped too.
            if (format.halfPoints == 0 && fragment.charFormat().hasProperty(QTextFormat::FontSizeAdjustment))
                format.halfPoints = HalfPointsOfAdjustment(fragment.charFormat(), document);
            if (format.face == defaultFont.face)
                format.face.clear();
            if (format.halfPoints == defaultFont.halfPoints)
                format.halfPoints = 0;
            const std::optional<Picture> picture = fragment.charFormat().isImageFormat()
                ? PictureImages::FromImageFormat(document, fragment.charFormat().toImageFormat())
                : std::nullopt;
            if (picture) {
                // Equal pictures side by side share one fragment, with one character for each, so
                // the length is their number.
                for (qsizetype i = 0; i < fragment.length(); ++i)
                    model.AppendPicture(*picture, format);
            } else {
                model.AppendText(fragment.text(), format);
            }
        }
        ParagraphFormat paragraphFormat = FromQtBlock(block);
        // The size is taken before the insertion, so the first list gets number 1. For a list
        // already known, try_emplace changes nothing and gives its old number.
        if (paragraphFormat.listKind != ListKind::None)
            paragraphFormat.listNumber = lists.try_emplace(block.textList(), int(lists.size()) + 1).first->second;
        model.SetLastParagraphFormat(paragraphFormat);
        if (const QTextTable* table = OutermostTable(document, block)) {
            // The 0 only holds the place until AddTable gives the index, which happens once, at
            // the table's first block.
            const auto [entry, added] = tables.try_emplace(table, 0);
            if (added)
                entry->second = model.AddTable(FormatOfTable(*table));
            // Any position inside a cell finds it, so blocks of a nested table are placed in the
            // cell of the outer one.
            const QTextTableCell cell = table->cellAt(block.position());
            model.PlaceLastParagraph(CellPlace{entry->second, cell.row(), cell.column()});
        }
    }
    model.Normalize();
    return model;
}

// Sets only what the format has, so that unset properties stay apart from explicit ones; the
// reading side relies on hasProperty for sizes, weights and colors.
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
    SetVerticalPlace(qt, format);
    if (!format.link.isEmpty()) {
        qt.setAnchor(true);
        qt.setAnchorHref(format.link);
    }
    return qt;
}

CharacterFormat RichTextConverter::FromQt(const QTextCharFormat& format)
{
    CharacterFormat model;
    model.face = FaceOf(format);
    model.halfPoints = HalfPointsOf(format);
    // Weights shrink to two: demi-bold counts as plain, black as bold.
    model.bold = format.hasProperty(QTextFormat::FontWeight) && format.fontWeight() >= QFont::Bold;
    model.italic = format.fontItalic();
    // True for a single underline only; a wavy or dotted one is read as none.
    model.underline = format.fontUnderline();
    model.strikeOut = format.fontStrikeOut();
    model.vertical = VerticalPlaceOf(format);
    // Without the property this is 0, no shift.
    model.baselineShift = std::clamp(format.intProperty(kBaselineShiftProperty), -kMaxHalfPoints, kMaxHalfPoints);
    model.textColor = ColorOfBrush(format, QTextFormat::ForegroundBrush);
    model.backgroundColor = ColorOfBrush(format, QTextFormat::BackgroundBrush);
    // An anchor that is only a named target has no address, so its link stays empty.
    if (format.isAnchor())
        model.link = format.anchorHref();
    return model;
}
