// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/PreferenceList.h"
#include "support/TestFolders.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <gtest/gtest.h>
#include <functional>
#include <sys/stat.h>

namespace {

// After the kind come the default, the minimum and the maximum: 10 within 0 to 600. The part of
// the key before the slash is the section in the file, so this one is minutes under [lock].
const PreferenceDefinition kMinutes{"lock/minutes", "Minutes", PreferenceDefinition::Kind::Integer, 10, 0, 600};
const PreferenceDefinition kConceal{"privacy/conceal", "Conceal", PreferenceDefinition::Kind::Flag, false};
const PreferenceDefinition kCodePage{"text/codePage", "Code page", PreferenceDefinition::Kind::Text, "Windows-1252"};

// GoogleTest builds a new fixture for each test, and with it new test folders, so a test starts
// without a preferences file.
class PreferencesTest : public ::testing::Test {
protected:
    // Writes raw bytes past Preferences, so that files can be made which Set would not write. The
    // folder is made first because nothing else may have done so yet, and the file is closed on
    // return, before it is read. A failed assertion leaves only this method, not the test that
    // called it.
    void Write(const QByteArray& ini)
    {
        QDir().mkpath(QFileInfo(Preferences::FilePath()).path());
        QFile file(Preferences::FilePath());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(ini);
    }

    TestFolders folders;
};

TEST_F(PreferencesTest, FileLivesInTheConfigFolderUnlessNamed)
{
    EXPECT_EQ(Preferences::FilePath(), folders.root() + "/home/.config/quillsafe/preferences.conf");
    qputenv("QUILLSAFE_PREFERENCES", folders.path("other.conf").toUtf8());
    EXPECT_EQ(Preferences::FilePath(), folders.path("other.conf"));
    // The environment outlives the test within the process; a name left behind would send later
    // tests to the wrong file. The checks above do not end the test, so this line is reached.
    qunsetenv("QUILLSAFE_PREFERENCES");
}

TEST_F(PreferencesTest, MissingFileGivesDefaultsAndSetMakesIt)
{
    EXPECT_EQ(Preferences::Integer(kMinutes), 10);
    EXPECT_FALSE(Preferences::Flag(kConceal));
    EXPECT_EQ(Preferences::Text(kCodePage), "Windows-1252");

    ASSERT_TRUE(Preferences::Set(kMinutes, 3));
    ASSERT_TRUE(Preferences::Set(kConceal, true));
    ASSERT_TRUE(Preferences::Set(kCodePage, "CP932"));
    EXPECT_TRUE(QFile::exists(Preferences::FilePath()));
    EXPECT_EQ(Preferences::Integer(kMinutes), 3);
    EXPECT_TRUE(Preferences::Flag(kConceal));
    EXPECT_EQ(Preferences::Text(kCodePage), "CP932");
}

TEST_F(PreferencesTest, NonsenseReadsAsDefaultAndNumbersStayInBounds)
{
    struct Case {
        QByteArray ini;
        qint64 minutes;
        bool conceal;
    };
    // A value that cannot be read gives the default, while a number out of range moves to the
    // nearest bound: "twelve" gives 10, -5 gives 0 and 99999999999 gives 600. For the flag, "1"
    // and "TRUE" both mean true, and "perhaps" falls back to false.
    const Case cases[] = {
        {"[lock]\nminutes=twelve\n[privacy]\nconceal=perhaps\n", 10, false},
        {"[lock]\nminutes=-5\n[privacy]\nconceal=1\n", 0, true},
        {"[lock]\nminutes=99999999999\n[privacy]\nconceal=TRUE\n", 600, true},
        {"\x01\xff garbage without sections\n[[[\n", 10, false},
    };
    for (const Case& c : cases) {
        // Each round replaces the same file within one process, so the reads below must not answer
        // from an earlier round.
        Write(c.ini);
        EXPECT_EQ(Preferences::Integer(kMinutes), c.minutes) << c.ini.toStdString();
        EXPECT_EQ(Preferences::Flag(kConceal), c.conceal) << c.ini.toStdString();
    }
}

TEST_F(PreferencesTest, EveryListedPreferenceHasAUniqueKeyAndItsDefaultWithinBounds)
{
    QSet<QString> keys;
    for (const PreferenceDefinition* definition : PreferenceList::All()) {
        // Two preferences with one key would overwrite each other's value in the file.
        EXPECT_FALSE(keys.contains(definition->key)) << definition->key;
        keys.insert(definition->key);
        EXPECT_FALSE(QString::fromUtf8(definition->label).isEmpty()) << definition->key;
        if (definition->kind == PreferenceDefinition::Kind::Integer) {
            EXPECT_LE(definition->minimum, definition->defaultValue.toLongLong()) << definition->key;
            EXPECT_GE(definition->maximum, definition->defaultValue.toLongLong()) << definition->key;
        }
        // No file exists in this test, so each value read must be the default itself.
        EXPECT_EQ(Preferences::Value(*definition), definition->defaultValue) << definition->key;
    }
}

} // namespace

TEST_F(PreferencesTest, AnUnusableFileIsSetAsideAndTheDefaultsUsedWithAMessage)
{
    const QString path = Preferences::FilePath();
    QDir().mkpath(QFileInfo(path).path());
    // Simply opening and reading these could hang or not end: a pipe waits for a writer, and
    // /dev/zero has no end. The third file is 2 MiB of '#' after a valid "minutes=3", so reading
    // 10 further down shows that none of it was used.
    const struct {
        const char* what;
        std::function<void()> make;
        const char* reason;
    } cases[] = {
        {"a named pipe", [&] { ASSERT_EQ(::mkfifo(QFile::encodeName(path).constData(), 0600), 0); },
         "it is a named pipe"},
        {"a link to a device", [&] { ASSERT_TRUE(QFile::link("/dev/zero", path)); }, "it is a device"},
        {"far too large", [&] { Write("[lock]\nminutes=3\n" + QByteArray(2 << 20, '#')); },
         "larger than the size limit"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The folder is emptied for each case, or the files set aside by earlier cases would spoil
        // the count of one below.
        QDir(QFileInfo(path).path()).removeRecursively();
        QDir().mkpath(QFileInfo(path).path());
        c.make();
        EXPECT_EQ(Preferences::Integer(kMinutes), 10) << "the default, at once";
        // Taking the message also clears it, so the second call has nothing more to tell.
        const QString problem = Preferences::TakeProblem();
        EXPECT_TRUE(problem.contains(path) && problem.contains(c.reason)) << problem.toStdString();
        EXPECT_TRUE(Preferences::TakeProblem().isEmpty()) << "said once";
        // QDir::System is needed because a pipe or a link to a device is not a regular file and
        // would be missing from the list with QDir::Files alone.
        EXPECT_EQ(
            QDir(QFileInfo(path).path()).entryList({"preferences.conf.unusable-*"}, QDir::Files | QDir::System).size(),
            1)
            << "kept aside, not deleted";
        ASSERT_TRUE(Preferences::Set(kMinutes, 3));
        EXPECT_EQ(Preferences::Integer(kMinutes), 3) << "a new file takes changes";
    }
}
