// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "richtext/RichTextDocument.h"

#include <QString>
#include <functional>

// A body as Markdown (CommonMark with pipe tables and ~~strikethrough~~),
// written from the document model alone: what it writes depends on no font,
// locale or other setting of the machine. Paragraphs, bold, italic,
// strikethrough, monospace faces as code, headings, links, bulleted and
// numbered lists with their nesting, tables (the first row as header) and pictures. Colours,
// sizes, faces and alignment have no Markdown and are left out.
class MarkdownWriter {
public:
    // The Markdown that stands for a picture: a link to its file, or text
    // naming it; the index counts the body's pictures from 1.
    using PictureText = std::function<QString(const Picture& picture, int index)>;

    static QString Write(const RichTextDocument& document, const PictureText& pictureText);
};
