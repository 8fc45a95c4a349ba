#include "ui/main_window/PasswordChange.h"

#include "ui/dialogs/PASSWORD_RENEWAL_WINDOW.h"
#include "ui/dialogs/PASSWORD_SETTING_WINDOW.h"
#include "ui/main_window/VOLRA_NOTEBOOK_MAIN_WINDOW.h"
#include "ui/platform/MessageBox.h"
#include "ui/platform/ModalDialog.h"

#include <optional>

namespace {

const QString kChangeFailed =
    "The password could not be changed. The notebook keeps its old password.";

struct PasswordPair {
    QString newPassword;
    QString oldPassword;
};

// The setting dialog itself enciphers the articles anew and adds the check.
std::optional<QString> GiveFirstPassword(VOLRA_NOTEBOOK_MAIN_WINDOW& window, const QString& path)
{
    PASSWORD_SETTING_WINDOW dialog(&window);
    dialog.m_notebookPath = path;
    if (ModalDialog::Run(dialog) != QDialog::Accepted)
        return std::nullopt;
    return dialog.m_newPassword;
}

std::optional<PasswordPair> AskPasswordRenewal(VOLRA_NOTEBOOK_MAIN_WINDOW& window, const QString& path)
{
    PASSWORD_RENEWAL_WINDOW dialog(&window);
    dialog.m_notebookPath = path;
    ModalDialog::Run(dialog);
    if (!dialog.m_passwordAccepted)
        return std::nullopt;
    return PasswordPair{dialog.m_newPassword, dialog.m_currentPassword};
}

// Re-enciphers the notebook (all or nothing); on failure says so and puts
// the old password back in the core.
bool Reencipher(VOLRA_NOTEBOOK_MAIN_WINDOW& window, const QString& path, const PasswordPair& passwords)
{
    NOTEBOOK_CORE& core = window.m_core;
    QString failure = kChangeFailed;
    try {
        if (core.ReencryptNotebook(path, passwords.newPassword, passwords.oldPassword))
            return true;
    } catch (const std::exception& error) {
        failure += "\n" + NOTEBOOK_CORE::DescribeFailure(path, error);
    }
    core.m_currentPassword = passwords.oldPassword;
    MessageBox::Tell(&window, failure);
    return false;
}

void ReloadIndex(VOLRA_NOTEBOOK_MAIN_WINDOW& window, const QString& path)
{
    try {
        window.LoadIndex(path, window.m_core.m_currentPassword);
    } catch (const std::exception& error) {
        MessageBox::Tell(&window, NOTEBOOK_CORE::DescribeFailure(path, error));
    }
}

} // namespace

void RunPasswordSetting(VOLRA_NOTEBOOK_MAIN_WINDOW& window)
{
    NOTEBOOK_CORE& core = window.m_core;
    const QString path = core.m_chosenPath;
    if (path.isEmpty() || !window.AskToSaveChangedArticle())
        return;
    if (core.VerifyPassword(path, core.m_currentPassword) == 0) {
        const std::optional<QString> password = GiveFirstPassword(window, path);
        if (!password)
            return;
        core.m_currentPassword = *password;
        core.m_previousPassword.clear();
    } else {
        const std::optional<PasswordPair> passwords = AskPasswordRenewal(window, path);
        if (!passwords)
            return;
        core.m_previousPassword = passwords->oldPassword;
        Reencipher(window, path, *passwords);
    }
    ReloadIndex(window, path);
    core.m_currentNotebookPath = path;
    window.m_notebookPath = path;
}
