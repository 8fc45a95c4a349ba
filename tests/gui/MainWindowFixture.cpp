// SPDX-License-Identifier: GPL-3.0-or-later
#include "MainWindowFixture.h"

#include "ui/editors/ArticleBodyCodec.h"
#include "ui/editors/SingleLineRichEdit.h"
#include "ui/platform/FileDialog.h"
#include "ui/platform/MessageBox.h"
#include "ui/platform/ModalDialog.h"

#include <QAction>
#include <QCheckBox>
#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTextDocument>
#include <QTextEdit>
#include <QTreeWidget>
#include <QWindow>

// Drives the real main window for the GUI tests through typed keys, clicks and menu commands.
// Dialogs run inside the command that opens them, so their answers must be queued before the
// command is triggered; the Queue functions do this, and FillDialog later works the dialog's real
// fields and button. MainWindowTest owns the window and can replace it to imitate a new start of
// the program. What was saved is read back from the file by a separate NOTEBOOK_CORE, not from the
// window's state.
void TypeText(QWidget* widget, const QString& text)
{
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i].unicode() < 0x80) {
            QTest::keyClick(widget, text[i].toLatin1());
            continue;
        }
        // A character beyond the basic plane takes two UTF-16 units and must arrive in one key
        // event, as half a pair is no character. For such a pair units is 2, so i moves on by 1
        // here and by 1 more in the loop.
        const qsizetype units = text[i].isHighSurrogate() ? 2 : 1;
        QTest::sendKeyEvent(QTest::Click, widget, Qt::Key_unknown, text.mid(i, units), Qt::NoModifier);
        i += units - 1;
    }
}

void FillDialog(QDialog& dialog, const DialogInput& input)
{
    for (const auto& [name, text] : input.fields) {
        auto* field = dialog.findChild<QLineEdit*>(name);
        ASSERT_NE(field, nullptr) << name.toStdString();
        TypeText(field, text);
    }
    // The dialogs' own tests cover the strength estimate; elsewhere any password will do.
    if (auto* weak = dialog.findChild<QCheckBox*>("weakPasswordConfirmation"); weak && !weak->isHidden())
        weak->click();
    // Pressed last, once the fields are filled, because it may close the dialog.
    auto* button = dialog.findChild<QPushButton*>(input.button);
    ASSERT_NE(button, nullptr) << input.button.toStdString();
    QTest::mouseClick(button, Qt::LeftButton);
}

void QueueDialog(const DialogInput& input)
{
    // The input is captured by copy because the filler runs when the dialog opens, after the
    // caller's argument is gone.
    ModalDialog::setNextFiller([input](QDialog& dialog) { FillDialog(dialog, input); });
}

void QueuePasswordSetting(const QString& password)
{
    // The same password goes into both fields so that they match. The button stays at its default,
    // okButton.
    QueueDialog({{{"passwordEdit", password}, {"confirmationEdit", password}}});
}

void QueuePasswordEntry(const QString& password) { QueueDialog({{{"passwordEdit", password}}}); }

void QueuePasswordRenewal(const QString& current, const QString& newPassword)
{
    QueueDialog(
        {{{"currentPasswordEdit", current}, {"newPasswordEdit", newPassword}, {"confirmationEdit", newPassword}}});
}

void QueueDialogCancel() { QueueDialog({{}, QStringLiteral("cancelButton")}); }

void QueueSearch(const QString& word)
{
    // Confirms with the Return key in the field instead of a button, so it does not go through
    // FillDialog.
    ModalDialog::setNextFiller([word](QDialog& dialog) {
        auto* edit = dialog.findChild<QLineEdit*>("searchEdit");
        ASSERT_NE(edit, nullptr);
        QTest::keyClicks(edit, word);
        QTest::keyClick(edit, Qt::Key_Return);
    });
}

void MainWindowTest::SetUp()
{
    // Drops the texts left by an earlier test, so that a test sees just its own messages.
    MessageBox::takeShownTexts();
    RestartWindow();
}

