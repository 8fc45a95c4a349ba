// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "ui/main_window/CommandId.h"

#include <QPointer>
#include <functional>

class BodyEditor;
class BodyReplaceDialog;
class EditorCommands;
class QMainWindow;
class QMenu;
class QToolBar;

// The FORMAT menu ("menuFormat") and the format bar ("formatBar"), built in
// this one place from one table: character effects, lists, indents,
// alignment, Clear Formatting, the insertions and Replace. The bar holds the menu's
// own actions with the desktop theme's icons; the preference "Show the
// format bar" says whether it shows, and hiding it from its own menu
// changes the preference. Character effects and Clear Formatting act on the
// target editor (EditorCommands), the other commands on the body.
class FormatMenu {
public:
    using CommandCallback = std::function<void(CommandId)>;

    // Adds the menu at the end of the window's menu bar and the bar to the
    // window; choosing an action calls `runCommand`.
    FormatMenu(QMainWindow& window, const EditorCommands& editors, BodyEditor& body, const CommandCallback& runCommand);

    QMenu& Menu() const { return *m_menu; }
    QToolBar& Bar() const { return *m_bar; }

    void Run(CommandId id);
    // The replace dialog goes with the lock: it could change the sealed article.
    void CloseDialogs();
    // Shows or hides the bar as the preference says.
    void ShowBarAsPreferred();

private:
    void InsertLink();
    void InsertPicture();
    void InsertTable();
    // Replace beside the window: one dialog, made on first use.
    void ShowReplaceDialog();

    QMainWindow* m_window;
    const EditorCommands* m_editors;
    BodyEditor* m_body;
    QMenu* m_menu;
    QToolBar* m_bar;
    QPointer<BodyReplaceDialog> m_replaceDialog;
};
