// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/editors/EditorCommands.h"

#include <QTextBlock>
#include <QTextCursor>
#include <QTextEdit>
#include <QTextLayout>

namespace {

// textCursor() hands out a copy, so the move shows in the editor only once setTextCursor gives it
// back. Setting the position without KeepAnchor moves the anchor along, which is what drops the
// selection CopyAll made.
void PutCaretAtStart(QTextEdit& editor)
{
    QTextCursor cursor = editor.textCursor();
    cursor.setPosition(0);
    editor.setTextCursor(cursor);
}

// The line of the caret as the editor shows it: a wrapped paragraph has
// several. A paragraph not laid out yet counts as one line.
void SelectVisualLineOfCaret(QTextEdit& editor)
{
    QTextCursor cursor = editor.textCursor();
    const QTextBlock block = cursor.block();
    const int caretInBlock = cursor.position() - block.position();
    int lineStart = 0;
    // The fallback is the whole paragraph: "abc" has a block length of 4, so 3 characters are
    // selected.
    int lineLength = block.length() - 1; // without the paragraph end
    if (const QTextLayout* layout = block.layout(); layout && layout->lineCount() > 0) {
        const QTextLine line = layout->lineForTextPosition(caretInBlock);
        if (line.isValid()) {
            lineStart = line.textStart();
            // The cap keeps the selection from running over the paragraph end. In a paragraph of
            // 11 characters whose second line starts at 6, the block length is 12 and the cap is
            // 12 - 1 - 6 = 5.
            lineLength = qMin(line.textLength(), block.length() - 1 - lineStart);
        }
    }
    cursor.setPosition(block.position() + lineStart);
    // The first call set the anchor at the line's start; KeepAnchor leaves it there, so the caret
    // ends up at the line's end.
    cursor.setPosition(block.position() + lineStart + lineLength, QTextCursor::KeepAnchor);
    editor.setTextCursor(cursor);
}

} // namespace

EditorCommands::EditorCommands(QTextEdit& titleEdit, QTextEdit& bodyEdit)
    : m_titleEdit(&titleEdit), m_bodyEdit(&bodyEdit)
{
}

// The focus is asked anew on each call, so a command that takes several steps fetches the editor
// once and keeps the reference.
QTextEdit& EditorCommands::TargetEditor() const { return m_titleEdit->hasFocus() ? *m_titleEdit : *m_bodyEdit; }

void EditorCommands::Undo() const { TargetEditor().undo(); }

void EditorCommands::Redo() const { TargetEditor().redo(); }

void EditorCommands::Cut() const { TargetEditor().cut(); }

void EditorCommands::Copy() const { TargetEditor().copy(); }

void EditorCommands::Paste() const { TargetEditor().paste(); }

void EditorCommands::Delete() const
{
    QTextEdit& editor = TargetEditor();
    QTextCursor cursor = editor.textCursor();
    cursor.removeSelectedText();
    editor.setTextCursor(cursor);
}

void EditorCommands::CopyAll() const
{
    QTextEdit& editor = TargetEditor();
    // copy() takes just what is selected, so the selection must come first and the caret may be
    // reset only afterwards.
    editor.selectAll();
    editor.copy();
    PutCaretAtStart(editor);
}

void EditorCommands::SelectAll() const { TargetEditor().selectAll(); }

void EditorCommands::SelectOneLine() const
{
    QTextEdit& editor = TargetEditor();
    if (&editor == m_titleEdit)
        editor.selectAll();
    else
        SelectVisualLineOfCaret(editor);
}
