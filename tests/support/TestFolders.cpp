// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/TestFolders.h"

#include <QDir>
#include <QFile>
#include <QStandardPaths>

namespace {

// Redirects the process's home and XDG variables into a temporary folder for as long as a
// TestFolders lives, then puts the earlier values back. The environment belongs to the whole
// process, so objects may be nested but must end in the reverse order of their creation. A null
// value means that the variable was not set; it is removed again rather than left empty.
void setEnv(const char* name, const QByteArray& value)
{
    if (value.isNull())
        qunsetenv(name);
    else
        qputenv(name, value);
}

} // namespace

// The old values are read in the initialiser list, before the body overwrites them.
TestFolders::TestFolders()
    : m_savedHome(qgetenv("HOME")),
      m_savedDataHome(qgetenv("XDG_DATA_HOME")),
      m_savedConfigHome(qgetenv("XDG_CONFIG_HOME")),
      m_savedStateHome(qgetenv("XDG_STATE_HOME"))
{
    const QString home = m_dir.path() + "/home";
    QDir().mkpath(home + "/Desktop");
    QDir().mkpath(home + "/.local/share");
    QDir().mkpath(home + "/.config");
    // Qt looks up the desktop in this file under XDG_CONFIG_HOME and resolves $HOME itself, so the
    // text is written unexpanded.
    QFile dirs(home + "/.config/user-dirs.dirs");
    if (dirs.open(QIODevice::WriteOnly))
        dirs.write("XDG_DESKTOP_DIR=\"$HOME/Desktop\"\n");
    qputenv("HOME", home.toUtf8());
    qputenv("XDG_DATA_HOME", (home + "/.local/share").toUtf8());
    qputenv("XDG_CONFIG_HOME", (home + "/.config").toUtf8());
    // Unlike the data and configuration folders, this one is not created here.
    qputenv("XDG_STATE_HOME", (home + "/.local/state").toUtf8());
}

// Runs before m_dir is destroyed, so the variables no longer point into the folder when it is
// deleted.
TestFolders::~TestFolders()
{
    setEnv("HOME", m_savedHome);
    setEnv("XDG_DATA_HOME", m_savedDataHome);
    setEnv("XDG_CONFIG_HOME", m_savedConfigHome);
    setEnv("XDG_STATE_HOME", m_savedStateHome);
}

QString TestFolders::root() const { return m_dir.path(); }

QString TestFolders::path(const QString& name) const { return m_dir.path() + "/" + name; }

QString TestFolders::file(const QString& name, const QByteArray& content) const
{
    QFile file(path(name));
    if (file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        file.write(content);
    return file.fileName();
}

QString TestFolders::dataFolder() const { return m_dir.path() + "/home/.local/share"; }

QString TestFolders::desktopFolder() const
{
    // Asks Qt instead of joining a path, so the answer depends on the variables set by the
    // constructor and holds only while they are in force.
    return QStandardPaths::writableLocation(QStandardPaths::DesktopLocation) + "/";
}
