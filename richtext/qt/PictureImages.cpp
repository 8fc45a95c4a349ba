// SPDX-License-Identifier: GPL-3.0-or-later
#include "richtext/qt/PictureImages.h"

#include <QBuffer>
#include <QCryptographicHash>
#include <QFileInfo>
#include <QLocale>
#include <QPainter>
#include <QTextBlock>
#include <QTextDocument>
#include <QUrl>
#include <algorithm>
#include <cmath>

namespace {

// Carries pictures between the stored Picture form and the image formats of a QTextDocument. On
// the way in, the picture's bytes and numbers become properties of the format, while the image to
// paint is a document resource found by name. On the way out, a format with those properties gives
// back the same bytes, and one without them is treated as a foreign image and encoded anew. The
// resource is therefore only for display and can be rebuilt from the format when a document lacks
// it.
constexpr double kTwipsPerPixel = 15.0; // 1440 twips an inch at 96 dpi
constexpr int kJpegQuality = 90;
const QSize kDefaultBoxSize(200, 60);
constexpr qint64 kMaxLocalImageBytes = 64 << 20;

// The picture's fields in an image format.
enum PictureProperty : int {
    // kPixelWidth to kScaleY must stay consecutive and in this order, because FromImageFormat
    // reads them as kPixelWidth + i.
    kKind = QTextFormat::UserProperty + 0x5150,
    kData,
    kPixelWidth,
    kPixelHeight,
    kGoalWidth,
    kGoalHeight,
    kScaleX,
    kScaleY,
};

// The explicit size keeps zero bytes inside the data, which a C string conversion would cut at.
QByteArray Bytes(const std::string& data) { return QByteArray(data.data(), qsizetype(data.size())); }

// The name is derived from kind and content, so equal pictures in a document share one resource
// and the name needs no counter.
QUrl ResourceName(const Picture& picture)
{
    const QByteArray hash = QCryptographicHash::hash(Bytes(picture.data), QCryptographicHash::Sha256).toHex();
    return QUrl(QStringLiteral("quillsafe-picture:%1-%2").arg(int(picture.kind)).arg(QString::fromLatin1(hash)));
}

QByteArray Encoded(const QImage& image, const char* format, int quality)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, format, quality);
    return bytes;
}

// An alpha channel alone does not mean transparency, so the pixels decide. Converting to ARGB32
// first makes each scan line readable as QRgb, whatever the source format.
bool IsOpaque(const QImage& image)
{
    if (!image.hasAlphaChannel())
        return true;
    const QImage argb = image.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < argb.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(argb.constScanLine(y));
        if (!std::all_of(line, line + argb.width(), [](QRgb pixel) { return qAlpha(pixel) == 255; }))
            return false;
    }
    return true;
}

// Whether the file QTextDocument would read for the address (a local one, or a
// relative one against the document's address) is something other than a
// regular file of a picture's size: a pipe would never end the document's read.
bool NamesUnreadableLocalFile(const QTextDocument& document, const QUrl& url)
{
    if (!url.isLocalFile() && !url.isRelative())
        return false;
    // A relative address without a local document address resolves to an empty local path; its own
    // path is then checked instead.
    const QUrl base(document.metaInformation(QTextDocument::DocumentUrl));
    const QString resolved = url.isLocalFile() ? url.toLocalFile() : base.resolved(url).toLocalFile();
    const QFileInfo file(resolved.isEmpty() ? url.path() : resolved);
    // A missing file is not reported here, since there is nothing to read from it.
    return file.exists() && (!file.isFile() || file.size() > kMaxLocalImageBytes);
}

// The image of a picture that came in HTML: a resource of the document, a
// data: address or a local file. Pictures elsewhere on the web are not fetched.
QImage ForeignImage(const QTextDocument& document, const QString& name)
{
    const QUrl url(name);
    if (NamesUnreadableLocalFile(document, url))
        return QImage();
    const QVariant resource = document.resource(QTextDocument::ImageResource, url);
    // A resource may be held as still encoded bytes or as a decoded image, so both types are
    // handled before falling back to the address itself.
    if (resource.typeId() == QMetaType::QByteArray)
        return QImage::fromData(resource.toByteArray());
    if (resource.typeId() == QMetaType::QImage)
        return resource.value<QImage>();
    if (name.startsWith(u"data:"))
        return QImage::fromData(QByteArray::fromBase64(name.sliced(name.indexOf(u',') + 1).toLatin1()));
    return url.isLocalFile() ? QImage(url.toLocalFile()) : QImage();
}

