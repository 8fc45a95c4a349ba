// SPDX-License-Identifier: GPL-3.0-or-later
#include "exchange/BodyFormats.h"

#include "exchange/MarkdownWriter.h"
#include "richtext/RtfReader.h"
#include "richtext/RtfText.h"
#include "richtext/qt/RichTextConverter.h"

#include <QRegularExpression>
#include <QTextDocument>

void BodyFormats::Load(QTextDocument& document, std::string_view rtf)
{
    document.setUndoRedoEnabled(false);
    RichTextConverter::LoadRtf(document, rtf);
}

QString BodyFormats::PlainText(std::string_view rtf) { return PlainTextOfRtf(rtf); }

QString BodyFormats::Markdown(std::string_view rtf)
{
    return MarkdownWriter::Write(RtfReader::Read(rtf),
                                 [](const Picture& picture, int) { return MarkdownWriter::NamedBox(picture); });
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
