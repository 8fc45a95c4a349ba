// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <string>

// The notebook's path made absolute, with links resolved while the file exists;
// the same notebook reached by different paths gets the same history.
QString FullNotebookPath(const QString& notebookPath);
// "<file name>-<short hash of its full path>": names what the working folder
// keeps for one notebook. The hash keeps apart notebooks of one name in
// different folders; the name (cut to fit) lets a person find it by eye.
QString NotebookKeyName(const QString& notebookPath);
// "<working folder>history/<NotebookKeyName>": where the notebook's earlier versions are kept.
QString HistoryFolderPath(const QString& workingFolder, const QString& notebookPath);
// Makes the history folder and "history/" above it private (see
// MakePrivateFolder); empty text, or why one of them is refused.
std::string MakeHistoryFolder(const QString& historyFolder);
// Why the history folder or "history/" above it may not be used; empty text
// when both may (or are not there yet).
std::string HistoryFolderProblem(const QString& historyFolder);
