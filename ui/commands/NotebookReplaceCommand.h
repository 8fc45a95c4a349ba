// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "history/Generation.h"

#include <QByteArray>
#include <QObject>
#include <optional>

class ArticleView;
class NotebookSession;
class QPushButton;
class QStatusBar;
class QWidget;

// TOOLS > "Replace in Notebook…" on the session's open notebook: the
// dialog's preview is a dry run of the replace, and the replace is one
// write of the whole notebook (core/NotebookReplace), so the notebook as it
// was becomes one generation of its history.
class NotebookReplaceCommand {
public:
    struct Outcome {
        QString message;                  // for the status bar
        std::optional<Generation> before; // the version the replace replaced, when it was kept
    };
    // None when nothing was written.
    static std::optional<Outcome> Run(NotebookSession& session, ArticleView& view, QWidget* parent);
};

// "Undo replace" in the status bar after a replace across the notebook: puts
// back the version the replace replaced (a restore, itself kept in the
// history). It is withdrawn when the notebook closes or locks; when the
// notebook was written again since, it says so rather than undo that write too.
class ReplaceUndoOffer : public QObject {
    Q_OBJECT

public:
    ReplaceUndoOffer(NotebookSession& session, ArticleView& view, QStatusBar& statusBar);

    void Offer(const Generation& before);
    void Withdraw();

private:
    void Undo();
    QByteArray DigestOfNotebook() const;

    NotebookSession* m_session;
    ArticleView* m_view;
    QStatusBar* m_statusBar;
    QPushButton* m_button;
    std::optional<Generation> m_before;
    QString m_notebook;
    QByteArray m_written; // the notebook file as the replace left it
};
