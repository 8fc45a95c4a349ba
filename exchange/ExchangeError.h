// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "base/NotebookError.h"

#include <QString>

// A file that cannot be exported to or imported from; the message names it
// and says what to do, ready to be shown as it stands.
class ExchangeError : public NotebookError {
public:
    explicit ExchangeError(const QString& message) : NotebookError(message.toStdString()) {}
    QString Message() const { return Reason(); }
    QString Describe(const QString&) const override { return Message(); }
    bool Refusal() const override { return true; }
};
