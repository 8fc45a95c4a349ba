// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/VOLRA_NOTEBOOK.h"

#include "ui/dialogs/AboutBox.h"
#include "ui/main_window/VOLRA_NOTEBOOK_MAIN_WINDOW.h"
#include "ui/platform/DesktopAddressOpener.h"
#include "ui/platform/InterfaceLanguage.h"

#include <QCommandLineParser>
#include <QTimer>

// Startup runs in two stages. The constructor sets the version, the desktop file name and the
// interface language; InitInstance then reads the command line, builds the main window and hands
// control to the event loop. The constructor's settings have to come first, because the version
// option and the translated help text draw on them.
VOLRA_NOTEBOOK::VOLRA_NOTEBOOK(int& argc, char** argv) : QApplication(argc, argv)
{
    setApplicationVersion(QStringLiteral(QUILLSAFE_VERSION));
    setDesktopFileName(QStringLiteral("quillsafe"));
    InterfaceLanguage::Install(*this);
}

QString VOLRA_NOTEBOOK::NotebookNamedOnCommandLine()
{
    QCommandLineParser parser;
    parser.setApplicationDescription(m_core.m_productTitle);
    parser.addHelpOption();
    parser.addVersionOption();
    parser.addPositionalArgument(QStringLiteral("notebook"), tr("A notebook (.SP) to open."),
                                 QStringLiteral("[notebook]"));
    // Prints and ends the process itself for the help and version options and for an unknown
    // option, before a window exists.
    parser.process(*this);
    return parser.positionalArguments().value(0);
}

int VOLRA_NOTEBOOK::InitInstance()
{
    const QString notebook = NotebookNamedOnCommandLine();
    NOTEBOOK_CORE::SetUrlOpener(OpenAddressOnDesktop);

    VOLRA_NOTEBOOK_MAIN_WINDOW window;
    connect(&window, &VOLRA_NOTEBOOK_MAIN_WINDOW::AboutRequested, this, &VOLRA_NOTEBOOK::OnAbout);
    connect(&window, &VOLRA_NOTEBOOK_MAIN_WINDOW::DonationRequested, this, &VOLRA_NOTEBOOK::OnDonation);
    window.show();
    // The zero timer fires once exec() runs, so the window is already shown when the notebook
    // opens.
    QTimer::singleShot(0, &window, [&window, notebook] { window.OpenAtStart(notebook); });
    return exec();
}

void VOLRA_NOTEBOOK::OnAbout() { AboutBox::Show(activeWindow(), m_core); }

void VOLRA_NOTEBOOK::OnDonation() { NOTEBOOK_CORE::OpenUrl(m_core.DonationPageAddress()); }
