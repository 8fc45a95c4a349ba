// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "richtext/RichTextDocument.h"
#include "text/Replacement.h"
#include "text/TextPattern.h"

#include <functional>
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
    // Whether the match of that number (from 0, in the order of Contexts) is
    // to be replaced; no choice replaces every match.
    using MatchChoice = std::function<bool(int match)>;

    DocumentReplace(TextPattern pattern, QString replacement);

    // How many matches were replaced; `contexts`, when given, gets every
    // match (chosen or not) in its paragraph's context.
    int ReplaceIn(RichTextDocument& document, const MatchChoice& choice = {},
                  std::vector<MatchInContext>* contexts = nullptr) const;
    // The body (RTF) with the chosen matches replaced; none when nothing was
    // replaced, so an untouched body keeps its bytes.
    std::optional<ReplacedBody> ReplaceInBody(std::string_view rtf, const MatchChoice& choice = {}) const;

    // The replacement's paragraph breaks as line breaks: a replacement never splits a paragraph.
    static QString WithLineBreaks(const QString& text);

private:
    // The paragraph's matches that may be replaced (none swallows a picture).
    std::vector<TextMatch> Replaceable(const Paragraph& paragraph, const QString& text) const;
    // A walk through the document's matches: the choice, the next match's number and where contexts go.
    struct Walk {
        const MatchChoice& choice;
        int& ordinal;
        std::vector<MatchInContext>* contexts;
    };
    int ReplaceInParagraph(RichTextDocument& document, std::size_t paragraph, Walk walk) const;

    TextPattern m_pattern;
    QString m_replacement;
};
