// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QColor>
#include <QPoint>
#include <QString>

class QTextEdit;
class QTreeWidget;

// A point of the editor's viewport in the middle of the character at a position.
QPoint CharacterPoint(const QTextEdit& editor, int position);

// The colour of a pixel near the right end of an index row, away from its text.
QColor RowBackground(QTreeWidget& index, int row);

// What the Debian PDF tools read from a PDF file: its number of pages (-1
// when unreadable) and its text, of one page (counted from 1) or of all.
int PdfPageCount(const QString& pdf);
QString PdfText(const QString& pdf, int page = 0);
