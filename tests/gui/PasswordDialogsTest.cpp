// SPDX-License-Identifier: GPL-3.0-or-later
#include "MainWindowFixture.h"

#include "support/TestFolders.h"
#include "ui/dialogs/PASSWORD_ENTER_WINDOW.h"
#include "ui/dialogs/PASSWORD_RENEWAL_WINDOW.h"
#include "ui/dialogs/PASSWORD_SETTING_WINDOW.h"
#include "ui/platform/MessageBox.h"
#include "ui/platform/ModalDialog.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

namespace {

// Runs the dialog as the window does, with the given steps done on its widgets.
void RunWith(QDialog& dialog, std::function<void(QDialog&)> steps)
{
    // The steps are handed over before Run, because they have to act while the dialog is open.
    ModalDialog::setNextFiller(std::move(steps));
    ModalDialog::Run(dialog);
}

void Type(QDialog& dialog, const char* field, const QString& text)
{
    auto* edit = dialog.findChild<QLineEdit*>(field);
    // An ASSERT in a helper leaves just the helper; the test that called it goes on with its next
    // step.
    ASSERT_NE(edit, nullptr) << field;
    edit->clear();
    // Real key events, so the dialog reacts as it does to a user, for instance by updating the
    // strength shown.
    QTest::keyClicks(edit, text);
}

void Press(QDialog& dialog, const char* button)
{
    QTest::mouseClick(dialog.findChild<QPushButton*>(button), Qt::LeftButton);
}

// Ticks "Use this weak password anyway", which a weak new password needs.
void AcceptWeak(QDialog& dialog)
{
    auto* confirmation = dialog.findChild<QCheckBox*>("weakPasswordConfirmation");
    ASSERT_NE(confirmation, nullptr);
    // Hidden means the dialog does not regard the password as weak, so there would be nothing to
    // confirm.
    ASSERT_FALSE(confirmation->isHidden());
    // A check box reacts on its indicator and label, not over its full width. A click near the
    // left edge hits it where one in the middle of a wide box could miss.
    QTest::mouseClick(confirmation, Qt::LeftButton, {}, QPoint(4, confirmation->height() / 2));
}

} // namespace

// Runs the password dialogs without the main window, against a notebook file under "Pass word".
// Each test gets a folder and a notebook of its own.
class PasswordDialogs : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Drops texts left by earlier tests, since the tests here compare the whole list.
        MessageBox::takeShownTexts();
        NOTEBOOK_CORE core;
        core.CreateNotebook(m_path);
        ASSERT_EQ(core.SetPassword(m_path, "Pass word"), 1);
    }

    TestFolders m_folders;
    // Initialised from m_folders, so it has to be declared after it.
    const QString m_path = m_folders.path("guarded.SP");
};

