// SPDX-License-Identifier: GPL-3.0-or-later
#include "exchange/PdfBook.h"

#include <QBuffer>
#include <QImage>
#include <QUrl>
#include <QPageSize>
#include <QPdfWriter>
#include <QTextDocument>

// Turns an HTML book and its pictures into the bytes of a PDF, built wholly in memory.
std::string PdfBook::Render(const QString& html, const QString& title,
                            const std::vector<ExportPictures::File>& pictures)
{
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    {
        QPdfWriter writer(&buffer);
        writer.setPageSize(QPageSize(QPageSize::A4));
        writer.setTitle(title);
        writer.setCreator(QStringLiteral("VOLRA QUILLSAFE"));
        QTextDocument document;
        document.setUndoRedoEnabled(false);
        // Registered before the HTML is set, so that layout finds each picture under the address
        // its tag names.
        for (const ExportPictures::File& picture : pictures)
            document.addResource(QTextDocument::ImageResource, QUrl(picture.address), QImage::fromData(picture.bytes));
        document.setHtml(html);
        document.print(&writer);
    }
    const QByteArray& bytes = buffer.data();
    // The size is passed because PDF data may hold zero bytes.
    return std::string(bytes.constData(), std::size_t(bytes.size()));
}
