// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/editors/ListTyping.h"

#include "ui/editors/ParagraphFormatCommands.h"

#include <QKeyEvent>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextEdit>
#include <QTextList>
#include <optional>

namespace {

// The list a marker typed at a paragraph's start begins, or none.
std::optional<QTextListFormat::Style> ListOfMarker(const QString& marker)
{
    if (marker == u"*" || marker == u"-")
        return QTextListFormat::ListDisc;
    if (marker == u"1.")
        return QTextListFormat::ListDecimal;
    return std::nullopt;
}

} // namespace

ListTyping::ListTyping(QTextEdit& editor) : QObject(&editor), m_editor(&editor) { editor.installEventFilter(this); }

bool ListTyping::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != m_editor || event->type() != QEvent::KeyPress || m_editor->isReadOnly())
        return false;
    return HandleKey(*static_cast<QKeyEvent*>(event));
}

bool ListTyping::HandleKey(const QKeyEvent& key)
{
    const Qt::KeyboardModifiers modifiers = key.modifiers() & ~Qt::KeypadModifier;
    if (key.key() == Qt::Key_Tab && modifiers == Qt::NoModifier)
        return ChangeListLevel(*m_editor, 1);
    if (key.key() == Qt::Key_Backtab)
        return ChangeListLevel(*m_editor, -1);
    if (key.key() == Qt::Key_Space && (modifiers == Qt::NoModifier || modifiers == Qt::ShiftModifier))
        return StartListFromMarker();
    return false;
}

// The space is typed as its own step first, so that the one step after it,
// which turns the marker into the list, is what Ctrl+Z takes back.
bool ListTyping::StartListFromMarker()
{
    QTextCursor cursor = m_editor->textCursor();
    const QTextBlock block = cursor.block();
    if (cursor.hasSelection() || block.textList())
        return false;
    const std::optional<QTextListFormat::Style> style = ListOfMarker(block.text().left(cursor.positionInBlock()));
    if (!style)
        return false;
    cursor.insertText(QStringLiteral(" "));
    const int markerEnd = cursor.position();
    cursor.beginEditBlock();
    cursor.setPosition(block.position());
    cursor.setPosition(markerEnd, QTextCursor::KeepAnchor);
    cursor.removeSelectedText();
    QTextListFormat format;
    format.setStyle(*style);
    format.setIndent(1);
    cursor.createList(format);
    cursor.endEditBlock();
    m_editor->setTextCursor(cursor);
    return true;
}
