// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

class EditorCommands;
class QWidget;

// "Change Text Color": after the colour dialog's OK, the selection of the
// target editor (chosen once the dialog has closed) gets the colour on a white
// background, with bold, italic, underline and strike-out switched off. With
// no selection the format applies to the text typed next.
void ChangeTextColor(const EditorCommands& editors, QWidget* dialogParent);

// "Change Text Font": the target editor is chosen before the dialog, which
// starts from the selection's format at its whole point size (10.5 pt opens at
// 10), on the family actually drawn (a substitute when the format names a
// family that is not installed). OK applies face, point size, colour, italic, underline, strike-out, and
// bold only for a weight of exactly 700: semibold and heavier weights are
// applied as not bold.
void ChangeTextFont(const EditorCommands& editors, QWidget* dialogParent);

enum class TextEffect { Bold, Italic, Underline, StrikeOut };

// Ctrl+B, Ctrl+I, Ctrl+U, Ctrl+Shift+X: switch the effect on the target editor's selection
// (or for the text typed next): off when the caret's format has it, else on.
void ToggleTextEffect(const EditorCommands& editors, TextEffect effect);

// FORMAT > Clear Formatting: the selection (or the text typed next) loses
// every character format; links and pictures stay what they are.
void ClearFormatting(const EditorCommands& editors);
