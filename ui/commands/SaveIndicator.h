// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QLabel>

class NotebookSession;
class QStatusBar;

// The status bar's word on the writes the session runs in the background
// (saves, deletes, restores, imports, merges, password changes): "Saving…"
// from the start of a write until no write is left, then "Saved HH:MM:SS";
// nothing after a failure, which its own message tells. The
// window's waits for those writes (exit, lock, close, another write) become
// a LongRun: a busy cursor, and a progress dialog when they last.
class SaveIndicator : public QLabel {
public:
    SaveIndicator(NotebookSession& session, QStatusBar& statusBar);

private:
    void Started();
    // A write ended; `saved` false when it failed.
    void Ended(bool saved);

    int m_writes = 0; // started and not ended
};
