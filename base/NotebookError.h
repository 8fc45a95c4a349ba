// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QCoreApplication>
#include <QString>
#include <stdexcept>

// The base of every failure that an operation on a notebook reports to its
// caller: storage, cipher, code page, exchange and merge errors all derive
// from it, so a command catches this one type and shows one line.
class NotebookError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;

    // One line for the user about this failure on the notebook at `path`,
    // naming it; each kind of failure says what it means for the notebook.
    virtual QString Describe(const QString& path) const;
    // Whether the notebook was read but the operation was refused (nothing
    // written), rather than the notebook or a file being unusable.
    virtual bool Refusal() const { return false; }

protected:
    // The path in quotes and in the platform's separators, as messages name it.
    static QString Quoted(const QString& path);
    QString Reason() const { return QString::fromStdString(what()); }
};
