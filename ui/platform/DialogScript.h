// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QStringList>
#include <functional>

// Shared bookkeeping of the dialog seams (ui/platform). In scripted mode
// (tests) no seam ever waits for a person: a question that has no answer
// queued is noted here and answered with its cancelling choice, so a test
// that forgot an answer fails instead of hanging; an answer queued but never
// asked for is found as well.
class DialogScript {
public:
    static void setScripted(bool scripted);
    static bool isScripted();

    static void noteUnexpected(const QString& what);
    // What was shown without an answer queued since the last call; clears the list.
    static QStringList takeUnexpected();

    // Every seam's ScriptedAnswers registers here: `discard` empties its
    // queue and says how many answers it held.
    static void WatchAnswers(const QString& dialog, std::function<qsizetype()> discard);
    // One line per dialog whose queued answers were never asked for; empties every queue.
    static QStringList takeUnusedAnswers();
};
