// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/editors/SpellMarks.h"

#include "text/SpellChecker.h"

#include <QCoreApplication>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>
#include <QThreadPool>

namespace {

// Tells the spelling marks from the editor's other extra selections.
constexpr int kSpellMarkProperty = QTextFormat::UserProperty + 2;

// Carries the private property beside the red wave, because the look alone would not let Show and
// MarkAt tell these marks from other selections.
QTextCharFormat SpellMarkFormat()
{
    QTextCharFormat mark;
    mark.setUnderlineStyle(QTextCharFormat::SpellCheckUnderline);
    mark.setUnderlineColor(Qt::red);
    mark.setProperty(kSpellMarkProperty, true);
    return mark;
}

} // namespace

SpellMarks::SpellMarks(QTextEdit& editor) : QObject(&editor), m_editor(&editor)
{
    connect(editor.document(), &QTextDocument::contentsChanged, this, &SpellMarks::Recheck);
}

// A check still running with the former checker is dropped when it returns, since Recheck moves
// the generation on.
void SpellMarks::Use(std::shared_ptr<const SpellChecker> checker)
{
    m_checker = std::move(checker);
    Recheck();
}

void SpellMarks::Recheck()
{
    // Counted even while a check runs: its result then carries an old number, and Show starts the
    // next check from there.
    ++m_generation;
    if (!m_running)
        Start();
}

void SpellMarks::Start()
{
    if (!m_checker) { // spelling off: typing costs nothing here, marks left from before go once
        if (m_marked)
            Show(m_generation, {});
        return;
    }
    const QString text = m_editor->document()->toPlainText();
    if (text.size() < kWorkerThreshold) {
        Show(m_generation, m_checker->Misspelled(text));
        return;
    }
    m_running = true;
    // The worker holds its own share of the checker, so Use may replace it meanwhile. `self` is
    // looked at only back on the application's thread.
    QThreadPool::globalInstance()->start(
        [checker = m_checker, text, generation = m_generation, self = QPointer<SpellMarks>(this)] {
            std::vector<TextSpan> misspelled = checker->Misspelled(text);
            // Posted to the application object, because this object may be gone by the time the
            // check ends.
            QMetaObject::invokeMethod(
                QCoreApplication::instance(),
                [self, generation, misspelled = std::move(misspelled)] {
                    if (!self)
                        return;
                    // Cleared before Show, which may start another check and set it again.
                    self->m_running = false;
                    self->Show(generation, misspelled);
                },
                Qt::QueuedConnection);
        });
}

void SpellMarks::Show(int generation, const std::vector<TextSpan>& misspelled)
{
    // Ten keystrokes during a check of generation 7 leave the count at 17; the result is dropped
    // and one new check covers all ten.
    if (generation != m_generation) { // the text or the checker changed meanwhile
        Start();
        return;
    }
    QList<QTextEdit::ExtraSelection> selections;
    // Setting the extra selections replaces the whole list, so those of others are carried over
    // first.
    for (const QTextEdit::ExtraSelection& selection : m_editor->extraSelections())
        if (!selection.format.hasProperty(kSpellMarkProperty))
            selections.append(selection);
    const QTextCharFormat format = SpellMarkFormat();
    QTextDocument* document = m_editor->document();
    for (const TextSpan& word : misspelled) {
        QTextCursor cursor(document);
        cursor.setPosition(int(word.begin));
        cursor.setPosition(int(word.end), QTextCursor::KeepAnchor);
        selections.append({cursor, format});
    }
    m_editor->setExtraSelections(selections);
    m_marked = !misspelled.empty();
}

QTextCursor SpellMarks::MarkAt(int position) const
{
    // Both ends count: a word from 10 to 14 is found for 10 and for 14, the caret just behind it.
    for (const QTextEdit::ExtraSelection& selection : m_editor->extraSelections())
        if (selection.format.hasProperty(kSpellMarkProperty) && selection.cursor.selectionStart() <= position
            && position <= selection.cursor.selectionEnd())
            return selection.cursor;
    return {};
}
