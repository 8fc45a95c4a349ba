// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "richtext/RichTextDocument.h"
#include "text/TextPattern.h"

#include <optional>
#include <string>
#include <string_view>

// Replaces the matches of a pattern in a body's document model, paragraph by
// paragraph, so that everything around them keeps its format: the runs, the
// paragraph formats, list items, table cells and pictures. The replacement
// takes the format of the match's first character; its line ends become line
// breaks (it never splits a paragraph). A match that would swallow a picture
// is left alone: replacing text never removes a picture.
class DocumentReplace {
public:
    DocumentReplace(TextPattern pattern, QString replacement);

    // How many matches were replaced.
    int ReplaceIn(RichTextDocument& document) const;
    // The body (RTF) with the matches replaced, and their count; none when
    // nothing matched, so an untouched body keeps its bytes.
    struct ReplacedBody {
        std::string rtf;
        int replaced = 0;
    };
    std::optional<ReplacedBody> ReplaceInBody(std::string_view rtf) const;

private:
    int ReplaceInParagraph(RichTextDocument& document, std::size_t paragraph) const;

    TextPattern m_pattern;
    QString m_replacement;
};
