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
// 10). OK applies face, point size, colour, italic, underline, strike-out, and
// bold only for a weight of exactly 700: semibold and heavier weights are
// applied as not bold.
void ChangeTextFont(const EditorCommands& editors, QWidget* dialogParent);
