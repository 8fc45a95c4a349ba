// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

class NotebookSession;
class QWidget;

// The window caption names the open notebook and says when it has no
// password (anyone who has the program can read it) and when its titles and
// password are in a legacy code page rather than UTF-8.
void ShowNotebookStateInCaption(QWidget& window, const NotebookSession& session);
