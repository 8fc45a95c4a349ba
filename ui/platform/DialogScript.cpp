// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/platform/DialogScript.h"

#include <QList>
#include <utility>

namespace {

struct WatchedAnswers {
    QString dialog;
    std::function<qsizetype()> discard;
};

// Switching the mode clears neither the noted questions nor the queued answers; they stay until
// they are taken.
bool g_scripted = false;
QStringList g_unexpected;

// A function's own static, so that the seams' queues may register while
// static objects are being made.
QList<WatchedAnswers>& Watched()
{
    static QList<WatchedAnswers> watched;
    return watched;
}

} // namespace

void DialogScript::setScripted(bool scripted) { g_scripted = scripted; }

bool DialogScript::isScripted() { return g_scripted; }

void DialogScript::noteUnexpected(const QString& what) { g_unexpected.append(what); }

QStringList DialogScript::takeUnexpected()
{
    QStringList taken;
    // The swap hands over the list and leaves the static one empty, so each question is reported
    // once.
    taken.swap(g_unexpected);
    return taken;
}

void DialogScript::WatchAnswers(const QString& dialog, std::function<qsizetype()> discard)
{
    Watched().append({dialog, std::move(discard)});
}

QStringList DialogScript::takeUnusedAnswers()
{
    QStringList unused;
    for (const WatchedAnswers& answers : Watched()) {
        // Asking for the count also empties the queue. Two answers left give one line with the
        // number 2; an empty queue gives no line.
        if (const qsizetype count = answers.discard())
            unused.append(QString("%1: %2 answer(s) never asked for").arg(answers.dialog).arg(count));
    }
    return unused;
}
