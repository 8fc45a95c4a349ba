// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/main_window/PasswordChange.h"

#include "core/NOTEBOOK_CORE.h"
#include "ui/dialogs/PASSWORD_RENEWAL_WINDOW.h"
#include "ui/dialogs/PASSWORD_SETTING_WINDOW.h"
#include "ui/platform/MessageBox.h"
#include "ui/platform/ModalDialog.h"

#include <optional>

namespace {

// Runs the dialog that fits the notebook and brings the core's passwords in line with the result.
// RunPasswordSetting chooses by VerifyPassword: 0 leads to the setting dialog, whose password is
// simply adopted, and any other result to the renewal dialog, whose two passwords go on to
// Reencipher. Cancelling either dialog returns before a password in the core is assigned here.
const QString kChangeFailed = "The password could not be changed. The notebook keeps its old password.";

// Filled by position, new password first: both fields are strings, so swapping them would still
// compile and exchange the passwords.
struct PasswordPair {
    QString newPassword;
    QString oldPassword;
};

// The setting dialog itself enciphers the articles anew and adds the check.
std::optional<QString> GiveFirstPassword(QWidget* parent, const QString& path)
{
    PASSWORD_SETTING_WINDOW dialog(parent);
    dialog.m_notebookPath = path;
    if (ModalDialog::Run(dialog) != QDialog::Accepted)
        return std::nullopt;
    return dialog.m_newPassword;
}

std::optional<PasswordPair> AskPasswordRenewal(QWidget* parent, const QString& path)
{
    PASSWORD_RENEWAL_WINDOW dialog(parent);
    dialog.m_notebookPath = path;
    ModalDialog::Run(dialog);
    // The dialog's own flag decides here, not the result of Run as in GiveFirstPassword.
    if (!dialog.m_passwordAccepted)
        return std::nullopt;
    return PasswordPair{dialog.m_newPassword, dialog.m_currentPassword};
}

// Re-enciphers the notebook (all or nothing); on failure says so and puts
// the old password back in the core.
PasswordChangeOutcome Reencipher(NOTEBOOK_CORE& core, QWidget* parent, const QString& path,
                                 const PasswordPair& passwords)
{
    QString failure = kChangeFailed;
    try {
        // A false return and an exception both end in the failure path below; only the exception
        // adds its description to the message.
        if (core.ReencryptNotebook(path, passwords.newPassword, passwords.oldPassword))
            return PasswordChangeOutcome::Changed;
    } catch (const std::exception& error) {
        failure += "\n" + NOTEBOOK_CORE::DescribeFailure(path, error);
    }
    core.m_currentPassword = passwords.oldPassword;
    MessageBox::Tell(parent, failure);
    return PasswordChangeOutcome::KeptOldPassword;
}

} // namespace

PasswordChangeOutcome RunPasswordSetting(NOTEBOOK_CORE& core, QWidget* parent, const QString& path)
{
    if (core.VerifyPassword(path, core.m_currentPassword) == 0) {
        const std::optional<QString> password = GiveFirstPassword(parent, path);
        if (!password)
            return PasswordChangeOutcome::Cancelled;
        core.m_currentPassword = *password;
        // A first password replaces none, so no earlier one may linger here.
        core.m_previousPassword.clear();
        return PasswordChangeOutcome::Changed;
    }
    const std::optional<PasswordPair> passwords = AskPasswordRenewal(parent, path);
    if (!passwords)
        return PasswordChangeOutcome::Cancelled;
    // Set before the rewrite, so it is already in place while ReencryptNotebook runs.
    core.m_previousPassword = passwords->oldPassword;
    return Reencipher(core, parent, path, *passwords);
}
