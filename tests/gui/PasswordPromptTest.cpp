// SPDX-License-Identifier: GPL-3.0-or-later
#include "MainWindowFixture.h"

#include "ui/platform/FileDialog.h"
#include "ui/platform/MessageBox.h"
#include "ui/platform/ModalDialog.h"

#include <QDialog>
#include <QLabel>

namespace {

// Looks at the window from inside its password prompts, to check which notebook the user is told
// about at that moment. The steps run while a prompt is open: they note the label or the caption
// first and answer afterwards, because the answer ends the prompt. QueueNoting serves one prompt,
// so it is called again before each command that asks, and `named` collects the labels in the
// order of the prompts.
class PasswordPrompt : public MainWindowTest {
protected:
    // Answers the next password prompt as `input`, noting the notebook it named.
    void QueueNoting(const DialogInput& input)
    {
        // `input` is captured by copy, because the steps run later, when the caller's argument is
        // gone.
        ModalDialog::setNextFiller([this, input](QDialog& dialog) {
            const auto* name = dialog.findChild<QLabel*>("notebookName");
            // A label that is missing or hidden still adds an entry, so the list keeps one per
            // prompt and a failure shows which prompt it was.
            named << (name && name->isVisible() ? name->text() : QStringLiteral("(none)"));
            FillDialog(dialog, input);
        });
    }

    QStringList named;
};

} // namespace

// New, open and merge each ask for the password of another notebook: the prompt says which.
TEST_F(PasswordPrompt, EveryPromptNamesItsNotebook)
{
    FileDialog::setNextFileName(m_folders.path("laptop"));
    QueueNoting({{{"passwordEdit", "other"}, {"confirmationEdit", "other"}}});
    Trigger(CommandId::NewFile);
    SaveNewArticle("Away", "from the laptop");
    // The session's path is kept for opening later: the name chosen was "laptop", while the
    // notebook is laptop.SP.
    const QString laptop = m_window->Session().Path();

    FileDialog::setNextFileName(m_folders.path("notes"));
    QueueNoting({{{"passwordEdit", "pw"}, {"confirmationEdit", "pw"}}});
    Trigger(CommandId::NewFile);
    SaveNewArticle("Here", "here");
    const QString notes = m_window->Session().Path();

    // "notes" is open at this point, so the prompt has to name the notebook being opened and not
    // the current one.
    FileDialog::setNextFileName(laptop);
    QueueNoting({{{"passwordEdit", "other"}}});
    Trigger(CommandId::OpenFile);

    // Opened again so that it is the notebook merged into; the laptop copy is then the other one,
    // under its own password.
    FileDialog::setNextFileName(notes);
    QueueNoting({{{"passwordEdit", "pw"}}});
    Trigger(CommandId::OpenFile);

    FileDialog::setNextFileName(laptop);
    QueueNoting({{{"passwordEdit", "other"}}});
    MessageBox::setNextAnswer(MessageBox::Answer::Yes);
    Trigger(CommandId::MergeAnotherNotebook);

    // In order: two new notebooks, two openings, one merge.
    EXPECT_EQ(named,
              (QStringList{"Notebook: laptop.SP", "Notebook: notes.SP", "Notebook: laptop.SP", "Notebook: notes.SP",
                           "Notebook: laptop.SP"}));
    EXPECT_EQ(IndexTitles(), (QStringList{"Here", "Away"}));
}

// The caption names a notebook once it is open: not while its password is asked, nor after a wrong one.
TEST_F(PasswordPrompt, CaptionChangesOnlyOnceTheNotebookIsOpen)
{
    // Created first, so that "first" is the open notebook when the prompt for "other" comes up.
    const QString other = CreateNotebook("other", "pw2");
    CreateNotebook("first", "pw");
    ASSERT_EQ(ShownCaption(), "VOLRA QUILLSAFE - first.SP");

    QString captionWhileAsked;
    FileDialog::setNextFileName(other);
    ModalDialog::setNextFiller([&](QDialog& dialog) {
        // Noted before the dialog is filled, since a right answer would already let the caption
        // change.
        captionWhileAsked = ShownCaption();
        FillDialog(dialog, {{{"passwordEdit", "pw2"}}});
    });
    Trigger(CommandId::OpenFile);
    EXPECT_EQ(captionWhileAsked, "VOLRA QUILLSAFE - first.SP");
    EXPECT_EQ(ShownCaption(), "VOLRA QUILLSAFE - other.SP");

    FileDialog::setNextFileName(m_folders.path("first.SP"));
    // A wrong password for "first" while "other" is open: afterwards the caption names neither of
    // them.
    QueuePasswordEntry("wrong");
    Trigger(CommandId::OpenFile);
    MessageBox::takeShownTexts();
    EXPECT_EQ(ShownCaption(), "VOLRA QUILLSAFE");
}
