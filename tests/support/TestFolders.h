// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QTemporaryDir>

// A private HOME, XDG data, configuration and state folders and desktop for one test, so that no test
// touches the user's own settings file or another test's files.
class TestFolders {
public:
    TestFolders();
    ~TestFolders();
    TestFolders(const TestFolders&) = delete;
    TestFolders& operator=(const TestFolders&) = delete;

    QString root() const;                    // the temporary folder, no trailing slash
    QString path(const QString& name) const; // root + "/" + name
    // Writes `content` to a new file `name` in the root; returns its path.
    QString file(const QString& name, const QByteArray& content) const;
    QString dataFolder() const;    // what XDG_DATA_HOME points at
    QString desktopFolder() const; // the desktop the platform reports, with "/"

private:
    QTemporaryDir m_dir;
    QByteArray m_savedHome;
    QByteArray m_savedDataHome;
    QByteArray m_savedConfigHome;
    QByteArray m_savedStateHome;
};
