// SPDX-License-Identifier: GPL-3.0-or-later
#include "GuiProbes.h"

#include <QImage>
#include <QProcess>
#include <QRegularExpression>
#include <QTextCursor>
#include <QTextEdit>
#include <QTreeWidget>

// Measures what tests cannot ask for directly: positions and colours come from the laid-out
// widgets, page counts and text from the output of command-line tools.
QPoint CharacterPoint(const QTextEdit& editor, int position)
{
    QTextCursor cursor(editor.document());
    cursor.setPosition(position);
    const QRect left = editor.cursorRect(cursor);
    // There must be a character after the position, on the same line: carets at x 20 and 30 give
    // 25.
    cursor.setPosition(position + 1);
    const QRect right = editor.cursorRect(cursor);
    return QPoint((left.x() + right.x()) / 2, left.center().y());
}

QColor RowBackground(QTreeWidget& index, int row)
{
    const QRect rect = index.visualRect(index.model()->index(row, 0));
    const QImage image = index.viewport()->grab().toImage();
    return image.pixelColor(rect.right() - 3, rect.center().y());
}

namespace {

QString RunTool(const QString& program, const QStringList& arguments)
{
    QProcess process;
    process.start(program, arguments);
    process.waitForFinished(30000);
    // A tool that cannot start leaves this empty, which PdfPageCount turns into -1.
    return QString::fromUtf8(process.readAllStandardOutput());
}

} // namespace

int PdfPageCount(const QString& pdf)
{
    const QRegularExpressionMatch pages = QRegularExpression(R"(Pages:\s+(\d+))").match(RunTool("pdfinfo", {pdf}));
    return pages.hasMatch() ? pages.captured(1).toInt() : -1;
}

QString PdfText(const QString& pdf, int page)
{
    QStringList arguments{"-layout"};
    if (page > 0)
        arguments << "-f" << QString::number(page) << "-l" << QString::number(page);
    // The closing dash sends the text to standard output, where RunTool reads it.
    return RunTool("pdftotext", arguments << pdf << "-");
}
