// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "QtPrinters.h"
#include "support/TestFolders.h"
#include "ui/main_window/VOLRA_NOTEBOOK_MAIN_WINDOW.h"

#include <QStringList>
#include <gtest/gtest.h>
#include <memory>
#include <utility>

class QDialog;
class QTextEdit;
class QTreeWidget;
class QWidget;

// Names and texts typed into a dialog's fields, then the button to press.
struct DialogInput {
    QList<std::pair<QString, QString>> fields; // objectName, text
    QString button = QStringLiteral("okButton");
};

// Types the text into the widget key by key; a character outside ASCII
// comes as a key event carrying it, as an input method sends it.
void TypeText(QWidget* widget, const QString& text);
// Types the fields and presses the button of a real dialog.
void FillDialog(QDialog& dialog, const DialogInput& input);
// Queues the answer of the next program-run dialog (password dialogs).
void QueueDialog(const DialogInput& input);
void QueuePasswordSetting(const QString& password);
void QueuePasswordEntry(const QString& password);
void QueuePasswordRenewal(const QString& current, const QString& newPassword);
void QueueDialogCancel();
// Types the word into the search dialog and presses Enter.
void QueueSearch(const QString& word);

// A shown main window in private folders, with helpers that drive it the way
// a person does: menu commands, typing, clicking index rows.
class MainWindowTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // A fresh window, as after a new start of the program.
    void RestartWindow();
    // Makes the window the active one again, as a click on it does.
    void Reactivate();
    void Trigger(CommandId id);
    void TypeArticle(const QString& title, const QString& body);
    void SaveNewArticle(const QString& title, const QString& body);
    void ClickRow(int row);
    QStringList IndexTitles() const;
    // The caption as the title bar shows it (an asterisk for a changed article).
    QString ShownCaption() const;
    // The window's three controls, found by the object names the accessibility tree shows.
    QTreeWidget* IndexList() const;
    QTextEdit* TitleEdit() const;
    QTextEdit* BodyEdit() const;

    // New File at the path (given without ".SP" or with it) with a password.
    QString CreateNotebook(const QString& name, const QString& password);
    void OpenNotebook(const QString& path, const QString& password);

    // What the notebook file holds, read by a core of its own.
    QStringList StoredTitles(const QString& path, const QString& password) const;
    QString StoredBodyText(const QString& path, const QString& password, const QString& title) const;
    QString BodyText() const;

    TestFolders m_folders;
    std::unique_ptr<VOLRA_NOTEBOOK_MAIN_WINDOW> m_window;
};
