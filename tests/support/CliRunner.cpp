// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/CliRunner.h"

// Starts the program, hands it all its input at once, waits up to the guard time and collects exit
// state and output, killing a run that has not finished.
CliRun CallCli(const QStringList& arguments, const QByteArray& input, const std::function<void()>& childSetup)
{
    QProcess process;
    if (childSetup)
        process.setChildProcessModifier(childSetup);
    process.start(kCli, arguments);
    process.write(input);
    // Gives the child its end of input; a program that reads to the end would otherwise wait until
    // the guard.
    process.closeWriteChannel();
    const bool finished = process.waitForFinished(kHangGuardMs);
    if (!finished)
        process.kill();
    return {finished, process.exitStatus(), process.exitCode(), QString::fromUtf8(process.readAllStandardOutput()),
            QString::fromUtf8(process.readAllStandardError())};
}

CliRun CallCliWithPassword(const QStringList& arguments, const QByteArray& lines)
{
    return CallCli(QStringList{"--password-stdin"} + arguments, lines);
}
