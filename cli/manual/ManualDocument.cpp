// SPDX-License-Identifier: GPL-3.0-or-later
#include "ManualDocument.h"

#include <utility>

// Builds a manual by appending one block per call, so the order of the calls is the order on the
// page. Prose() turns text with backticks into styled spans, and operator+ joins spans into one
// line. The two indent calls only leave markers in the same list, so a caller must pair them.
void ManualDocument::Section(const std::string& title)
{
    blocks.push_back({ManualBlock::Kind::Section, {}, {Prose(title)}});
}

void ManualDocument::Subsection(const std::string& title)
{
    blocks.push_back({ManualBlock::Kind::Subsection, {}, {Prose(title)}});
}

void ManualDocument::Paragraph(ManualText text)
{
    blocks.push_back({ManualBlock::Kind::Paragraph, {}, {std::move(text)}});
}

void ManualDocument::Tagged(ManualText tag, ManualText text)
{
    blocks.push_back({ManualBlock::Kind::Tagged, std::move(tag), {std::move(text)}});
}

void ManualDocument::Lines(std::vector<ManualText> lines)
{
    blocks.push_back({ManualBlock::Kind::Lines, {}, std::move(lines)});
}

void ManualDocument::IndentStart() { blocks.push_back({ManualBlock::Kind::IndentStart, {}, {}}); }

void ManualDocument::IndentEnd() { blocks.push_back({ManualBlock::Kind::IndentEnd, {}, {}}); }

ManualText Prose(const std::string& text)
{
    ManualText spans;
    bool code = false;
    std::string part;
    // Ends the span in hand: "use `x` now" becomes plain "use ", bold "x" and plain " now". Empty
    // parts are dropped, as when the text opens with a backtick.
    const auto flush = [&] {
        if (!part.empty())
            spans.push_back({code ? ManualSpan::Style::Bold : ManualSpan::Style::Plain, std::move(part)});
        part.clear();
    };
    for (const char c : text) {
        if (c != '`') {
            part += c;
            continue;
        }
        flush();
        code = !code;
    }
    // Saves what follows the last backtick; without a closing one, that rest is bold.
    flush();
    return spans;
}

ManualText Bold(const std::string& text) { return {{ManualSpan::Style::Bold, text}}; }

ManualText Italic(const std::string& text) { return {{ManualSpan::Style::Italic, text}}; }

ManualText operator+(ManualText left, const ManualText& right)
{
    left.insert(left.end(), right.begin(), right.end());
    return left;
}
