#include "richtext/RichTextDocument.h"

namespace {

constexpr char16_t kLineSeparator = 0x2028;
constexpr char16_t kParagraphSeparator = 0x2029;
constexpr char16_t kNoBreakSpace = 0x00A0;

} // namespace

RichTextDocument::RichTextDocument() : m_paragraphs(1) {}

RichTextDocument RichTextDocument::FromPlainText(QStringView text)
{
    RichTextDocument document;
    document.AppendText(text, CharacterFormat{});
    return document;
}

bool RichTextDocument::IsParagraphBreak(char16_t c)
{
    return c == u'\n' || c == u'\r' || c == kParagraphSeparator || c == 0xFDD0 || c == 0xFDD1;
}

void RichTextDocument::AppendText(QStringView text, const CharacterFormat& format)
{
    qsizetype start = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t c = text[i].unicode();
        if (!IsParagraphBreak(c))
            continue;
        AppendToLastParagraph(text.sliced(start, i - start), format);
        AppendParagraph();
        if (c == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n')
            ++i;
        start = i + 1;
    }
    AppendToLastParagraph(text.sliced(start), format);
}

void RichTextDocument::AppendToLastParagraph(QStringView text, const CharacterFormat& format)
{
    if (text.isEmpty())
        return;
    std::vector<TextRun>& runs = m_paragraphs.back().runs;
    if (!runs.empty() && runs.back().format == format)
        runs.back().text.append(text);
    else
        runs.push_back(TextRun{text.toString(), format});
}

void RichTextDocument::AppendParagraph()
{
    m_paragraphs.emplace_back();
}

void RichTextDocument::DropEmptyLastParagraph()
{
    if (m_paragraphs.size() > 1 && m_paragraphs.back().runs.empty())
        m_paragraphs.pop_back();
}

QString RichTextDocument::PlainText() const
{
    QString plain;
    for (const Paragraph& paragraph : m_paragraphs) {
        if (&paragraph != &m_paragraphs.front())
            plain.append(u'\n');
        for (const TextRun& run : paragraph.runs)
            plain.append(run.text);
    }
    for (QChar& c : plain) {
        if (c == kLineSeparator)
            c = u'\n';
        else if (c == kNoBreakSpace)
            c = u' ';
    }
    return plain;
}
