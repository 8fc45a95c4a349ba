// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>
#include <QString>
#include <string>

class ClockTimer;
class NotebookSession;
class QStatusBar;

// The article just deleted, for Ctrl+Z in the index right after: for ten
// seconds the status bar says how to get it back later, and its text is
// kept in memory (wiped when the time is up, on lock, or when used).
class DeletedArticleUndo : public QObject {
    Q_OBJECT

public:
    DeletedArticleUndo(NotebookSession& session, QStatusBar& statusBar, QObject* parent);
    ~DeletedArticleUndo() override;

    static QString DeletedText(const QString& title);

    void Deleted(const QString& title, std::string body);
    // Saves the article back as a live one; its title, or empty when there is
    // nothing to undo. Throws as a save does (the article is then kept for another try).
    QString Undo();
    void Forget();

private:
    NotebookSession& m_session;
    QStatusBar& m_statusBar;
    ClockTimer* m_timer;
    QString m_title; // empty: nothing to undo
    std::string m_body;
};
