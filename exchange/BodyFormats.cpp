// SPDX-License-Identifier: GPL-3.0-or-later
#include "exchange/BodyFormats.h"

#include "exchange/MarkdownWriter.h"
#include "richtext/RtfReader.h"
#include "richtext/RtfText.h"
#include "richtext/qt/PictureImages.h"
#include "richtext/qt/RichTextConverter.h"

#include <QDir>
#include <QRegularExpression>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QUrl>
#include <utility>
#include <vector>

namespace {

// A data: address can be long: a marker names no more of it than this.
constexpr qsizetype kMaxMarkerName = 200;

// The places of the document's images, in order: position and length of each fragment.
std::vector<std::pair<int, int>> ImagePlaces(const QTextDocument& document)
{
    std::vector<std::pair<int, int>> places;
    for (QTextBlock block = document.begin(); block != document.end(); block = block.next())
        for (QTextBlock::iterator it = block.begin(); !it.atEnd(); ++it)
            if (it.fragment().charFormat().isImageFormat())
                places.emplace_back(it.fragment().position(), it.fragment().length());
    return places;
}

QImage ImportedImage(const QString& name, const BodyFormats::PictureFile& pictureFile)
{
    if (name.startsWith(u"data:")) {
        const qsizetype comma = name.indexOf(u',');
        return comma < 0 ? QImage() : QImage::fromData(QByteArray::fromBase64(name.sliced(comma + 1).toLatin1()));
    }
    const QUrl url(name);
    if (name.isEmpty() || !url.isRelative() || QDir::isAbsolutePath(url.path()))
        return {};
    const std::optional<QByteArray> bytes = pictureFile(url.path(QUrl::FullyDecoded));
    return bytes ? QImage::fromData(*bytes) : QImage();
}

// QTextDocument writes a nested list right after the item it belongs to
// ("<li>a</li><ul>...</ul>"), which other readers take for a list of its
// own; HTML has it inside that item. One pass over the list tags, its stack
// as deep as the lists are nested.
QString NestListsInItems(const QString& html)
{
    static const QRegularExpression tag(QStringLiteral("<(/?)(ul|ol|li)\\b[^>]*>"));
    static const QRegularExpression listOpens(QStringLiteral("\\s*<(ul|ol)\\b"));
    QString result;
    result.reserve(html.size());
    std::vector<bool> inItem; // for each open list: whether it was moved into the item before it
    bool nextListInItem = false;
    qsizetype copied = 0;
    for (auto match = tag.globalMatch(html); match.hasNext();) {
        const QRegularExpressionMatch found = match.next();
        const bool closing = !found.capturedView(1).isEmpty();
        const bool item = found.capturedView(2) == u"li";
        result += QStringView(html).sliced(copied, found.capturedStart() - copied);
        copied = found.capturedEnd();
        if (item && closing
            && listOpens
                   .match(html, copied, QRegularExpression::NormalMatch, QRegularExpression::AnchorAtOffsetMatchOption)
                   .hasMatch()) {
            nextListInItem = true; // this item ends after the list that follows
            continue;
        }
        result += found.capturedView();
        if (item)
            continue;
        if (!closing) {
            inItem.push_back(std::exchange(nextListInItem, false));
        } else if (!inItem.empty()) {
            if (inItem.back())
                result += QStringLiteral("</li>");
            inItem.pop_back();
        }
    }
    result += QStringView(html).sliced(copied);
    return result;
}

// QTextDocument writes a link whose text changes format as several links to
// one address, side by side; readers take them for several links.
QString JoinSplitLinks(const QString& html)
{
    static const QRegularExpression tag(QStringLiteral("<a href=\"([^\"]*)\"[^>]*>|</a>"));
    QString result;
    result.reserve(html.size());
    QString openAddress;
    qsizetype closedAt = -1; // where the last </a> ended in html, while the next tag may continue it
    qsizetype copied = 0;
    for (auto match = tag.globalMatch(html); match.hasNext();) {
        const QRegularExpressionMatch found = match.next();
        const bool opens = found.capturedView() != u"</a>";
        if (opens && found.capturedStart() == closedAt && found.capturedView(1) == openAddress) {
            result.chop(4); // the </a> just copied
            copied = found.capturedEnd();
            continue;
        }
        result += QStringView(html).sliced(copied, found.capturedEnd() - copied);
        copied = found.capturedEnd();
        closedAt = opens ? -1 : found.capturedEnd();
        if (opens)
            openAddress = found.captured(1);
    }
    result += QStringView(html).sliced(copied);
    return result;
}

} // namespace

