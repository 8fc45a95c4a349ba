// SPDX-License-Identifier: GPL-3.0-or-later
#include "exchange/PdfBook.h"

#include <QBuffer>
#include <QPageSize>
#include <QPdfWriter>
#include <QTextDocument>

std::string PdfBook::Render(const QString& html, const QString& title)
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
        document.setHtml(html);
        document.print(&writer);
    }
    const QByteArray& bytes = buffer.data();
    return std::string(bytes.constData(), std::size_t(bytes.size()));
}
