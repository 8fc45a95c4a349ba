#pragma once

#include <QString>
#include <QStringList>

// Shared bookkeeping of the dialog seams (MessageBox, FileDialog, ModalDialog).
// In scripted mode (tests) no seam ever waits for a person: a question that
// has no answer queued is noted here and answered with its cancelling choice,
// so a test that forgot an answer fails instead of hanging.
class DialogScript {
public:
    static void setScripted(bool scripted);
    static bool isScripted();

    static void noteUnexpected(const QString& what);
    // What was shown without an answer queued since the last call; clears the list.
    static QStringList takeUnexpected();
};
