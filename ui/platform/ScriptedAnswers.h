// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "ui/platform/DialogScript.h"

#include <QQueue>
#include <QString>
#include <utility>

// The answers a test queues for one dialog seam, taken in order as the
// program shows that dialog. A dialog shown with no answer left is noted with
// DialogScript and gets the seam's cancelling answer; answers still queued
// when a test ends are found through DialogScript::takeUnusedAnswers.
template <typename Answer>
class ScriptedAnswers {
public:
    explicit ScriptedAnswers(const QString& dialog)
    {
        DialogScript::WatchAnswers(dialog, [this] { return Discard(); });
    }
    ScriptedAnswers(const ScriptedAnswers&) = delete;
    ScriptedAnswers& operator=(const ScriptedAnswers&) = delete;

    void Queue(Answer answer) { m_answers.enqueue(std::move(answer)); }

    // The next queued answer; without one, notes `shown` as unexpected and gives `cancelling`.
    Answer Next(const QString& shown, Answer cancelling)
    {
        if (!m_answers.isEmpty())
            return m_answers.dequeue();
        DialogScript::noteUnexpected(shown);
        return cancelling;
    }

private:
    qsizetype Discard()
    {
        const qsizetype unused = m_answers.size();
        m_answers.clear();
        return unused;
    }

    QQueue<Answer> m_answers;
};
