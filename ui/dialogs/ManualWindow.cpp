// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/dialogs/ManualWindow.h"

#include "ui/platform/MessageBox.h"

#include <QCoreApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QDir>
#include <QPushButton>
#include <QFileInfo>
#include <QTextBrowser>
#include <QUrl>
#include <QVBoxLayout>

namespace ManualWindow {

namespace {

// Shows a manual page held in a local file. Show checks that the file is there, hands it to the
// caller's opener and falls back to ShowInOwnWindow when that returns false. This name is also the
// key by which an open window is found again, so a second request raises it and makes no other.
const QString kWindowName = QStringLiteral("manualWindow");

void ShowInOwnWindow(QWidget* parent, const QString& path)
{
    if (auto* shown = parent->findChild<QDialog*>(kWindowName)) {
        shown->raise();
        shown->activateWindow();
        return;
    }
    auto* window = new QDialog(parent);
    window->setObjectName(kWindowName);
    // Deleting on close takes the window out of the parent's children. Otherwise findChild would
    // find the closed one, and raising it would not show it again.
    window->setAttribute(Qt::WA_DeleteOnClose);
    window->setWindowTitle(QCoreApplication::translate("ManualWindow", "VOLRA QUILLSAFE manual"));
    auto* browser = new QTextBrowser(window);
    browser->setAccessibleName(QCoreApplication::translate("ManualWindow", "Manual"));
    browser->setOpenExternalLinks(false);
    browser->setSource(QUrl::fromLocalFile(path));
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, window);
    buttons->button(QDialogButtonBox::Close)->setAccessibleName(QCoreApplication::translate("ManualWindow", "Close"));
    QObject::connect(buttons, &QDialogButtonBox::rejected, window, &QDialog::close);
    auto* layout = new QVBoxLayout(window);
    layout->addWidget(browser);
    layout->addWidget(buttons);
    window->resize(720, 560);
    window->show();
}

} // namespace

QString InstalledPath()
{
    return QCoreApplication::applicationDirPath() + QStringLiteral("/../share/quillsafe/manual.html");
}

void Show(QWidget* parent, const QString& path, const std::function<bool(const QUrl&)>& openInBrowser)
{
    const QFileInfo manual(path);
    // Tested first because canonicalFilePath, used below, is empty for a file that does not exist;
    // the message therefore names the absolute path.
    if (!manual.isFile()) {
        MessageBox::Tell(
            parent,
            QCoreApplication::translate("ManualWindow", "The manual is not installed; it was looked for here:\n\n")
                + QDir::toNativeSeparators(manual.absoluteFilePath()));
        return;
    }
    if (!openInBrowser(QUrl::fromLocalFile(manual.canonicalFilePath())))
        ShowInOwnWindow(parent, manual.canonicalFilePath());
}

} // namespace ManualWindow
