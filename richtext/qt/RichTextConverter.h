// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "richtext/RichTextDocument.h"

#include <QTextCharFormat>
#include <QTextDocument>
#include <string>
#include <string_view>

// Moves bodies between the headless model and the editors' QTextDocument.
// Only the formats of the model cross over: character formats, paragraph
// alignment, indents, spacing and line spacing (lengths at 96 dpi), lists
// (QTextList), tables (QTextTable, fixed column widths; tables nested in a
// cell become paragraphs of that cell, merged cells are split) and pictures
// (PictureImages) and links (anchors with an address). The document's default
// font is shown on the text naming no font and kept with the QTextDocument. Web addresses in the
// text itself are no anchors: the editors find them again after every load.
// No text is ever lost. Sizes are kept in half points, as RTF has them.
class RichTextConverter {
public:
    // Replaces the whole content of the document, without an undo step.
    static void LoadRtf(QTextDocument& document, std::string_view rtf);
    static std::string SaveRtf(const QTextDocument& document);

    static void Fill(QTextDocument& document, const RichTextDocument& model);
    static RichTextDocument ToModel(const QTextDocument& document);

    static QTextCharFormat ToQt(const CharacterFormat& format);
    static CharacterFormat FromQt(const QTextCharFormat& format);
};
