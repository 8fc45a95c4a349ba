// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <vector>

// A manual as plain structure: sections, paragraphs, tagged items and
// unfilled lines of styled text. The manual pages and the Help page are both
// rendered from one such document, so they can never say different things.
struct ManualSpan {
    enum class Style { Plain, Bold, Italic };
    Style style;
    std::string text;
};
using ManualText = std::vector<ManualSpan>;

struct ManualBlock {
    enum class Kind { Section, Subsection, Paragraph, Tagged, Lines, IndentStart, IndentEnd };
    Kind kind;
    ManualText tag;                // Tagged: the term
    std::vector<ManualText> lines; // one for every kind but Lines, which keeps each
};

struct ManualDocument {
    std::string name;
    std::string version;
    std::string purpose;
    std::vector<ManualBlock> blocks;

    void Section(const std::string& title);
    void Subsection(const std::string& title);
    void Paragraph(ManualText text);
    void Tagged(ManualText tag, ManualText text);
    void Lines(std::vector<ManualText> lines);
    void IndentStart();
    void IndentEnd();
};

// Text as written in the command table: `code` shows in bold.
ManualText Prose(const std::string& text);
ManualText Bold(const std::string& text);
ManualText Italic(const std::string& text);
ManualText operator+(ManualText left, const ManualText& right);
