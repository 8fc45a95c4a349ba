// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

// The notebook's path made absolute, with links resolved while the file exists;
// the same notebook reached by different paths gets the same history.
QString FullNotebookPath(const QString& notebookPath);
// "<working folder>history/<file name>-<short hash of its full path>": where the
// notebook's earlier versions are kept. The hash keeps apart notebooks of one
// name in different folders; the name lets a person find the folder by eye.
QString HistoryFolderPath(const QString& workingFolder, const QString& notebookPath);
