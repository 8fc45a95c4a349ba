#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

struct CliRun {
    int exitCode;
    QString out;
    QString err;
    bool crashed = false; // ended by a signal
};

// Runs the built quillsafe-cli as a separate process.
CliRun CallCli(const QStringList& arguments, const QByteArray& input = {});
// The same with --password-stdin, `lines` giving the passwords.
CliRun CallCliWithPassword(const QStringList& arguments, const QByteArray& lines);
