// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/editors/SingleLineRichEdit.h"

#include <QKeyEvent>
#include <QMimeData>

namespace {

constexpr int DocumentMargin = 2;

bool IsLineBreakKey(const QKeyEvent& event) { return event.key() == Qt::Key_Return || event.key() == Qt::Key_Enter; }

} // namespace

SingleLineRichEdit::SingleLineRichEdit(QWidget* parent) : QTextEdit(parent)
{
    setLineWrapMode(QTextEdit::NoWrap);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setTabChangesFocus(true);
    document()->setDocumentMargin(DocumentMargin);
    FitHeightToFont();
}

void SingleLineRichEdit::keyPressEvent(QKeyEvent* event)
{
    if (IsLineBreakKey(*event)) {
        event->ignore();
        return;
    }
    QTextEdit::keyPressEvent(event);
}

void SingleLineRichEdit::changeEvent(QEvent* event)
{
    QTextEdit::changeEvent(event);
    if (event->type() == QEvent::FontChange)
        FitHeightToFont();
}

void SingleLineRichEdit::insertFromMimeData(const QMimeData* source)
{
    QString text = source->text();
    text.replace(QStringLiteral("\r\n"), QStringLiteral(" "));
    text.replace(QChar('\n'), QChar(' '));
    text.replace(QChar('\r'), QChar(' '));
    insertPlainText(text);
}

void SingleLineRichEdit::FitHeightToFont()
{
    setFixedHeight(fontMetrics().lineSpacing() + 2 * DocumentMargin + 2 * frameWidth() + 2);
}
