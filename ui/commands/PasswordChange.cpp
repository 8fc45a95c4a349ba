// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/commands/PasswordChange.h"

#include "session/NotebookSession.h"
#include "ui/commands/CommandBoundary.h"
#include "ui/dialogs/PASSWORD_RENEWAL_WINDOW.h"
#include "ui/dialogs/PASSWORD_SETTING_WINDOW.h"
#include "ui/platform/MessageBox.h"
#include "ui/platform/ModalDialog.h"

#include <QCoreApplication>
#include <optional>

namespace {

// Gives the open notebook its first password or replaces the one it has, and tells the outcome
// through one callback, called once on each path. A zero from VerifyPassword leads to the setting
// dialog, which does the enciphering itself, so the session only adopts the result. Otherwise the
// renewal dialog just collects two passwords, and the session does the work and calls back when it
// ends.
const char* const kChangeFailed =
    QT_TRANSLATE_NOOP("PasswordChange", "The password could not be changed. The notebook keeps its old password.");

// New before old, in the order StartChangePassword takes them. Both are plain text, so swapped
// fields would still compile.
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

// Changes nothing in the notebook; the dialog's flag, not its result code, tells whether both
// passwords were given.
std::optional<PasswordPair> AskPasswordRenewal(QWidget* parent, const QString& path)
{
    PASSWORD_RENEWAL_WINDOW dialog(parent);
    dialog.m_notebookPath = path;
    ModalDialog::Run(dialog);
    if (!dialog.m_passwordAccepted)
        return std::nullopt;
    return PasswordPair{dialog.m_newPassword, dialog.m_currentPassword};
}

// Re-enciphers the notebook (all or nothing) in the background; on failure
// says so, and the session stays under the old password.
void Reencipher(NotebookSession& session, QWidget* parent, const PasswordPair& passwords,
                const std::function<void(PasswordChangeOutcome)>& ended)
{
    // Copied, like the callback, because both are used when the change ends, after this function
    // has returned.
    const QString path = session.Path();
    session.StartChangePassword(passwords.newPassword, passwords.oldPassword,
                                [parent, path, ended](bool changed, std::exception_ptr failure) {
                                    if (changed) {
                                        ended(PasswordChangeOutcome::Changed);
                                        return;
                                    }
                                    const QString failed = QCoreApplication::translate("PasswordChange", kChangeFailed);
                                    // Ended reports an exception itself, with this text, and
                                    // returns false; a change that failed without one is told
                                    // here. Either way the user hears of it once.
                                    if (CommandBoundary::Ended(parent, path, failure, failed))
                                        MessageBox::Tell(parent, failed);
                                    ended(PasswordChangeOutcome::KeptOldPassword);
                                });
}

} // namespace

void RunPasswordSetting(NotebookSession& session, QWidget* parent,
                        const std::function<void(PasswordChangeOutcome)>& ended)
{
    const QString path = session.Path();
    if (session.Core().VerifyPassword(path, session.Password()) == 0) {
        const std::optional<QString> password = GiveFirstPassword(parent, path);
        if (!password) {
            ended(PasswordChangeOutcome::Cancelled);
            return;
        }
        // Adopted before the callback, because the window then reads the notebook under the
        // session's password.
        session.AdoptPassword(*password);
        ended(PasswordChangeOutcome::Changed);
        return;
    }
    const std::optional<PasswordPair> passwords = AskPasswordRenewal(parent, path);
    if (!passwords) {
        ended(PasswordChangeOutcome::Cancelled);
        return;
    }
    // Here the outcome comes from the session's callback, so the change may still be running when
    // this function returns.
    Reencipher(session, parent, *passwords, ended);
}
