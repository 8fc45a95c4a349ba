// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "support/CliRunner.h"
#include "support/TestFolders.h"

#include <gtest/gtest.h>
#include <QFile>
#include <QProcess>
#include <functional>

// Runs quillsafe-cli in a private home, as a script would.
class CliFixture : public ::testing::Test {
protected:
    static CliRun Call(const QStringList& arguments, const QByteArray& input = {},
                       const std::function<void()>& childSetup = {})
    {
        return CallCli(arguments, input, childSetup);
    }

    CliRun WithPassword(const QStringList& arguments, const QByteArray& lines)
    {
        return CallCliWithPassword(arguments, lines);
    }

    QString File(const QString& name, const QByteArray& content) { return folders.file(name, content); }

    // The notebook made, under the password "pw".
    void CreateUnderPw()
    {
        ASSERT_EQ(Call({"create", notebook}).exitCode, 0);
        ASSERT_EQ(WithPassword({"set-password", notebook}, "pw\n").exitCode, 0);
    }
    // Saves the article under "pw"; `option` is --text-file or --body-file.
    void SaveUnderPw(const char* title, const char* option, const QByteArray& content)
    {
        ASSERT_EQ(WithPassword({"save", notebook, "--title", title, option, File("saved", content)}, "pw\n").exitCode,
                  0);
    }
    // The command on the notebook under "pw", with more arguments.
    CliRun RunUnderPw(const char* command, const QStringList& arguments)
    {
        return WithPassword(QStringList{command, notebook} + arguments, "pw\n");
    }

    static QByteArray Bytes(const QString& path)
    {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
    }

    TestFolders folders;
    QString notebook = folders.path("notes.SP");
};
