// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <exception>
#include <functional>

class QWidget;

// Where a command's failure becomes a message, the one place in the window:
// whatever a step of a command throws is told in one message that names the
// notebook (NOTEBOOK_CORE::DescribeFailure; the file a storage failure names,
// else `notebookPath`), after `lead` when one is given, and the window stays
// usable. True when the step ran through.
namespace CommandBoundary {

bool Run(QWidget* parent, const QString& notebookPath, const std::function<void()>& step, const QString& lead = {});
// The same for a step that ran in the background (the session's writer) and
// ended with `failure`, none when it ran through.
bool Ended(QWidget* parent, const QString& notebookPath, const std::exception_ptr& failure, const QString& lead = {});

} // namespace CommandBoundary
