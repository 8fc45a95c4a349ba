// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>

enum class ParagraphAlignment : std::uint8_t { Left, Center, Right, Justify };

// The numbering of a list item. Bullet and the numbered kinds map one to one
// onto RTF's \levelnfc values and Qt's list styles.
enum class ListKind : std::uint8_t { None, Bullet, Decimal, LowerAlpha, UpperAlpha, LowerRoman, UpperRoman };

// The largest list level RTF has (\ilvl0 to \ilvl8).
constexpr int kMaxListLevel = 8;

// The deepest heading level, as in HTML and Markdown.
constexpr int kMaxHeadingLevel = 6;

// The paragraph formats a body keeps. Lengths are in twips (1/20 point), as
// RTF has them. A list item belongs to list listNumber (1, 2, ... in order of
// first use in the document; 0 when listKind is None): the items of one list
// number on from each other, whatever lies between them.
struct ParagraphFormat {
    ParagraphAlignment alignment = ParagraphAlignment::Left;
    int leftIndent = 0;
    int rightIndent = 0;
    int firstLineIndent = 0; // relative to leftIndent, negative for a hanging indent
    int spaceBefore = 0;
    int spaceAfter = 0;
    // 0: single. With lineSpacingMultiple, a multiple of single spacing in
    // 240ths; otherwise at least this many twips, or exactly -lineSpacing
    // twips when negative (RTF's \sl and \slmult).
    int lineSpacing = 0;
    bool lineSpacingMultiple = false;
    ListKind listKind = ListKind::None;
    int listLevel = 0; // 0 to kMaxListLevel
    int listNumber = 0;
    // 1 to kMaxHeadingLevel for a heading (RTF's \outlinelevel, counted from 1); 0: body text.
    int headingLevel = 0;

    bool operator==(const ParagraphFormat&) const = default;
};
