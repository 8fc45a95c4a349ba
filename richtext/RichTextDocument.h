#pragma once

#include "richtext/CharacterFormat.h"

#include <QString>
#include <QStringView>
#include <vector>

struct TextRun {
    QString text;
    CharacterFormat format;

    bool operator==(const TextRun&) const = default;
};

struct Paragraph {
    std::vector<TextRun> runs;

    bool operator==(const Paragraph&) const = default;
};

// A body as paragraphs of formatted runs. The document is kept canonical, so
// that two documents showing the same formatted text compare equal: runs are
// never empty, neighbouring runs differ in format, and no run holds a
// paragraph break. A tab and a line break (U+2028) are ordinary characters of
// a run. There is always at least one paragraph.
class RichTextDocument {
public:
    RichTextDocument();

    static RichTextDocument FromPlainText(QStringView text);

    // Appends to the last paragraph; every paragraph break in the text
    // (see IsParagraphBreak) starts a new paragraph, "\r\n" counting as one.
    void AppendText(QStringView text, const CharacterFormat& format);
    void AppendParagraph();
    // Drops the last paragraph if it is empty and not the only one.
    void DropEmptyLastParagraph();

    const std::vector<Paragraph>& Paragraphs() const { return m_paragraphs; }

    // The text as the body editor shows it: paragraphs joined by "\n", a line
    // break as "\n" and a no-break space as " " (QTextDocument::toPlainText).
    QString PlainText() const;

    bool operator==(const RichTextDocument&) const = default;

    // Characters that a text editor turns into a paragraph boundary when they
    // are inserted: LF, CR, U+2029 and the two frame markers U+FDD0/U+FDD1.
    static bool IsParagraphBreak(char16_t c)
    {
        return c <= u'\r' ? (c == u'\n' || c == u'\r') : (c >= 0x2029 && (c == 0x2029 || c == 0xFDD0 || c == 0xFDD1));
    }

private:
    friend class RtfParser; // appends text it has already split at paragraph breaks

    void AppendToLastParagraph(QStringView text, const CharacterFormat& format);

    std::vector<Paragraph> m_paragraphs;
};