// The clamp comes before the conversion to int: at most 1,000,000 pixels give 15,000,000 twips,
// which fits.
int ToTwips(double pixels) { return int(std::lround(std::clamp(pixels, 0.0, 1e6) * kTwipsPerPixel)); }

} // namespace

// The goal size wins over the image's own size, for each side separately, and a scale of zero or
// less counts as 100 percent. A goalWidth of 2880 twips is 192 pixels, and with scaleX 50 it is
// shown 96 wide. The final clamp keeps both sides from 1 to 20000 pixels.
QSizeF PictureImages::DisplaySize(const Picture& picture, const QImage& image)
{
    const QSizeF own = picture.IsDrawn() && !image.isNull() ? QSizeF(image.size()) : QSizeF(kDefaultBoxSize);
    const double width = picture.goalWidth > 0 ? picture.goalWidth / kTwipsPerPixel : own.width();
    const double height = picture.goalHeight > 0 ? picture.goalHeight / kTwipsPerPixel : own.height();
    const auto scaled = [](double length, int scale) {
        return std::clamp(length * (scale > 0 ? scale : 100) / 100.0, 1.0, 20000.0);
    };
    return QSizeF(scaled(width, picture.scaleX), scaled(height, picture.scaleY));
}

// Drawn kinds are decoded, giving a null image if the data cannot be read. Other kinds get a grey
// box labelled with kind and data size, at least 120 by 40 so that the label has room and at most
// 2000 by 2000 to bound memory.
QImage PictureImages::ImageOf(const Picture& picture)
{
    if (picture.IsDrawn())
        return QImage::fromData(Bytes(picture.data));
    const QSize size = DisplaySize(picture, QImage()).toSize().expandedTo(QSize(120, 40)).boundedTo(QSize(2000, 2000));
    QImage box(size, QImage::Format_RGB32);
    box.fill(QColor(240, 240, 240));
    QPainter painter(&box);
    painter.setPen(QColor(90, 90, 90));
    // A one-pixel outline reaches one pixel beyond the rectangle's width and height, so the
    // rectangle is shrunk to keep the right and bottom edges inside the image.
    painter.drawRect(box.rect().adjusted(0, 0, -1, -1));
    const QString label = picture.KindName() + u'\n' + QLocale().formattedDataSize(qint64(picture.data.size()));
    painter.drawText(box.rect().adjusted(4, 4, -4, -4), Qt::AlignCenter | Qt::TextWordWrap, label);
    return box;
}

QTextImageFormat PictureImages::ToImageFormat(QTextDocument& document, const Picture& picture)
{
    const QUrl name = ResourceName(picture);
    QImage image = document.resource(QTextDocument::ImageResource, name).value<QImage>();
    if (image.isNull()) {
        image = ImageOf(picture);
        document.addResource(QTextDocument::ImageResource, name, image);
    }
    QTextImageFormat format;
    format.setName(name.toString());
    const QSizeF size = DisplaySize(picture, image);
    format.setWidth(size.width());
    format.setHeight(size.height());
    format.setProperty(kKind, int(picture.kind));
    format.setProperty(kData, Bytes(picture.data));
    const std::pair<int, int> numbers[] = {{kPixelWidth, picture.pixelWidth}, {kPixelHeight, picture.pixelHeight},
                                           {kGoalWidth, picture.goalWidth},   {kGoalHeight, picture.goalHeight},
                                           {kScaleX, picture.scaleX},         {kScaleY, picture.scaleY}};
    for (const auto& [property, value] : numbers)
        format.setProperty(property, value);
    format.setToolTip(StoredSizeNote(picture));
    return format;
}

