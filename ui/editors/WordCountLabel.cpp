// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/editors/WordCountLabel.h"

#include "text/TextCount.h"

#include <QTextEdit>

// Counts on a timer: changes of text and of selection both start the pause, and its timeout runs
// the count that fills the label.
WordCountLabel::WordCountLabel(QTextEdit& editor, QWidget* parent) : QLabel(parent), m_editor(editor)
{
    setObjectName(QStringLiteral("wordCount"));
    setAccessibleName(tr("Word count"));
    const auto recountAfterPause = [this] { m_pause.Start(kPause); };
    connect(&editor, &QTextEdit::textChanged, this, recountAfterPause);
    connect(&editor, &QTextEdit::selectionChanged, this, recountAfterPause);
    connect(&m_pause, &ClockTimer::Timeout, this, &WordCountLabel::Recount);
    // The first count does not wait, so the label is filled before any change.
    Recount();
}

QString WordCountLabel::CountText(const QString& text)
{
    const TextCount count = TextCount::Of(text);
    return tr("%1 %2, %3 %4")
        .arg(count.words)
        .arg(count.words == 1 ? tr("word") : tr("words"))
        .arg(count.characters)
        .arg(count.characters == 1 ? tr("character") : tr("characters"));
}

void WordCountLabel::Recount()
{
    const QTextCursor caret = m_editor.textCursor();
    // selectedText() separates paragraphs with U+2029, where toPlainText() has line feeds; the
    // counter gets either.
    const QString text = caret.hasSelection() ? caret.selectedText() : m_editor.toPlainText();
    setText(CountText(text));
}
