// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QLabel>

class NotebookSession;
class QStatusBar;

// The status bar's word on the saves the session writes in the background:
// "Saving…" from the start of a save until no write is left, then "Saved
// HH:MM:SS"; nothing after a failure, which its own message tells. The
// window's waits for those writes (exit, lock, close, another write) become
// a LongRun: a busy cursor, and a progress dialog when they last.
class SaveIndicator : public QLabel {
public:
    SaveIndicator(NotebookSession& session, QStatusBar& statusBar);

    void Started();
    // A save ended; `saved` false when it failed.
    void Ended(bool saved);

private:
    NotebookSession& m_session;
};
