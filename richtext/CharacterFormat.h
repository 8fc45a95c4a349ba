// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <cstdint>
#include <optional>

struct RgbColor {
    std::uint8_t red = 0;
    std::uint8_t green = 0;
    std::uint8_t blue = 0;

    bool operator==(const RgbColor&) const = default;
};

// The largest font size a body keeps, 1638 points, as in common word processors.
constexpr int kMaxHalfPoints = 3276;

// Where text stands against the line: raised or lowered in a smaller size
// (RTF's \super and \sub, HTML's <sup> and <sub>).
enum class VerticalPlace : std::uint8_t { Normal, Superscript, Subscript };

// The character formats a body keeps. An empty face, a zero size and an absent
// colour mean "the editor's default", so a body does not pin the editor's font.
struct CharacterFormat {
    QString face;
    int halfPoints = 0;
    bool bold = false;
    bool italic = false;
    bool underline = false;
    bool strikeOut = false;
    std::optional<RgbColor> textColor;
    std::optional<RgbColor> backgroundColor;
    // The address the text links to (an RTF HYPERLINK field); empty: no link.
    QString link;
    VerticalPlace vertical = VerticalPlace::Normal;
    // Raised (positive) or lowered in half points, in the same size (\upN, \dnN).
    int baselineShift = 0;

    bool operator==(const CharacterFormat&) const = default;
};
