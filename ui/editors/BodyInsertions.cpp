// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/editors/BodyInsertions.h"

#include "storage/FileAccess.h"

#include <QCoreApplication>
#include <QImage>
#include <QTextCursor>
#include <QTextEdit>
#include <QTextTable>

// Inserts links and tables at a text editor's caret and reads picture files. The insertions edit
// through a copy of the editor's cursor and then set it back, so the caret ends where the
// insertion left it. ReadPictureFile only decodes; placing the image is left to its caller.
QString PictureFileFilter()
{
    return QCoreApplication::translate("BodyInsertions",
                                       "Pictures (*.png *.jpg *.jpeg *.gif *.bmp *.webp *.svg);;All files (*)");
}

void InsertLink(QTextEdit& editor, const QString& text, const QString& address)
{
    QTextCursor cursor = editor.textCursor();
    QTextCharFormat link = cursor.charFormat();
    link.setAnchor(true);
    link.setAnchorHref(address);
    cursor.insertText(text, link);
    // Drops only the two anchor properties, so typing goes on in the same font and colour but
    // outside the link.
    QTextCharFormat after = link;
    after.clearProperty(QTextFormat::IsAnchor);
    after.clearProperty(QTextFormat::AnchorHref);
    cursor.setCharFormat(after);
    editor.setTextCursor(cursor);
    editor.setCurrentCharFormat(after);
}

void InsertTable(QTextEdit& editor, int rows, int columns)
{
    QTextTableFormat format;
    format.setBorder(1);
    format.setBorderStyle(QTextFrameFormat::BorderStyle_Solid);
    format.setCellPadding(4);
    format.setCellSpacing(0);
    // Equal shares of the width: 4 columns get 25 percent each. The division needs at least one
    // column.
    format.setColumnWidthConstraints(
        QList<QTextLength>(columns, QTextLength(QTextLength::PercentageLength, 100.0 / columns)));
    QTextCursor cursor = editor.textCursor();
    cursor.insertTable(rows, columns, format);
    editor.setTextCursor(cursor);
}

QImage ReadPictureFile(const QString& path)
{
    const ByteBuffer bytes = ReadExistingFile(path, kMaxPictureFileBytes);
    // The view does not copy, so bytes must live until decoding ends. The format is found from the
    // content, not from the file's name.
    return QImage::fromData(QByteArrayView(bytes.data(), qsizetype(bytes.size())));
}
