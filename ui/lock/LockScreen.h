// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QWidget>

class QLabel;
class QLineEdit;

// What a locked window shows over its whole client area: the notebook's file
// name, a password field with the keyboard focus (Enter unlocks), a line for
// "wrong password", and a "Close notebook" button. It keeps every key and
// context-menu request to itself, so nothing reaches the window behind it.
class LockScreen : public QWidget {
    Q_OBJECT

public:
    explicit LockScreen(QWidget* parent);

    // Covers the whole of the parent window.
    void ShowLocked(const QString& fileName);
    QString TypedPassword() const;
    void SayWrongPassword();
    // Saving the article from the lock screen needs the password in the field.
    void SayPasswordNeeded();
    // Hides the screen and wipes the field.
    void Dismiss();

signals:
    void UnlockRequested(const QString& password);
    void CloseNotebookRequested();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    // Follows the window's size.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void SubmitPassword();

    QLabel* m_fileName;
    QLineEdit* m_password;
    QLabel* m_message;
};
