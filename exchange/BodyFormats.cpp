// SPDX-License-Identifier: GPL-3.0-or-later
#include "exchange/BodyFormats.h"

#include "exchange/MarkdownWriter.h"
#include "richtext/RtfReader.h"
#include "richtext/RtfText.h"
#include "richtext/qt/PictureImages.h"
#include "richtext/qt/RichTextConverter.h"

#include <QRegularExpression>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

void BodyFormats::Load(QTextDocument& document, std::string_view rtf)
{
    document.setUndoRedoEnabled(false);
    RichTextConverter::LoadRtf(document, rtf);
}

QString BodyFormats::PlainText(std::string_view rtf) { return PlainTextOfRtf(rtf); }

QString BodyFormats::Markdown(std::string_view rtf, const PictureAddress& address)
{
    return MarkdownWriter::Write(RtfReader::Read(rtf), [&](const Picture& picture, int) {
        const QString text = picture.IsDrawn() ? QString() : picture.KindName();
        return QStringLiteral("![%1](%2)").arg(text, address(picture));
    });
}

// Every picture's image format names the address instead of the document's
// own resource, so that the HTML written refers to it there.
void BodyFormats::PointPicturesAt(QTextDocument& document, const PictureAddress& address)
{
    std::vector<std::pair<int, int>> places; // position, length
    for (QTextBlock block = document.begin(); block != document.end(); block = block.next())
        for (QTextBlock::iterator it = block.begin(); !it.atEnd(); ++it)
            if (it.fragment().charFormat().isImageFormat())
                places.emplace_back(it.fragment().position(), it.fragment().length());
    QTextCursor cursor(&document);
    for (const auto& [position, length] : places) {
        // A fragment holds neighbouring pictures of one format: one at a time.
        for (int i = position; i < position + length; ++i) {
            cursor.setPosition(i);
            cursor.setPosition(i + 1, QTextCursor::KeepAnchor);
            QTextImageFormat format = cursor.charFormat().toImageFormat();
            if (const auto picture = PictureImages::FromImageFormat(document, format)) {
                format.setName(address(*picture));
                cursor.setCharFormat(format);
            }
        }
    }
}

QString BodyFormats::HtmlPage(std::string_view rtf, const QString& title, const PictureAddress& address)
{
    QTextDocument document;
    Load(document, rtf);
    PointPicturesAt(document, address);
    document.setMetaInformation(QTextDocument::DocumentTitle, title);
    return document.toHtml();
}

QString BodyFormats::HtmlFragment(std::string_view rtf, const PictureAddress& address)
{
    static const QRegularExpression body(QStringLiteral("<body[^>]*>(.*)</body>"),
                                         QRegularExpression::DotMatchesEverythingOption);
    const QString page = HtmlPage(rtf, {}, address);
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
