// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/SpellingChoice.h"

#include <QList>
#include <QObject>
#include <QString>
#include <QTextCursor>
#include <memory>

class NotebookSession;
class QAction;
class QMenu;
class QPoint;
class QTextEdit;
class SpellChecker;
class SpellMarks;

// Spelling of the open notebook's bodies: FORMAT > "Spelling" (on or off,
// and the languages, several at once), kept per notebook in the
// preferences (SpellingChoice); the marks in the body (SpellMarks); and the
// body's context-menu items for a marked word: its suggestions, "Add to
// dictionary" (the notebook's personal dictionary, enciphered under its
// password) and "Ignore" (until the notebook closes or the window locks).
// While the window is locked nothing is checked and no word is held.
class NotebookSpelling : public QObject {
    Q_OBJECT

public:
    NotebookSpelling(NotebookSession& session, QTextEdit& body, QWidget& parent);
    ~NotebookSpelling() override;

    // FORMAT > "Spelling".
    QMenu& Menu() const { return *m_menu; }
    SpellMarks& Marks() const { return *m_marks; }

    void Suspend();
    void Resume();
    // Adds the items for the marked word under the point (screen
    // coordinates) at the end of the body's context menu, after removing
    // those of the last time.
    void AddMenuItems(QMenu& menu, const QPoint& globalPoint);

private:
    // Follows the session: the checker of the open notebook's choice, none when
    // spelling is off, no notebook is open or the window is locked.
    void Follow();
    void FillMenu();
    void ChooseOn(bool on);
    void ToggleLanguage(const QString& language, bool chosen);
    void Replace(QTextCursor word, const QString& suggestion);
    void AddToDictionary(const QString& word);
    void Ignore(const QString& word);

    NotebookSession* m_session;
    QTextEdit* m_body;
    QWidget* m_parent;
    QMenu* m_menu;
    SpellMarks* m_marks;
    std::shared_ptr<SpellChecker> m_checker;
    QString m_checkedNotebook; // whose choice m_choice is
    SpellingChoice m_choice;
    bool m_suspended = false;
    QList<QAction*> m_menuItems; // those added to the context menu
};
