// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "base/NotebookError.h"

#include <QString>

// A file that cannot be exported to or imported from; the message names it
// and says what to do, ready to be shown as it stands. Most are refusals
// (a format, a size, a depth, the user's Stop); a file that cannot be read
// or written is not, and scripts see the difference in the exit status.
class ExchangeError : public NotebookError {
public:
    explicit ExchangeError(const QString& message) : NotebookError(message.toStdString()) {}
    static ExchangeError UnusableFile(const QString& message)
    {
        ExchangeError error(message);
        error.m_unusableFile = true;
        return error;
    }
    QString Message() const { return Reason(); }
    QString Describe(const QString&) const override { return Message(); }
    bool Refusal() const override { return !m_unusableFile; }
    // The same failure, told with `more` after its message.
    ExchangeError Followed(const QString& more) const
    {
        ExchangeError error(Message() + more);
        error.m_unusableFile = m_unusableFile;
        return error;
    }

private:
    bool m_unusableFile = false;
};
