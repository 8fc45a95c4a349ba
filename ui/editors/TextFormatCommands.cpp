// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/editors/TextFormatCommands.h"

#include "ui/editors/EditorCommands.h"
#include "ui/platform/ColorDialog.h"
#include "ui/platform/FontDialog.h"

#include <QFontInfo>
#include <QTextCharFormat>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>
#include <algorithm>
#include <vector>

namespace {

// Gives the target editor's selection, or the text typed next, a new character format. The two
// dialog commands and the toggles build a format holding just the properties they mean to change
// and merge it, so whatever they leave unset survives. Clearing works the other way: it replaces
// the whole format, piece by piece when there is a selection, so that each piece can keep its own
// link. The font dialog's start value and its result pass through two helpers that turn a format
// into a choice and back.
FontChoice SelectionFontAtWholePoints(const QTextEdit& editor)
{
    const QTextCharFormat format = editor.currentCharFormat();
    // Whatever the format leaves unset comes from the document's default font.
    QFont font = format.font().resolve(editor.document()->defaultFont());
    font.setFamilies({QFontInfo(font).family()});
    // A font sized in pixels reports -1 points and is left as it is.
    if (font.pointSizeF() > 0)
        font.setPointSize(static_cast<int>(font.pointSizeF()));
    // bold() holds for every weight above medium, so a semibold 600 opens the dialog as 700.
    font.setWeight(font.bold() ? QFont::Bold : QFont::Normal);
    // Without a brush the format names no colour, and the text is drawn in the palette's.
    const QColor color = format.foreground().style() == Qt::NoBrush ? editor.palette().color(QPalette::Text)
                                                                    : format.foreground().color();
    return {font, color};
}

// The effects that are off are set too: in a merge, an unset property would leave the old
// underline or italic standing.
QTextCharFormat FormatOfChoice(const FontChoice& choice)
{
    QTextCharFormat format;
    format.setFontFamilies(QStringList{choice.font.family()});
    format.setFontPointSize(choice.font.pointSizeF());
    format.setForeground(choice.color);
    format.setFontWeight(choice.font.weight() == QFont::Bold ? QFont::Bold : QFont::Normal);
    format.setFontItalic(choice.font.italic());
    format.setFontUnderline(choice.font.underline());
    format.setFontStrikeOut(choice.font.strikeOut());
    return format;
}

// A character format with nothing but the link of `format`.
QTextCharFormat PlainKeepingLink(const QTextCharFormat& format)
{
    QTextCharFormat plain;
    if (format.isAnchor()) {
        plain.setAnchor(true);
        plain.setAnchorHref(format.anchorHref());
    }
    return plain;
}

} // namespace

void ChangeTextColor(const EditorCommands& editors, QWidget* dialogParent)
{
    const std::optional<QColor> chosen = ColorDialog::GetColor(dialogParent, Qt::black);
    if (!chosen)
        return;
    // Family, size and link are not set here, so the merge leaves them alone.
    QTextCharFormat format;
    format.setForeground(*chosen);
    format.setBackground(QColor(Qt::white));
    format.setFontWeight(QFont::Normal);
    format.setFontItalic(false);
    format.setFontUnderline(false);
    format.setFontStrikeOut(false);
    editors.TargetEditor().mergeCurrentCharFormat(format);
}

void ChangeTextFont(const EditorCommands& editors, QWidget* dialogParent)
{
    QTextEdit& target = editors.TargetEditor();
    const std::optional<FontChoice> chosen = FontDialog::GetFont(dialogParent, SelectionFontAtWholePoints(target));
    if (chosen)
        target.mergeCurrentCharFormat(FormatOfChoice(*chosen));
}

void ToggleTextEffect(const EditorCommands& editors, TextEffect effect)
{
    QTextEdit& target = editors.TargetEditor();
    QTextCharFormat format;
    switch (effect) {
    case TextEffect::Bold:
        // From 700 up counts as bold: 800 goes to normal, while a semibold 600 goes to bold first.
        format.setFontWeight(target.fontWeight() >= QFont::Bold ? QFont::Normal : QFont::Bold);
        break;
    case TextEffect::Italic: format.setFontItalic(!target.fontItalic()); break;
    case TextEffect::Underline: format.setFontUnderline(!target.fontUnderline()); break;
    // QTextEdit has no getter for strike-out as it has for the others, so it is read from the
    // format.
    case TextEffect::StrikeOut: format.setFontStrikeOut(!target.currentCharFormat().fontStrikeOut()); break;
    }
    target.mergeCurrentCharFormat(format);
}

void ClearFormatting(const EditorCommands& editors)
{
    QTextEdit& target = editors.TargetEditor();
    QTextCursor selection = target.textCursor();
    if (!selection.hasSelection()) {
        // Set, not merged: a merge of a nearly empty format would take nothing away.
        target.setCurrentCharFormat(PlainKeepingLink(target.currentCharFormat()));
        return;
    }
    // The pieces are found first: setting a format splits and joins the fragments.
    struct Piece {
        int from;
        int to;
        QTextCharFormat format;
    };
    std::vector<Piece> pieces;
    const int start = selection.selectionStart();
    const int end = selection.selectionEnd();
    // A block that starts exactly at the selection's end has nothing selected and is left out.
    for (QTextBlock block = target.document()->findBlock(start); block.isValid() && block.position() < end;
         block = block.next()) {
        for (QTextBlock::iterator it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            // Cuts the fragment to the selection: one over 10 to 18, with 12 to 30 selected, gives
            // 12 to 18.
            const int from = std::max(fragment.position(), start);
            const int to = std::min(fragment.position() + fragment.length(), end);
            // A picture exists through its character format, so replacing that would lose it.
            // Fragments outside the selection end up with from >= to.
            if (from < to && !fragment.charFormat().isImageFormat())
                pieces.push_back({from, to, PlainKeepingLink(fragment.charFormat())});
        }
    }
    // A cursor of its own leaves the user's selection in place, and the edit block makes all
    // pieces one undo step. Formats move no text, so the positions found above still hold.
    QTextCursor cursor(target.document());
    cursor.beginEditBlock();
    for (const Piece& piece : pieces) {
        cursor.setPosition(piece.from);
        cursor.setPosition(piece.to, QTextCursor::KeepAnchor);
        cursor.setCharFormat(piece.format);
    }
    cursor.endEditBlock();
}
