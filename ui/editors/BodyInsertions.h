// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

class QImage;
class QTextEdit;

// What FORMAT inserts into the body editor at the caret, each one undo step.

// The picture formats Insert Picture… offers, as a file dialog's filter.
QString PictureFileFilter();
// The largest picture file that is read.
constexpr qint64 kMaxPictureFileBytes = 64 << 20;

// The text, in the format at the caret, linked to the address (in place of
// the selection); what is typed after it is no longer part of the link.
void InsertLink(QTextEdit& editor, const QString& text, const QString& address);

// An empty table with thin borders and columns of equal width, on a
// paragraph of its own.
void InsertTable(QTextEdit& editor, int rows, int columns);

// The picture of a regular file of at most kMaxPictureFileBytes; an SVG
// drawing comes rendered at its own size. A null image when the file holds
// no picture this program reads; throws a StorageError when the file cannot
// be read.
QImage ReadPictureFile(const QString& path);
