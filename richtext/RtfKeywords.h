#pragma once

#include <cstdint>
#include <string_view>

// What the reader does with a control word it knows.
enum class RtfAction : std::uint8_t {
    SkipDestination, // the rest of the group is not text shown to the user
    FontTable,
    ColorTable,
    UnicodePair,     // \upr: an ANSI group followed by a \*\ud group with the same text in Unicode
    UnicodeText,     // \ud
    ParagraphBreak,
    Character,       // a character given by the table (\tab, \emdash, ...)
    UnicodeFallbackCount, // \ucN
    Plain,
    Bold,
    Italic,
    Underline,
    UnderlineNone,
    StrikeOut,
    Hidden,
    Font,
    FontSize,
    TextColor,
    BackgroundColor,
    DocumentCodePage, // \ansi, \mac, \pc, \pca: the code page is in the table
    AnsiCodePage,     // \ansicpgN
    DefaultFont,
    FontCharset,
    FontCodePage,
    Red,
    Green,
    Blue,
};

struct RtfKeyword {
    RtfAction action = RtfAction::SkipDestination;
    // The character of RtfAction::Character, or the code page of RtfAction::DocumentCodePage.
    std::uint16_t value = 0;
};

// The control words the reader acts on; nullptr for every other word, which
// the reader ignores.
const RtfKeyword* FindRtfKeyword(std::string_view word);

// Windows code page of an RTF \fcharset number; 0 when the charset names none.
int CodePageOfCharset(int charset);
