// SPDX-License-Identifier: GPL-3.0-or-later
#include "exchange/ExportPictures.h"

#include "richtext/RtfReader.h"
#include "richtext/qt/PictureImages.h"

#include <QBuffer>
#include <QUrl>

namespace {

// The image file of a picture, and its extension.
std::pair<QByteArray, QString> ImageFile(const Picture& picture)
{
    if (picture.IsDrawn())
        return {QByteArray::fromStdString(picture.data),
                picture.kind == PictureKind::Png ? QStringLiteral("png") : QStringLiteral("jpg")};
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    PictureImages::ImageOf(picture).save(&buffer, "PNG");
    return {bytes, QStringLiteral("png")};
}

} // namespace

ExportPictures::ExportPictures(const QString& folderName, Placement placement)
    : m_folderName(folderName), m_placement(placement)
{
}

QString ExportPictures::Address(const Picture& picture)
{
    const auto [bytes, extension] = ImageFile(picture);
    if (m_placement == Placement::Embedded) {
        const QString type = extension == u"jpg" ? QStringLiteral("jpeg") : extension;
        return QStringLiteral("data:image/%1;base64,%2").arg(type, QString::fromLatin1(bytes.toBase64()));
    }
    const QString path = QStringLiteral("%1/picture-%2.%3").arg(m_folderName).arg(m_files.size() + 1).arg(extension);
    m_files.push_back({path, QString::fromUtf8(QUrl::toPercentEncoding(path, "/")), bytes});
    return m_files.back().address;
}

QStringList ExportPictures::NotCarried(const QString& title, const std::string& rtf,
                                       const std::function<bool(const Picture&)>& carried)
{
    QStringList notCarried;
    const RichTextDocument document = RtfReader::Read(rtf);
    for (const Paragraph& paragraph : document.Paragraphs())
        for (const TextRun& run : paragraph.runs)
            if (run.picture && !carried(*run.picture))
                notCarried << QStringLiteral("%1: %2").arg(title, run.picture->KindName());
    return notCarried;
}
