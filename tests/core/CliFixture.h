#pragma once

#include "support/TestFolders.h"

#include <gtest/gtest.h>
#include <QFile>
#include <QProcess>
#include <functional>

struct CliRun {
    bool finished;
    QProcess::ExitStatus status;
    int exitCode;
    QString out;
    QString err;
};

// Runs quillsafe-cli in a private home, as a script would.
class CliFixture : public ::testing::Test {
protected:
    // A hang guard, not a measurement: a command that hangs is killed and fails.
    static constexpr int kHangGuardMs = 60000;
    static constexpr const char* kCli = QUILLSAFE_BIN_DIR "/quillsafe-cli";

    // `childSetup` runs in the child before the program starts (limits, for one).
    CliRun Call(const QStringList& arguments, const QByteArray& input = {},
                const std::function<void()>& childSetup = {})
    {
        QProcess process;
        if (childSetup)
            process.setChildProcessModifier(childSetup);
        process.start(kCli, arguments);
        process.write(input);
        process.closeWriteChannel();
        const bool finished = process.waitForFinished(kHangGuardMs);
        if (!finished)
            process.kill();
        return {finished, process.exitStatus(), process.exitCode(),
                QString::fromUtf8(process.readAllStandardOutput()),
                QString::fromUtf8(process.readAllStandardError())};
    }

    CliRun WithPassword(const QStringList& arguments, const QByteArray& lines)
    {
        return Call(QStringList{"--password-stdin"} + arguments, lines);
    }

    QString File(const QString& name, const QByteArray& content) { return folders.file(name, content); }

    static QByteArray Bytes(const QString& path)
    {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
    }

    TestFolders folders;
    QString notebook = folders.path("notes.SP");
};
