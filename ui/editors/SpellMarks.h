// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "text/TextSpan.h"

#include <QObject>
#include <QPointer>
#include <QTextCursor>
#include <memory>
#include <vector>

class QTextEdit;
class SpellChecker;

// Underlines the body editor's misspelled words with a red wave. The marks
// are drawn over the text (the editor's extra selections, beside the search
// marks), never written into it, so they never mark the article changed.
// A short text is checked at once; a long one on a worker thread, one check
// at a time, on a copy of the text, so typing never waits for it: a check
// whose text changed meanwhile is dropped and the newest text checked.
class SpellMarks : public QObject {
    Q_OBJECT

public:
    // Longer texts are checked on the worker thread.
    static constexpr qsizetype kWorkerThreshold = 4000;

    explicit SpellMarks(QTextEdit& editor);

    // Checks with `checker` from now on; none removes every mark and checks nothing.
    void Use(std::shared_ptr<const SpellChecker> checker);
    const std::shared_ptr<const SpellChecker>& Checker() const { return m_checker; }
    // Checks the text again (after words were added to the checker).
    void Recheck();
    // The marked word that holds the document position; a null cursor when none does.
    QTextCursor MarkAt(int position) const;

private:
    void Start();
    void Show(int generation, const std::vector<TextSpan>& misspelled);

    QPointer<QTextEdit> m_editor;
    std::shared_ptr<const SpellChecker> m_checker;
    int m_generation = 0; // counts the text's changes and checkers
    bool m_running = false;
    bool m_marked = false; // some word is marked now
};
