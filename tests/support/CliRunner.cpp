#include "support/CliRunner.h"

#include <QProcess>

CliRun CallCli(const QStringList& arguments, const QByteArray& input)
{
    QProcess process;
    process.start(QUILLSAFE_BIN_DIR "/quillsafe-cli", arguments);
    process.write(input);
    process.closeWriteChannel();
    process.waitForFinished(60000);
    return {process.exitCode(), QString::fromUtf8(process.readAllStandardOutput()),
            QString::fromUtf8(process.readAllStandardError()), process.exitStatus() != QProcess::NormalExit};
}

CliRun CallCliWithPassword(const QStringList& arguments, const QByteArray& lines)
{
    return CallCli(QStringList{"--password-stdin"} + arguments, lines);
}
