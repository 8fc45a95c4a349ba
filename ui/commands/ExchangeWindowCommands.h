// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

class ArticleView;
class NotebookSession;
class QWidget;

// "Export…" and "Import…" of the TOOLS menu, on the session's open notebook.
// Export shows a busy cursor and, past two seconds, a progress dialog that
// can stop it (LongRun); Import reads and writes on the session's writer
// while the window stays with the user. Every failure is told in one message.
class ExchangeWindowCommands {
public:
    static void Export(NotebookSession& session, ArticleView& view, QWidget* parent);
    static void Import(NotebookSession& session, ArticleView& view, QWidget* parent);
};
