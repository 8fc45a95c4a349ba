// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <functional>

// The built program, and how long a run may take before it counts as hung
// (a guard, not a measurement).
constexpr const char* kCli = QUILLSAFE_BIN_DIR "/quillsafe-cli";
constexpr int kHangGuardMs = 60000;

struct CliRun {
    bool finished;               // false: it hung and was killed
    QProcess::ExitStatus status; // CrashExit: ended by a signal
    int exitCode;
    QString out;
    QString err;
};

// Runs the built quillsafe-cli as a separate process, as a script would.
// `childSetup` runs in the child before the program starts (limits, for one).
// A command that hangs is killed after a generous guard and reported unfinished.
CliRun CallCli(const QStringList& arguments, const QByteArray& input = {},
               const std::function<void()>& childSetup = {});
// The same with --password-stdin, `lines` giving the passwords.
CliRun CallCliWithPassword(const QStringList& arguments, const QByteArray& lines);
