// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/main_window/DamagedNotebookHelp.h"

#include "core/NOTEBOOK_CORE.h"
#include "crypto/CipherError.h"
#include "recovery/NotebookCheck.h"
#include "recovery/NotebookSalvage.h"
#include "storage/StorageError.h"
#include "ui/dialogs/PASSWORD_ENTER_WINDOW.h"
#include "ui/platform/FileDialog.h"
#include "ui/platform/MessageBox.h"
#include "ui/platform/ModalDialog.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>

namespace {

// The wait cursor while the whole file is read or written, also when that throws.
class BusyCursor {
public:
    // Override cursors form a stack in QApplication: each push here needs exactly one pop in the
    // destructor. Copying is deleted because a copy would pop a second time.
    BusyCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~BusyCursor() { QApplication::restoreOverrideCursor(); }
    BusyCursor(const BusyCursor&) = delete;
    BusyCursor& operator=(const BusyCursor&) = delete;
};

// The cursor object lives only for this call, so the normal cursor is back before the report is
// shown.
CheckReport Diagnose(NOTEBOOK_CORE& core, const QString& path)
{
    const BusyCursor busy;
    return NotebookCheck(core, path).Run(QString());
}

} // namespace

DamagedNotebookHelp::DamagedNotebookHelp(QWidget* parent, NOTEBOOK_CORE& core) : m_parent(parent), m_core(core) {}

// A dynamic_cast on a pointer gives null for another type instead of throwing, so this is a plain
// test for either of the two exception classes.
bool DamagedNotebookHelp::IsDamage(const std::exception& failure)
{
    return dynamic_cast<const NotebookFormatError*>(&failure) || dynamic_cast<const DecipherError*>(&failure);
}

// Runs the check, then the salvage scan, and asks only when the scan found articles. Neither step
// is wrapped in a try here, so what they throw reaches the caller.
void DamagedNotebookHelp::Offer(const QString& path, const QString& givenPassword)
{
    // Kept for AskPassword, which tries it before showing a dialog. It is replaced on every call,
    // so a password from an earlier notebook is not reused.
    m_givenPassword = givenPassword;
    const CheckReport report = Diagnose(m_core, path);
    // The lambda limits the wait cursor to the scan while letting the result be const. Without
    // this scope the cursor would still be busy behind the message boxes below.
    const NotebookSalvage salvage = [&] {
        const BusyCursor busy;
        return NotebookSalvage(m_core, path);
    }();
    const QString diagnosis =
        "The notebook \"" + QDir::toNativeSeparators(path) + "\" does not open. " + NotebookCheck::Describe(report);
    if (salvage.ArticlesFound() == 0) {
        MessageBox::Tell(m_parent, diagnosis + " No article survived for salvage.");
        return;
    }
    if (MessageBox::Ask(m_parent, diagnosis + "\n\nSalvage the articles into a new notebook?")
        == MessageBox::Answer::Yes)
        Salvage(salvage, path);
}

void DamagedNotebookHelp::Salvage(const NotebookSalvage& salvage, const QString& path)
{
    // Starts true because AskPassword changes it only after showing its dialog. An empty password
    // cannot stand for a cancelled dialog, since it is also the answer when no password is needed.
    bool given = true;
    const QString password = AskPassword(salvage, path, given);
    // A cancelled password dialog skips the file dialog; the empty path then ends the salvage
    // quietly, just as cancelling the file dialog does.
    const QString newPath = given ? AskNewPath(path) : QString();
    if (newPath.isEmpty())
        return;
    // Tested on the final name, after the extension was forced, as that can differ from the name
    // picked in the dialog. An existing file, the damaged notebook included, is refused rather
    // than replaced.
    if (NOTEBOOK_CORE::FileExists(newPath)) {
        MessageBox::Tell(m_parent, m_core.m_fileExistsMessage);
        return;
    }
    NotebookSalvage::Outcome outcome;
    try {
        // Declared inside the try, so unwinding restores the cursor before the handler shows its
        // message.
        const BusyCursor busy;
        outcome = salvage.WriteTo(newPath, password);
    } catch (const std::exception& error) {
        MessageBox::Tell(m_parent, NOTEBOOK_CORE::DescribeFailure(newPath, error));
        return;
    }
    MessageBox::Tell(m_parent,
                     QString("%1 articles were salvaged into \"%2\"; %3 could not be recovered.")
                         .arg(outcome.recovered)
                         .arg(QDir::toNativeSeparators(newPath))
                         .arg(outcome.lost));
}

// The notebook's password check may be lost with the damage: the salvage
// judges the password by what it finds.
QString DamagedNotebookHelp::AskPassword(const NotebookSalvage& salvage, const QString& path, bool& given)
{
    if (!salvage.NeedsPassword())
        return {};
    if (!m_givenPassword.isEmpty() && salvage.Accepts(m_givenPassword))
        return m_givenPassword;
    PASSWORD_ENTER_WINDOW dialog(m_parent);
    dialog.m_notebookPath = path;
    // Capturing the salvage by reference works because the modal dialog ends before this function
    // returns. The dialog can thus judge an entry without knowing about salvage.
    dialog.m_accepts = [&salvage](const QString& password) { return salvage.Accepts(password); };
    ModalDialog::Run(dialog);
    given = dialog.m_passwordAccepted != 0;
    return dialog.m_password;
}

QString DamagedNotebookHelp::AskNewPath(const QString& path)
{
    const QFileInfo damaged(path);
    // Proposes a name beside the damaged notebook: completeBaseName drops only the last suffix, so
    // a file "trip.2.x" is offered as "trip.2-salvaged" plus the notebook extension.
    const QString chosen = FileDialog::GetSaveFileName(
        m_parent,
        {QStringLiteral("Salvage into a new notebook"), damaged.absolutePath(),
         damaged.completeBaseName() + "-salvaged" + m_core.m_notebookExtension, m_core.FileDialogFilter()});
    // An empty choice means cancelled and is passed on untouched; adding an extension to it could
    // make it look like a real name.
    return chosen.isEmpty() ? chosen : m_core.ForceNotebookExtension(chosen);
}
