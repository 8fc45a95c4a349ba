// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/editors/TextFormatCommands.h"

#include "ui/editors/EditorCommands.h"
#include "ui/platform/ColorDialog.h"
#include "ui/platform/FontDialog.h"

#include <QFontInfo>
#include <QTextCharFormat>
#include <QTextDocument>
#include <QTextEdit>

namespace {

FontChoice SelectionFontAtWholePoints(const QTextEdit& editor)
{
    const QTextCharFormat format = editor.currentCharFormat();
    QFont font = format.font().resolve(editor.document()->defaultFont());
    font.setFamilies({QFontInfo(font).family()});
    if (font.pointSizeF() > 0)
        font.setPointSize(static_cast<int>(font.pointSizeF()));
    font.setWeight(font.bold() ? QFont::Bold : QFont::Normal);
    const QColor color = format.foreground().style() == Qt::NoBrush ? editor.palette().color(QPalette::Text)
                                                                    : format.foreground().color();
    return {font, color};
}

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

} // namespace

void ChangeTextColor(const EditorCommands& editors, QWidget* dialogParent)
{
    const std::optional<QColor> chosen = ColorDialog::GetColor(dialogParent, Qt::black);
    if (!chosen)
        return;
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
        format.setFontWeight(target.fontWeight() >= QFont::Bold ? QFont::Normal : QFont::Bold);
        break;
    case TextEffect::Italic: format.setFontItalic(!target.fontItalic()); break;
    case TextEffect::Underline: format.setFontUnderline(!target.fontUnderline()); break;
    }
    target.mergeCurrentCharFormat(format);
}