TEST_F(PasswordDialogs, EnterAcceptsOnlyTheExactPasswordAndAllowsOneAttempt)
{
    // The refused entries differ by a trailing space, by the case of one letter, or by being
    // empty: nothing is trimmed or folded before the comparison.
    const struct {
        const char* typed;
        int accepted;
    } cases[] = {{"Pass word", 1}, {"Pass word ", 0}, {"pass word", 0}, {"", 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        // A new dialog for each case, because it closes after one attempt, right or wrong.
        PASSWORD_ENTER_WINDOW dialog;
        dialog.m_notebookPath = m_path;
        bool closedAfterOk = false;
        RunWith(dialog, [&](QDialog& d) {
            Type(d, "passwordEdit", c.typed);
            QTest::keyClick(d.findChild<QLineEdit*>("passwordEdit"), Qt::Key_Return);
            // Read inside the steps: once Run has returned, the dialog would be closed in any case
            // and prove nothing.
            closedAfterOk = !d.isVisible();
        });
        EXPECT_TRUE(closedAfterOk);
        EXPECT_EQ(dialog.m_passwordAccepted, c.accepted);
        // A refused password is not kept in the dialog for its caller.
        EXPECT_EQ(dialog.m_password, c.accepted ? QString(c.typed) : QString());
        EXPECT_EQ(MessageBox::takeShownTexts(), c.accepted ? QStringList() : QStringList({"Invalid Password."}));
    }
}

TEST_F(PasswordDialogs, EscapeCancelsEveryDialog)
{
    PASSWORD_ENTER_WINDOW enter;
    PASSWORD_RENEWAL_WINDOW renewal;
    PASSWORD_SETTING_WINDOW setting;
    // No notebook path is set on these dialogs; cancelling has to work without one.
    for (QDialog* dialog : std::initializer_list<QDialog*>{&enter, &renewal, &setting}) {
        SCOPED_TRACE(dialog->objectName().toStdString());
        EXPECT_EQ(dialog->windowTitle(), "Password Protection");
        RunWith(*dialog, [](QDialog& d) {
            for (QLineEdit* edit : d.findChildren<QLineEdit*>()) {
                EXPECT_EQ(edit->echoMode(), QLineEdit::Password);
                // Text is typed into each field first, so Escape has something to throw away.
                QTest::keyClicks(edit, "typed");
            }
            QTest::keyClick(d.findChild<QLineEdit*>(), Qt::Key_Escape);
        });
        EXPECT_EQ(dialog->result(), QDialog::Rejected);
    }
    EXPECT_EQ(enter.m_passwordAccepted, 0);
    EXPECT_EQ(renewal.m_passwordAccepted, 0);
    EXPECT_TRUE(setting.m_newPassword.isEmpty());
    EXPECT_EQ(MessageBox::takeShownTexts(), QStringList());
}

TEST_F(PasswordDialogs, RenewalChecksConfirmationFirstAndStaysOpenOnWrongPassword)
{
    PASSWORD_RENEWAL_WINDOW dialog;
    dialog.m_notebookPath = m_path;
    // takeShownTexts empties the list, so the texts are collected after each press to tell which
    // press caused which.
    QStringList afterMismatch, afterWrongCurrent;
    RunWith(dialog, [&](QDialog& d) {
        Type(d, "currentPasswordEdit", "wrong");
        Type(d, "newPasswordEdit", "new");
        // Two things are wrong at once here: the current password, and a confirmation that differs
        // in case. Just the mismatch is reported, which shows the order of the checks.
        Type(d, "confirmationEdit", "New");
        Press(d, "okButton");
        afterMismatch = MessageBox::takeShownTexts();
        EXPECT_TRUE(d.isVisible());
        Type(d, "confirmationEdit", "new");
        // Ticked once for both presses that follow; a second click would take the tick off again.
        AcceptWeak(d);
        Press(d, "okButton");
        afterWrongCurrent = MessageBox::takeShownTexts();
        EXPECT_TRUE(d.isVisible());
        // The new password survives the refusal, so below only the current one is typed again.
        EXPECT_EQ(d.findChild<QLineEdit*>("newPasswordEdit")->text(), "new");
        Type(d, "currentPasswordEdit", "Pass word");
        Press(d, "okButton");
    });
    EXPECT_EQ(afterMismatch, QStringList({"These passwords don't match."}));
    EXPECT_EQ(afterWrongCurrent, QStringList({"Invalid Password."}));
    EXPECT_EQ(dialog.m_passwordAccepted, 1);
    EXPECT_EQ(dialog.m_currentPassword, "Pass word");
    EXPECT_EQ(dialog.m_newPassword, "new");
}

TEST_F(PasswordDialogs, SettingWritesPasswordCheckOnlyWhenBothEntriesMatch)
{
    TestFolders folders;
    const QString path = folders.path("fresh.SP");
    NOTEBOOK_CORE core;
    core.CreateNotebook(path);

    PASSWORD_SETTING_WINDOW dialog;
    dialog.m_notebookPath = path;
    RunWith(dialog, [&](QDialog& d) {
        Type(d, "passwordEdit", "abc");
        // The weak password is not confirmed yet, but the mismatch is what gets reported: matching
        // is checked before strength.
        Type(d, "confirmationEdit", "abd");
        Press(d, "okButton");
        EXPECT_TRUE(d.isVisible());
        EXPECT_FALSE(core.HasPasswordCheck(path));
        // An empty password is allowed once it is confirmed as weak, and is not the same as having
        // no password.
        Type(d, "passwordEdit", "");
        Type(d, "confirmationEdit", "");
        AcceptWeak(d);
        Press(d, "okButton");
    });
    EXPECT_EQ(MessageBox::takeShownTexts(), QStringList({"These passwords don't match."}));
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_TRUE(dialog.m_newPassword.isEmpty());
    // m_newPassword is empty before and after, so the stored check is what proves that the empty
    // password was set.
    EXPECT_TRUE(core.HasPasswordCheck(path));
    EXPECT_EQ(core.VerifyPassword(path, ""), 2);
}

TEST_F(PasswordDialogs, SettingReportsPasswordThatCouldNotBeWritten)
{
    PASSWORD_SETTING_WINDOW dialog;
    // The folder does not exist, so the password check cannot be written, although the entries
    // match and are confirmed.
    dialog.m_notebookPath = m_folders.path("no such folder/missing.SP");
    RunWith(dialog, [&](QDialog& d) {
        Type(d, "passwordEdit", "pw");
        Type(d, "confirmationEdit", "pw");
        AcceptWeak(d);
        Press(d, "okButton");
        EXPECT_TRUE(d.isVisible());
        // OK left the dialog open, so Cancel has to end it.
        Press(d, "cancelButton");
    });
    const QStringList shown = MessageBox::takeShownTexts();
    ASSERT_EQ(shown.size(), 1);
    EXPECT_TRUE(shown.first().contains("could not be written")) << shown.first().toStdString();
    EXPECT_TRUE(dialog.m_newPassword.isEmpty());
}

// A zero character or half of a surrogate pair would weaken the password (the
// text ends at the zero; the half has no bytes of its own): every dialog
// refuses it, says why, stays open and leaves the notebook as it was.
TEST_F(PasswordDialogs, UnusablePasswordsAreRefusedByEveryDialog)
{
    TestFolders folders;
    const QString fresh = folders.path("fresh.SP");
    NOTEBOOK_CORE core;
    core.CreateNotebook(fresh);
    // A zero in the middle, a zero alone, a leading half without its second, and a trailing half
    // without its first.
    const QString unusable[] = {QString("pass") + QChar(0) + "word", QString(QChar(0)), QString(QChar(0xD800)) + "x",
                                "x" + QString(QChar(0xDC00))};
    const QByteArray before = QByteArray::fromStdString(NOTEBOOK_CORE::ReadWholeFile(fresh));
    for (const QString& typed : unusable) {
        PASSWORD_ENTER_WINDOW enter;
        PASSWORD_RENEWAL_WINDOW renewal;
        PASSWORD_SETTING_WINDOW setting;
        for (PasswordDialogForm* dialog : std::initializer_list<PasswordDialogForm*>{&enter, &renewal, &setting}) {
            SCOPED_TRACE(dialog->objectName().toStdString() + " " + std::to_string(typed.size()));
            // All three get the path, though one is run per round; it is the file compared at the
            // end.
            enter.m_notebookPath = renewal.m_notebookPath = setting.m_notebookPath = fresh;
            bool stayedOpen = false;
            RunWith(*dialog, [&](QDialog& d) {
                // Every field gets the same text, so new password and confirmation match and no
                // mismatch message can take the place of the refusal.
                for (QLineEdit* edit : d.findChildren<QLineEdit*>())
                    edit->setText(typed);
                Press(d, "okButton");
                // Has to be read before Cancel closes the dialog.
                stayedOpen = d.isVisible();
                Press(d, "cancelButton");
            });
            EXPECT_TRUE(stayedOpen);
            const QStringList shown = MessageBox::takeShownTexts();
            ASSERT_EQ(shown.size(), 1);
            // The reason has to fit the text: "pass", zero, "word" expects the zero character
            // message, while 0xD800 followed by "x" expects the one about the pair.
            EXPECT_TRUE(shown[0].contains(typed.contains(QChar(0)) ? "zero (NUL) character" : "character pair"))
                << shown[0].toStdString();
        }
    }
    // Compared once after all rounds, four texts in three dialogs, so a write by any of the twelve
    // would show.
    EXPECT_EQ(QByteArray::fromStdString(NOTEBOOK_CORE::ReadWholeFile(fresh)), before);
    EXPECT_FALSE(core.HasPasswordCheck(fresh));
}

TEST_F(PasswordDialogs, WeakNewPasswordNeedsItsConfirmationTicked)
{
    const QString path = m_folders.path("weak.SP");
    NOTEBOOK_CORE core;
    core.CreateNotebook(path);
    PASSWORD_SETTING_WINDOW dialog;
    dialog.m_notebookPath = path;
    QString shownStrength;
    RunWith(dialog, [&](QDialog& d) {
        Type(d, "passwordEdit", "letmein");
        Type(d, "confirmationEdit", "letmein");
        // Read before OK is pressed: the strength is shown as the user types.
        shownStrength = d.findChild<QLabel*>("strengthLabel")->text();
        Press(d, "okButton");
        EXPECT_TRUE(d.isVisible()) << "a weak password is not taken unconfirmed";
        EXPECT_FALSE(core.HasPasswordCheck(path));
        AcceptWeak(d);
        Press(d, "okButton");
    });
    EXPECT_TRUE(shownStrength.startsWith("Strength: very weak, ")) << shownStrength.toStdString();
    EXPECT_TRUE(shownStrength.endsWith("to guess at a million guesses per second.")) << shownStrength.toStdString();
    const QStringList shown = MessageBox::takeShownTexts();
    // One text for two presses: the first is refused with it, the second goes through without
    // another.
    ASSERT_EQ(shown.size(), 1);
    EXPECT_TRUE(shown.first().startsWith("This password is weak.")) << shown.first().toStdString();
    EXPECT_EQ(dialog.m_newPassword, "letmein");
    EXPECT_EQ(core.VerifyPassword(path, "letmein"), 2);
}

TEST_F(PasswordDialogs, GenerateFillsBothFieldsWithAStrongPassphraseShownOnce)
{
    PASSWORD_RENEWAL_WINDOW dialog;
    dialog.m_notebookPath = m_path;
    QString generated, shownAfterGenerate, shownAfterEdit;
    bool weakConfirmationHidden = false;
    RunWith(dialog, [&](QDialog& d) {
        Type(d, "currentPasswordEdit", "Pass word");
        Press(d, "generateButton");
        // Taken from the field, since the passphrase differs from run to run and the later checks
        // need it.
        generated = d.findChild<QLineEdit*>("newPasswordEdit")->text();
        EXPECT_EQ(d.findChild<QLineEdit*>("confirmationEdit")->text(), generated);
        shownAfterGenerate = d.findChild<QLabel*>("generatedPassphrase")->text();
        weakConfirmationHidden = d.findChild<QCheckBox*>("weakPasswordConfirmation")->isHidden();
        // One more character makes the field differ from the passphrase, so the label has to go
        // empty.
        Type(d, "newPasswordEdit", generated + "x");
        shownAfterEdit = d.findChild<QLabel*>("generatedPassphrase")->text();
        // Typed back by hand. The confirmation still holds the generated text, so the two match
        // again and OK can succeed.
        Type(d, "newPasswordEdit", generated);
        Press(d, "okButton");
    });
    // Splitting at the hyphens counts the words: "a-b-c-d-e" gives 5, the fewest accepted.
    EXPECT_GE(generated.split('-').size(), 5) << generated.toStdString();
    EXPECT_TRUE(shownAfterGenerate.endsWith(generated));
    EXPECT_TRUE(shownAfterEdit.isEmpty()) << "shown only while it is the password in the fields";
    // No tick is needed for a generated passphrase, which is why AcceptWeak is not called here.
    EXPECT_TRUE(weakConfirmationHidden);
    EXPECT_EQ(dialog.m_passwordAccepted, 1);
    EXPECT_EQ(dialog.m_newPassword, generated);
    EXPECT_EQ(MessageBox::takeShownTexts(), QStringList());
}