void MainWindowTest::TearDown() { m_window.reset(); }

void MainWindowTest::RestartWindow()
{
    // make_unique builds the new window before the assignment lets go of the old one, so without
    // this reset both would exist for a while.
    m_window.reset();
    m_window = std::make_unique<VOLRA_NOTEBOOK_MAIN_WINDOW>();
    m_window->show();
    Reactivate(); // the editing commands follow the keyboard focus
}

void MainWindowTest::Reactivate()
{
    m_window->activateWindow();
    // Activation is granted by the window system and can arrive later, so this waits for it and
    // fails the test if it does not come.
    ASSERT_TRUE(QTest::qWaitForWindowActive(m_window.get()));
}

void MainWindowTest::Trigger(CommandId id)
{
    QAction* action = m_window->Action(id);
    ASSERT_NE(action, nullptr) << CommandObjectName(id).toStdString();
    action->trigger();
}

void MainWindowTest::TypeArticle(const QString& title, const QString& body)
{
    TypeText(TitleEdit(), title);
    TypeText(BodyEdit(), body);
}

void MainWindowTest::SaveNewArticle(const QString& title, const QString& body)
{
    Trigger(CommandId::NewArticle);
    TypeArticle(title, body);
    Trigger(CommandId::SaveArticle);
}

void MainWindowTest::ClickRow(int row)
{
    QTreeWidget* index = IndexList();
    // The rectangle is in the viewport's coordinates, so the click has to go to the viewport and
    // not to the tree widget.
    const QRect rect = index->visualItemRect(index->topLevelItem(row));
    QTest::mouseClick(index->viewport(), Qt::LeftButton, {}, rect.center());
}

QStringList MainWindowTest::IndexTitles() const
{
    QStringList titles;
    for (int row = 0; row < IndexList()->topLevelItemCount(); ++row)
        titles.append(IndexList()->topLevelItem(row)->text(0));
    return titles;
}

// Taken from the native window because QWidget::windowTitle() returns the raw text, with any "[*]"
// placeholder still in it.
QString MainWindowTest::ShownCaption() const { return m_window->windowHandle()->title(); }

QString MainWindowTest::CreateNotebook(const QString& name, const QString& password)
{
    // File name and password are both queued first, since the command asks for them before it
    // returns. The result is the session's path, which can differ from the given name by the added
    // ".SP".
    FileDialog::setNextFileName(m_folders.path(name));
    QueuePasswordSetting(password);
    Trigger(CommandId::NewFile);
    return m_window->Session().Path();
}

void MainWindowTest::OpenNotebook(const QString& path, const QString& password)
{
    FileDialog::setNextFileName(path);
    QueuePasswordEntry(password);
    Trigger(CommandId::OpenFile);
}

QStringList MainWindowTest::StoredTitles(const QString& path, const QString& password) const
{
    NOTEBOOK_CORE core;
    // Must be set before the file is read, as this core shares nothing with the window's session.
    core.m_currentPassword = password;
    return core.ListTitles(path);
}

QString MainWindowTest::StoredBodyText(const QString& path, const QString& password, const QString& title) const
{
    NOTEBOOK_CORE core;
    core.m_currentPassword = password;
    const std::optional<std::string> body = core.ReadArticleBody(path, title);
    if (!body)
        return QStringLiteral("<no article>");
    QTextDocument document;
    ArticleBodyCodec::ShowStoredBody(document, *body);
    return document.toPlainText();
}

// The controls are looked up on each call, so the result is right after RestartWindow too; a
// pointer kept from before it would dangle.
QTreeWidget* MainWindowTest::IndexList() const { return m_window->findChild<QTreeWidget*>("indexList"); }

QTextEdit* MainWindowTest::TitleEdit() const { return m_window->findChild<QTextEdit*>("titleEdit"); }

QTextEdit* MainWindowTest::BodyEdit() const { return m_window->findChild<QTextEdit*>("bodyEdit"); }

QString MainWindowTest::BodyText() const { return BodyEdit()->toPlainText(); }
