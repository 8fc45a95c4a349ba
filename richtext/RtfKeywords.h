// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <string_view>

// What the reader does with a control word it knows.
enum class RtfAction : std::uint8_t {
    SkipDestination, // the rest of the group is not text shown to the user
    FontTable,
    ColorTable,
    UnicodePair, // \upr: an ANSI group followed by a \*\ud group with the same text in Unicode
    UnicodeText, // \ud
    ParagraphBreak,
    Character,            // a character given by the table (\tab, \emdash, ...)
    UnicodeFallbackCount, // \ucN
    Plain,
    Bold,
    Italic,
    Underline,
    UnderlineNone,
    StrikeOut,
    VerticalPlace, // \super, \sub, \nosupersub; value: VerticalPlace
    BaselineUp,    // \upN
    BaselineDown,  // \dnN
    Hidden,
    Font,
    FontSize,
    TextColor,
    BackgroundColor,
    DocumentCodePage, // \ansi, \mac, \pc, \pca: the code page is in the table
    AnsiCodePage,     // \ansicpgN
    DefaultFont,
    DefaultCharacterFormat, // \defchp: its \fs is the document's default size
    FontCharset,
    FontCodePage,
    Red,
    Green,
    Blue,
    // Paragraph formats; the paragraph property's place is in value.
    ParagraphDefaults,   // \pard
    Alignment,           // value: ParagraphAlignment
    ParagraphLength,     // value: ParagraphLengthWord
    LineSpacingMultiple, // \slmult
    ListOverride,        // \ls
    ListLevel,           // \ilvl
    OutlineLevel,        // \outlinelevel
    // Lists as the list table defines them.
    ListTable,
    ListOverrideTable,
    ListDefinition,      // \list
    ListLevelDefinition, // \listlevel
    LevelNumberFormat,   // \levelnfc, \levelnfcn
    ListId,              // \listid
    ListOverrideEntry,   // \listoverride
    // Lists of older writers (\pn).
    OldNumbering,
    OldNumberingLevel,  // value: 1 for \pnlvlbody, 2 for \pnlvlblt, 0 for \pnlvlN
    OldNumberingFormat, // value: ListKind
    // Tables.
    InTable,     // \intbl
    TableLevel,  // \itap
    RowDefaults, // \trowd
    CellEdge,    // \cellx
    CellEnd,     // \cell
    RowEnd,      // \row
    // Pictures and objects.
    Picture,          // \pict
    PictureType,      // value: PictureKind
    PictureDimension, // value: PictureDimensionWord
    Object,           // \object
    Shape,            // \shp
    PictureWrapper,   // \shppict: its \pict is the picture to show
    // Fields: the instruction of a HYPERLINK field gives the link of its result.
    FieldInstruction, // \fldinst
};

enum class ParagraphLengthWord : std::uint16_t { Left, Right, FirstLine, Before, After, LineSpacing };
enum class PictureDimensionWord : std::uint16_t { PixelWidth, PixelHeight, GoalWidth, GoalHeight, ScaleX, ScaleY };

struct RtfKeyword {
    RtfAction action = RtfAction::SkipDestination;
    // The character of RtfAction::Character, the code page of
    // RtfAction::DocumentCodePage, or the kind of property named above.
    std::uint16_t value = 0;
};

// The control words the reader acts on; nullptr for every other word, which
// the reader ignores.
const RtfKeyword* FindRtfKeyword(std::string_view word);

// Windows code page of an RTF \fcharset number; 0 when the charset names none.
int CodePageOfCharset(int charset);