// A picture put in by ToImageFormat returns with its data untouched, so loading and saving does
// not recompress it. Nothing is returned when a foreign image cannot be obtained.
std::optional<Picture> PictureImages::FromImageFormat(const QTextDocument& document, const QTextImageFormat& format)
{
    if (!format.hasProperty(kKind)) {
        const QImage image = ForeignImage(document, format.name());
        if (image.isNull())
            return std::nullopt;
        return Encode(image, QSizeF(format.width(), format.height()));
    }
    Picture picture;
    // The number is clamped before the cast so that an odd property value cannot produce a kind
    // outside the range up to Shape.
    picture.kind = PictureKind(std::clamp(format.intProperty(kKind), 0, int(PictureKind::Shape)));
    picture.data = format.property(kData).toByteArray().toStdString();
    // Same order as the property numbers from kPixelWidth on.
    int* const fields[] = {&picture.pixelWidth, &picture.pixelHeight, &picture.goalWidth,
                           &picture.goalHeight, &picture.scaleX,      &picture.scaleY};
    for (int i = 0; i < int(std::size(fields)); ++i)
        *fields[i] = format.intProperty(kPixelWidth + i);
    return picture;
}

// Formats can arrive with their properties but without the resource their name refers to. Foreign
// images are skipped, as they have no stored picture to rebuild from.
void PictureImages::AddMissingImages(QTextDocument& document)
{
    for (QTextBlock block = document.begin(); block != document.end(); block = block.next()) {
        for (QTextBlock::iterator it = block.begin(); !it.atEnd(); ++it) {
            const QTextCharFormat format = it.fragment().charFormat();
            if (!format.isImageFormat() || !format.hasProperty(kKind))
                continue;
            const QUrl name(format.toImageFormat().name());
            if (document.resource(QTextDocument::ImageResource, name).isNull()) {
                if (const std::optional<Picture> picture = FromImageFormat(document, format.toImageFormat()))
                    document.addResource(QTextDocument::ImageResource, name, ImageOf(*picture));
            }
        }
    }
}

// Limits both the shown size and the pixels to the page width, keeping proportions; smaller images
// are not enlarged. A display size of twice the page width and 400 high becomes the page width and
// 200 high.
Picture PictureImages::Encode(const QImage& original, QSizeF displaySize)
{
    QImage image = original;
    if (displaySize.width() > kPageWidthPixels) {
        displaySize = QSizeF(kPageWidthPixels, displaySize.height() * kPageWidthPixels / displaySize.width());
    }
    if (image.width() > kPageWidthPixels)
        image = image.scaledToWidth(kPageWidthPixels, Qt::SmoothTransformation);
    const QByteArray png = Encoded(image, "PNG", -1);
    // JPEG has no transparency: it is a candidate only for opaque images.
    const QByteArray jpeg = IsOpaque(image) ? Encoded(image, "JPEG", kJpegQuality) : QByteArray();
    // An empty jpeg means it was ruled out, so PNG is used; on equal sizes the lossless PNG wins
    // too.
    const bool useJpeg = !jpeg.isEmpty() && jpeg.size() < png.size();
    Picture picture;
    picture.kind = useJpeg ? PictureKind::Jpeg : PictureKind::Png;
    picture.data = (useJpeg ? jpeg : png).toStdString();
    picture.pixelWidth = image.width();
    picture.pixelHeight = image.height();
    // A display size with a side of zero or less, as when the format sets no width or height, is
    // replaced by the pixel size after any downscaling.
    const QSizeF shown = displaySize.isEmpty() ? QSizeF(image.size()) : displaySize;
    picture.goalWidth = ToTwips(shown.width());
    picture.goalHeight = ToTwips(shown.height());
    return picture;
}

QString PictureImages::StoredSizeNote(const Picture& picture)
{
    const QLocale locale;
    const qint64 size = qint64(picture.data.size());
    // Hexadecimal doubles the data and the rest of the factor is for the cipher layers: 50,000
    // bytes are announced as about 400,000.
    return QStringLiteral("%1, stored in %2. Each picture takes about eight times its size in the notebook file "
                          "(hexadecimal in the RTF, then the two cipher layers): about %3.")
        .arg(picture.KindName(), locale.formattedDataSize(size), locale.formattedDataSize(size * 8));
}
