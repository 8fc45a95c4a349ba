// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

class QTextEdit;

// The plain editing commands of the editors' context menu. Each acts on the
// target editor: the title editor only while it has the keyboard focus, the
// body editor in every other case (focus in the index, in a dialog, nowhere).
class EditorCommands {
public:
    EditorCommands(QTextEdit& titleEdit, QTextEdit& bodyEdit);

    QTextEdit& TargetEditor() const;

    void Undo() const;
    void Redo() const;
    void Cut() const;
    void Copy() const;
    void Paste() const;
    // Removes the selection without putting it on the clipboard.
    void Delete() const;
    // Copies the whole text and leaves the caret at the start, nothing selected.
    void CopyAll() const;
    void SelectAll() const;
    // Title editor: the whole title. Body editor: the visual line that holds
    // the caret, as laid out on screen, without its paragraph end.
    void SelectOneLine() const;

private:
    QTextEdit* m_titleEdit;
    QTextEdit* m_bodyEdit;
};
