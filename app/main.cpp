#include "app/VOLRA_NOTEBOOK.h"
#include "core/CoreConfiguration.h"

#include <QMessageBox>
#include <cstdio>

namespace {

// Without its configuration the program cannot read any notebook; say why
// on the terminal and, where a display is available, in a message box.
int ReportStartFailure(int argc, char** argv, const char* reason)
{
    std::fprintf(stderr, "quillsafe: %s\n", reason);
    QApplication application(argc, argv);
    QMessageBox::critical(nullptr, QStringLiteral("VOLRA QUILLSAFE"), QString::fromLocal8Bit(reason));
    return 1;
}

} // namespace

int main(int argc, char** argv)
{
    try {
        VOLRA_NOTEBOOK application(argc, argv);
        return application.InitInstance();
    } catch (const ConfigurationError& error) {
        return ReportStartFailure(argc, argv, error.what());
    }
}
