// SPDX-License-Identifier: GPL-3.0-or-later
// Generations made by the core's writes, and restoring them.
#include "core/NOTEBOOK_CORE.h"
#include "core/PreferenceList.h"
#include "history/GenerationKeeping.h"
#include "history/GenerationRestore.h"
#include "history/GenerationStore.h"
#include "support/TestFolders.h"

#include <gtest/gtest.h>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <functional>

namespace {

// A missing or unreadable file gives the same empty array as an empty one.
QByteArray Bytes(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Keeps versions under a clock the tests can move: the installed function reads the member now
// through this fixture at each call. TearDown has to uninstall it, or it would be left pointing to
// a destroyed fixture.
class Generations : public ::testing::Test {
protected:
    void SetUp() override
    {
        GenerationKeeping::Install({}, [this] { return now; });
        core.CreateNotebook(path);
    }
    void TearDown() override { GenerationKeeping::Uninstall(); }

    GenerationStore Store() const { return GenerationStore(core.m_productTitle, path); }

    // Runs a write and expects exactly the version it replaced to be kept.
    void ExpectKeptBy(const char* what, const std::function<void()>& write)
    {
        // Read before the write, since afterwards only the kept version still holds these bytes.
        const QByteArray before = Bytes(path);
        const std::size_t count = Store().List().size();
        write();
        const auto generations = Store().List();
        // Stops here if nothing was kept, as front() of an empty list is undefined. The list runs
        // from newest to oldest.
        ASSERT_EQ(generations.size(), count + 1) << what;
        EXPECT_EQ(Bytes(generations.front().path), before) << what;
        EXPECT_NE(Bytes(path), before) << what;
    }

    // Members are initialised in the order of declaration, so folders has to stand before path,
    // which is built from it.
    TestFolders folders;
    NOTEBOOK_CORE core;
    QString path = folders.path("notes.SP");
    QDateTime now = QDateTime::currentDateTimeUtc();
};

} // namespace

TEST_F(Generations, EveryReplacingWriteKeepsTheVersionItReplaces)
{
    EXPECT_TRUE(Store().List().empty()) << "a new file replaces nothing";
    ExpectKeptBy("password", [&] { ASSERT_EQ(core.SetPassword(path, "pw"), 1); });
    // Set by hand, so that the saves that follow work under the password just given to the
    // notebook.
    core.m_currentPassword = "pw";
    ExpectKeptBy("save", [&] { core.SaveArticleBody(path, "A", "{\\rtf1 one}"); });
    ExpectKeptBy("save again", [&] { core.SaveArticleBody(path, "A", "{\\rtf1 two}"); });
    ExpectKeptBy("delete", [&] { ASSERT_TRUE(core.DeleteArticle(path, "A")); });
    ExpectKeptBy("password change", [&] { ASSERT_TRUE(core.ReencryptNotebook(path, "new", "pw")); });
    // The oldest version is the notebook as created, before it had a password.
    const Generation first = Store().List().back();
    // A restore is a replacing write too, so the state it overwrites is kept and can be brought
    // back.
    ExpectKeptBy("restore", [&] { GenerationRestore(core, path).RestoreWhole(first); });
    EXPECT_EQ(Bytes(path), Bytes(first.path)) << "the restored version is the notebook again";
}

TEST_F(Generations, LiveInAPrivateFolderNamedAfterTheNotebook)
{
    core.SetPassword(path, "pw");
    const GenerationStore store = Store();
    const QFileInfo folder(store.Folder());
    EXPECT_EQ(folder.absolutePath(), folders.dataFolder() + "/VOLRA QUILLSAFE/history");
    // The file name alone would clash for two notebooks in different folders, so the folder name
    // carries more after the dash.
    EXPECT_TRUE(folder.fileName().startsWith("notes.SP-"));
    EXPECT_EQ(folder.permissions() & (QFileDevice::ReadOther | QFileDevice::ReadGroup), 0);
    const QString other = folders.path("elsewhere/notes.SP");
    QDir().mkpath(QFileInfo(other).path());
    EXPECT_NE(GenerationStore(core.m_productTitle, other).Folder(), store.Folder())
        << "two notebooks of the same name keep apart";
}

TEST_F(Generations, TheSettingsFileKeepsNone)
{
    // The settings file is written by the same core, yet its path must have no history.
    core.WriteSetting(core.m_lastNotebookTag, 0, "/somewhere");
    EXPECT_TRUE(GenerationStore(core.m_productTitle, core.m_settingsPath).List().empty());
}

TEST_F(Generations, ThinningRunsWithTheInjectedClock)
{
    core.SetPassword(path, "pw");
    core.m_currentPassword = "pw";
    for (int i = 0; i < 3; ++i)
        core.SaveArticleBody(path, "A", "{\\rtf1 " + std::to_string(i) + "}");
    // One version from setting the password and three from the saves.
    ASSERT_EQ(Store().List().size(), 4u);
    // Changing the member is enough to move the installed clock.
    now = now.addYears(2);
    core.SaveArticleBody(path, "A", "{\\rtf1 later}");
    // The last save adds a fifth version, and the four from two years earlier are thinned out.
    EXPECT_EQ(Store().List().size(), 1u) << "two years on, only the newest generation is left";
}

TEST_F(Generations, RestoreOneArticleFromAVersionUnderAnotherPassword)
{
    core.SetPassword(path, "old");
    core.m_currentPassword = "old";
    core.SaveArticleBody(path, "A", "{\\rtf1 first words}");
    core.SaveArticleBody(path, "B", "{\\rtf1 other}");
    core.SaveArticleBody(path, "A", "{\\rtf1 regretted edit}");
    ASSERT_TRUE(core.ReencryptNotebook(path, "new", "old"));
    const auto generations = Store().List();
    // Newest first: index 0 was replaced by the password change and holds the regretted edit,
    // index 1 was replaced by that edit and holds "first words" and B.
    const Generation withFirstWords = generations[1]; // the version the regretted edit replaced
    GenerationRestore restore(core, path);
    ASSERT_EQ(restore.ArticleBody(withFirstWords, "A", "old"), std::optional<std::string>("{\\rtf1 first words}"));
    // The password given is the old one, which the kept version is still encrypted under.
    ASSERT_TRUE(restore.RestoreArticle(withFirstWords, "A", "old"));
    EXPECT_EQ(core.ReadArticleBody(path, "A"), std::optional<std::string>("{\\rtf1 first words}"))
        << "saved under the notebook's current password";
    // Only the named article goes back; B stays as it is in the notebook.
    EXPECT_EQ(core.ReadArticleBody(path, "B"), std::optional<std::string>("{\\rtf1 other}"));
    EXPECT_FALSE(restore.RestoreArticle(withFirstWords, "missing", "old"));
}

TEST_F(Generations, FiguresComeFromThePreferences)
{
    // Set before the first replacing write, so that it applies to the whole run.
    ASSERT_TRUE(Preferences::Set(PreferenceList::kHistoryRecentMaximum, 2));
    core.SetPassword(path, "pw");
    core.m_currentPassword = "pw";
    for (int i = 0; i < 4; ++i)
        core.SaveArticleBody(path, "A", "{\\rtf1 " + std::to_string(i) + "}");
    // Five writes each replaced a version, but only the two most recent remain.
    EXPECT_EQ(Store().List().size(), 2u);
}
