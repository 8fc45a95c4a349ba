// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/VOLRA_NOTEBOOK.h"
#include "core/CoreConfiguration.h"
#include "core/ProcessHardening.h"
#include "history/GenerationKeeping.h"

#include <QMessageBox>
#include <csignal>
#include <cstdio>
#include <unistd.h>

namespace {

// Without its configuration the program cannot read any notebook. Say why on
// standard error; started from a desktop menu (no terminal to read it) say it
// in a message box as well.
int ReportStartFailure(int argc, char** argv, const char* reason)
{
    std::fprintf(stderr, "quillsafe: %s\n", reason);
    if (isatty(STDERR_FILENO))
        return 1;
    QApplication application(argc, argv);
    if (QGuiApplication::platformName() != QStringLiteral("offscreen"))
        QMessageBox::critical(nullptr, QStringLiteral("VOLRA QUILLSAFE"), QString::fromLocal8Bit(reason));
    return 1;
}

} // namespace

int main(int argc, char** argv)
{
    HardenProcess();
    // A file-size limit (ulimit -f) then makes a save fail with EFBIG and a
    // message, instead of ending the program silently half-way.
    std::signal(SIGXFSZ, SIG_IGN);
    try {
        GenerationKeeping::Install();
        VOLRA_NOTEBOOK application(argc, argv);
        return application.InitInstance();
    } catch (const ConfigurationError& error) {
        return ReportStartFailure(argc, argv, error.what());
    }
}
