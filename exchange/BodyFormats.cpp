// SPDX-License-Identifier: GPL-3.0-or-later
#include "exchange/BodyFormats.h"

#include "richtext/RtfReader.h"
#include "richtext/RtfText.h"
#include "richtext/qt/RichTextConverter.h"

#include <QRegularExpression>
#include <QTextDocument>

namespace {

bool IsEmphasised(const CharacterFormat& format)
{
    return format.bold || format.italic || format.underline || format.strikeOut;
}

// Markdown takes "**bold **" for plain text: an emphasised (or, as Qt
// writes it, underlined) run's spaces at
// either end are moved out of the emphasis before Qt writes it.
RichTextDocument WithUnemphasisedEdgeSpaces(const RichTextDocument& document)
{
    RichTextDocument result;
    bool firstParagraph = true;
    for (const Paragraph& paragraph : document.Paragraphs()) {
        if (!firstParagraph)
            result.AppendParagraph();
        firstParagraph = false;
        for (const TextRun& run : paragraph.runs) {
            if (!IsEmphasised(run.format)) {
                result.AppendText(run.text, run.format);
                continue;
            }
            CharacterFormat plain = run.format;
            plain.bold = plain.italic = plain.underline = plain.strikeOut = false;
            const QStringView text(run.text);
            qsizetype start = 0;
            qsizetype end = text.size();
            while (start < end && text[start].isSpace())
                ++start;
            while (end > start && text[end - 1].isSpace())
                --end;
            result.AppendText(text.left(start), plain);
            result.AppendText(text.sliced(start, end - start), run.format);
            result.AppendText(text.sliced(end), plain);
        }
    }
    return result;
}

} // namespace

void BodyFormats::Load(QTextDocument& document, std::string_view rtf)
{
    document.setUndoRedoEnabled(false);
    RichTextConverter::LoadRtf(document, rtf);
}

QString BodyFormats::PlainText(std::string_view rtf) { return PlainTextOfRtf(rtf); }

QString BodyFormats::Markdown(std::string_view rtf)
{
    QTextDocument document;
    document.setUndoRedoEnabled(false);
    RichTextConverter::Fill(document, WithUnemphasisedEdgeSpaces(RtfReader::Read(rtf)));
    return document.toMarkdown();
}

QString BodyFormats::HtmlPage(std::string_view rtf, const QString& title)
{
    QTextDocument document;
    Load(document, rtf);
    document.setMetaInformation(QTextDocument::DocumentTitle, title);
    return document.toHtml();
}

QString BodyFormats::HtmlFragment(std::string_view rtf)
{
    static const QRegularExpression body(QStringLiteral("<body[^>]*>(.*)</body>"),
                                         QRegularExpression::DotMatchesEverythingOption);
    const QString page = HtmlPage(rtf, {});
    const auto match = body.match(page);
    return match.hasMatch() ? match.captured(1) : page;
}

std::string BodyFormats::RtfOfPlainText(const QString& text) { return RtfFromPlainText(text); }

std::string BodyFormats::RtfOfMarkdown(const QString& markdown)
{
    QTextDocument document;
    document.setUndoRedoEnabled(false);
    document.setMarkdown(markdown);
    return RichTextConverter::SaveRtf(document);
}

std::string BodyFormats::RtfOfHtml(const QString& html)
{
    QTextDocument document;
    document.setUndoRedoEnabled(false);
    document.setHtml(html);
    return RichTextConverter::SaveRtf(document);
}
