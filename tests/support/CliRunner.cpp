#include "support/CliRunner.h"

namespace {

// A hang guard, not a measurement.
constexpr int kHangGuardMs = 60000;

} // namespace

CliRun CallCli(const QStringList& arguments, const QByteArray& input, const std::function<void()>& childSetup)
{
    QProcess process;
    if (childSetup)
        process.setChildProcessModifier(childSetup);
    process.start(QUILLSAFE_BIN_DIR "/quillsafe-cli", arguments);
    process.write(input);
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