void BodyFormats::Load(QTextDocument& document, std::string_view rtf)
{
    document.setUndoRedoEnabled(false);
    RichTextConverter::LoadRtf(document, rtf);
}

QString BodyFormats::PlainText(std::string_view rtf) { return PlainTextOfRtf(rtf); }

QString BodyFormats::Markdown(std::string_view rtf, const PictureAddress& address)
{
    // Every image has a text: Qt's Markdown reader drops an image without one.
    return MarkdownWriter::Write(RtfReader::Read(rtf), [&](const Picture& picture, int index) {
        const QString text = picture.IsDrawn() ? QStringLiteral("picture %1").arg(index) : picture.KindName();
        return QStringLiteral("![%1](%2)").arg(text, address(picture));
    });
}

// Every picture's image format names the address instead of the document's
// own resource, so that the HTML written refers to it there.
void BodyFormats::PointPicturesAt(QTextDocument& document, const PictureAddress& address)
{
    QTextCursor cursor(&document);
    for (const auto& [position, length] : ImagePlaces(document)) {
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
    return NestListsInItems(JoinSplitLinks(document.toHtml()));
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

// Every image gets its picture as a resource of the document, or gives way
// to a marker naming it: nothing is left for the document to load by itself.
void BodyFormats::LoadPictures(QTextDocument& document, const PictureFile& pictureFile)
{
    const auto places = ImagePlaces(document);
    QTextCursor cursor(&document);
    // From the end, so that a marker longer than its image moves no place still to come.
    for (auto place = places.rbegin(); place != places.rend(); ++place) {
        for (int i = place->first + place->second - 1; i >= place->first; --i) {
            cursor.setPosition(i);
            cursor.setPosition(i + 1, QTextCursor::KeepAnchor);
            const QTextImageFormat format = cursor.charFormat().toImageFormat();
            const QImage image = ImportedImage(format.name(), pictureFile);
            if (!image.isNull()) {
                document.addResource(QTextDocument::ImageResource, QUrl(format.name()), image);
                continue;
            }
            QTextCharFormat marker = format;
            marker.setObjectType(QTextFormat::NoObject);
            marker.clearProperty(QTextFormat::ImageName);
            cursor.insertText(QStringLiteral("[missing picture: %1]").arg(format.name().left(kMaxMarkerName)), marker);
        }
    }
}

std::string BodyFormats::RtfOfImported(QTextDocument& document, const PictureFile& pictureFile)
{
    LoadPictures(document, pictureFile);
    return RichTextConverter::SaveRtf(document);
}

std::string BodyFormats::RtfOfMarkdown(const QString& markdown, const PictureFile& pictureFile)
{
    QTextDocument document;
    document.setUndoRedoEnabled(false);
    // Inside an edit block the importer's cursor does not lay its paragraph
    // out again after every piece of text: a paragraph of many lines would
    // take time growing with its square.
    QTextCursor edit(&document);
    edit.beginEditBlock();
    document.setMarkdown(markdown);
    edit.endEditBlock();
    return RtfOfImported(document, pictureFile);
}

std::string BodyFormats::RtfOfHtml(const QString& html, const PictureFile& pictureFile)
{
    QTextDocument document;
    document.setUndoRedoEnabled(false);
    document.setHtml(html);
    return RtfOfImported(document, pictureFile);
}
