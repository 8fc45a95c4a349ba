// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/commands/DamagedNotebookHelp.h"

#include "crypto/CipherError.h"
#include "recovery/NotebookCheck.h"
#include "recovery/NotebookSalvage.h"
#include "session/NotebookSession.h"
#include "storage/StorageError.h"
#include "ui/commands/CommandBoundary.h"
#include "ui/dialogs/PASSWORD_ENTER_WINDOW.h"
#include "ui/platform/FileDialog.h"
#include "ui/platform/LongRun.h"
#include "ui/platform/MessageBox.h"
#include "ui/platform/ModalDialog.h"

#include <QCoreApplication>
#include <QDir>
#include <memory>
#include <QFileInfo>

namespace {

// Leads the user from a notebook that does not open to a new one holding what survived. Offer
// checks the file and looks for articles before it asks anything; on Yes, Salvage gets the
// password first, then the new path, and only then writes. Giving up at either question ends the
// command with nothing written.
const char* const kCheckingLabel = QT_TRANSLATE_NOOP("DamagedNotebookHelp", "Checking the notebook…");

} // namespace

DamagedNotebookHelp::DamagedNotebookHelp(QWidget* parent, NotebookSession& session)
    : m_parent(parent), m_session(session)
{
}

bool DamagedNotebookHelp::IsDamage(const std::exception& failure)
{
    // The pointer form of dynamic_cast gives null on a mismatch instead of throwing, and types
    // derived from these two count as damage too.
    return dynamic_cast<const NotebookFormatError*>(&failure) || dynamic_cast<const DecipherError*>(&failure);
}

void DamagedNotebookHelp::Offer()
{
    const QString path = m_session.Path();
    // Held by pointer so that it can be ended before the message boxes below; if the check throws,
    // unwinding ends it.
    auto run = std::make_unique<LongRun>(
        m_parent, QCoreApplication::translate("DamagedNotebookHelp", kCheckingLabel)); // the whole file is read, twice
    const CheckReport report = NotebookCheck(m_session.Core(), path).Run(QString());
    const NotebookSalvage salvage(m_session.Core(), path);
    run.reset();
    // Both values go into one arg call, so a "%2" inside the path is not taken for a placeholder.
    const QString diagnosis =
        QCoreApplication::translate("DamagedNotebookHelp", "The notebook \"%1\" does not open. %2")
            .arg(QDir::toNativeSeparators(path), NotebookCheck::Describe(report));
    if (salvage.ArticlesFound() == 0) {
        MessageBox::Tell(m_parent,
                         diagnosis + " "
                             + QCoreApplication::translate("DamagedNotebookHelp", "No article survived for salvage."));
        return;
    }
    if (MessageBox::Ask(
            m_parent,
            diagnosis + "\n\n"
                + QCoreApplication::translate("DamagedNotebookHelp", "Salvage the articles into a new notebook?"))
        == MessageBox::Answer::Yes)
        Salvage(salvage, path);
}

void DamagedNotebookHelp::Salvage(const NotebookSalvage& salvage, const QString& path)
{
    // Starts as true because AskPassword changes it only when it shows the dialog.
    bool given = true;
    const QString password = AskPassword(salvage, path, given);
    // A cancelled password leaves the path empty, so it leaves by the same return as a cancelled
    // file dialog.
    const QString newPath = given ? AskNewPath(path) : QString();
    if (newPath.isEmpty())
        return;
    // Salvage goes only into a file that does not exist yet, which also rules out picking the
    // damaged notebook itself.
    if (NOTEBOOK_CORE::FileExists(newPath)) {
        MessageBox::Tell(m_parent, m_session.Core().m_fileExistsMessage);
        return;
    }
    NotebookSalvage::Outcome outcome;
    // A failure is told with the new path, not the damaged one. The LongRun lives inside the step,
    // so it has ended before either message appears.
    if (!CommandBoundary::Run(m_parent, newPath, [&] {
            const LongRun run(m_parent, QCoreApplication::translate("DamagedNotebookHelp", "Salvaging…"));
            outcome = salvage.WriteTo(newPath, password);
        }))
        return;
    MessageBox::Tell(m_parent,
                     QCoreApplication::translate("DamagedNotebookHelp",
                                                 "%1 articles were salvaged into \"%2\"; %3 could not be recovered.")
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
    const QString& typed = m_session.Password(); // before the damage showed
    if (!typed.isEmpty() && salvage.Accepts(typed))
        return typed;
    PASSWORD_ENTER_WINDOW dialog(m_parent);
    dialog.m_notebookPath = path;
    // The reference to salvage holds because the dialog is run and destroyed within this method.
    dialog.m_accepts = [&salvage](const QString& password) { return salvage.Accepts(password); };
    ModalDialog::Run(dialog);
    given = dialog.m_passwordAccepted != 0;
    return dialog.m_password;
}

QString DamagedNotebookHelp::AskNewPath(const QString& path)
{
    const QFileInfo damaged(path);
    const QString chosen = FileDialog::GetSaveFileName(
        m_parent,
        {QCoreApplication::translate("DamagedNotebookHelp", "Salvage into a new notebook"), damaged.absolutePath(),
         damaged.completeBaseName() + "-salvaged" + m_session.Core().m_notebookExtension,
         m_session.Core().FileDialogFilter()});
    // An empty result must stay empty, since Salvage reads it as cancelled; the extension is
    // forced only on a real choice.
    return chosen.isEmpty() ? chosen : m_session.Core().ForceNotebookExtension(chosen);
}
