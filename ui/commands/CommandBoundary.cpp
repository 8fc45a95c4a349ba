// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/commands/CommandBoundary.h"

#include "core/NOTEBOOK_CORE.h"
#include "storage/StorageError.h"
#include "ui/platform/MessageBox.h"

namespace {

// Runs a command's step and turns a thrown std::exception into a message box and a false result;
// Ended goes through Run as well, so background failures are worded the same way.
QString Describe(const QString& notebookPath, const std::exception& error)
{
    // A file of its own (an export folder, a kept version) is named rather than the notebook.
    const auto* storage = dynamic_cast<const StorageError*>(&error);
    return NOTEBOOK_CORE::DescribeFailure(storage ? storage->path() : notebookPath, error);
}

} // namespace

bool CommandBoundary::Run(QWidget* parent, const QString& notebookPath, const std::function<void()>& step,
                          const QString& lead)
{
    try {
        step();
        return true;
    } catch (const std::exception& error) {
        const QString message = Describe(notebookPath, error);
        // A lead stands on a line of its own above the failure text.
        MessageBox::Tell(parent, lead.isEmpty() ? message : lead + "\n" + message);
        return false;
    }
}

bool CommandBoundary::Ended(QWidget* parent, const QString& notebookPath, const std::exception_ptr& failure,
                            const QString& lead)
{
    return Run(
        parent, notebookPath,
        [&] {
            // Rethrowing a null exception_ptr is undefined, so a step that ran through must skip
            // it and let Run return true.
            if (failure)
                std::rethrow_exception(failure);
        },
        lead);
}
