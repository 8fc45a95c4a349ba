// SPDX-License-Identifier: GPL-3.0-or-later
// The folders the program makes for itself: private whatever the umask, and
// never a link or another user's folder in their place.
#include "core/NOTEBOOK_CORE.h"
#include "history/GenerationKeeping.h"
#include "history/GenerationStore.h"
#include "storage/StorageError.h"
#include "support/TestFolders.h"

#include <gtest/gtest.h>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Used as user and group in chown. It has to differ from the user running the tests, who needs the
// privilege to give files away.
constexpr uid_t kAnotherUser = 65534;

// Uses lstat, so a link is measured itself and not its target. The mask drops the file type and
// keeps the permission bits. A path that cannot be read gives 0, which fails a comparison with
// 0700 or 0777 instead of passing unseen.
mode_t ModeOf(const QString& path)
{
    struct stat info {};
    return ::lstat(QFile::encodeName(path).constData(), &info) == 0 ? info.st_mode & 07777 : 0;
}

// Sets the umask for one scope. The umask belongs to the whole process, so without the destructor
// later tests would run with it too; copying is off because a second destructor would set it
// again.
class UmaskFor {
public:
    explicit UmaskFor(mode_t mask) : m_saved(::umask(mask)) {}
    ~UmaskFor() { ::umask(m_saved); }
    UmaskFor(const UmaskFor&) = delete;
    UmaskFor& operator=(const UmaskFor&) = delete;

private:
    mode_t m_saved;
};

// Works on the core directly, without the command-line program, so SetUp installs the keeping of
// generations and TearDown takes it out again. Tests build their own core, because some must
// change the environment or plant a link before its constructor makes the working folder.
class PrivateFolders : public ::testing::Test {
protected:
    void SetUp() override { GenerationKeeping::Install(); }
    void TearDown() override { GenerationKeeping::Uninstall(); }

    // Saves the notebook twice, so that a generation is due.
    void SaveTwice(NOTEBOOK_CORE& core)
    {
        // Creating counts as the first save. The article saved below is the second, and by then
        // there is an earlier version to keep.
        core.CreateNotebook(notebook);
        ASSERT_TRUE(QFile::exists(notebook));
        core.m_currentPassword.clear();
        core.SaveArticleBody(notebook, "A", "{\\rtf1 one}");
    }
    QString HistoryOf(const NOTEBOOK_CORE& core) const
    {
        return GenerationStore(core.m_productTitle, notebook).Folder();
    }
    // A folder of the attacker's, open to all, to stand where ours should be.
    QString PlantedFolder() const
    {
        // The mode is set with chmod after the folder is made, because the mode given to a new
        // folder is cut down by the umask. The tests can then compare with exactly 0777.
        const QString planted = folders.path("planted");
        QDir().mkpath(planted);
        ::chmod(QFile::encodeName(planted).constData(), 0777);
        return planted;
    }

    TestFolders folders;
    QString notebook = folders.path("notes.SP");
};

} // namespace

TEST_F(PrivateFolders, AreMadeForTheOwnerAloneWhateverTheUmask)
{
    // With a umask of 0 nothing is masked out, so a mode of 0700 below has to come from the
    // program itself.
    const UmaskFor openToAll(0);
    const QString data = folders.path("fresh/data");
    // Set before the core is built, since its constructor picks the working folder. Neither
    // "fresh" nor "data" exists yet, so both levels have to be created by the program and are
    // checked as well.
    qputenv("XDG_DATA_HOME", data.toUtf8());
    NOTEBOOK_CORE core;
    SaveTwice(core);
    const QString history = HistoryOf(core);
    // Asserted first: without a kept generation the history folders might not exist, and their
    // modes would mean nothing.
    ASSERT_EQ(GenerationStore(core.m_productTitle, notebook).List().size(), 1u);
    // cleanPath turns history + "/.." into the parent's own path and drops a trailing slash, so
    // lstat looks at the folder meant.
    for (const QString& folder : {folders.path("fresh"), data, core.m_workingFolder, history + "/..", history})
        EXPECT_EQ(ModeOf(QDir::cleanPath(folder)), 0700u) << folder.toStdString();
}

TEST_F(PrivateFolders, AHistoryFolderThatIsALinkOrAnotherUsersIsNeitherFollowedNorChanged)
{
    NOTEBOOK_CORE core;
    const QString history = HistoryOf(core);
    const QString planted = PlantedFolder();
    struct Case {
        const char* what;
        QString folder; // what is put in place of ours
        const char* reason;
    };
    // The link is tried at two levels: at the notebook's own folder, and one above it, where the
    // last part of the path would look like an ordinary folder.
    for (const Case& c : {Case{"the notebook's folder a link", history, "symbolic link"},
                          Case{"history/ a link", QFileInfo(history).path(), "symbolic link"}}) {
        // Clears what the previous round left, then makes the parent only, so that the link can
        // take the folder's name.
        QDir(core.m_workingFolder + "history").removeRecursively();
        QDir().mkpath(QFileInfo(c.folder).path());
        ASSERT_TRUE(QFile::link(planted, c.folder)) << c.what;
        // Must get through without an exception: a refused history folder does not stop the
        // notebook from being saved. Listing, further down, does throw.
        SaveTwice(core);
        EXPECT_TRUE(QDir(planted).isEmpty()) << c.what << ": nothing written through the link";
        EXPECT_EQ(ModeOf(planted), 0777u) << c.what << ": its target's permissions are left alone";
        try {
            GenerationStore(core.m_productTitle, notebook).List();
            ADD_FAILURE() << c.what << ": listed through the link";
        } catch (const FolderRefused& refused) {
            EXPECT_NE(std::string(refused.what()).find(c.reason), std::string::npos) << refused.what();
        }
        // Removes the link, not the planted folder. The notebook goes too, so that the next
        // round's SaveTwice starts from nothing and its exists check means something.
        QFile::remove(c.folder);
        QFile::remove(notebook);
    }
}

TEST_F(PrivateFolders, AnotherUsersHistoryFolderIsRefused)
{
    NOTEBOOK_CORE core;
    const QString history = HistoryOf(core);
    QDir().mkpath(history);
    ::chmod(QFile::encodeName(history).constData(), 0777);
    // The folder is open to all, so a write into it would succeed. That it stays empty therefore
    // shows a refusal and not a lack of permission.
    ASSERT_EQ(::chown(QFile::encodeName(history).constData(), kAnotherUser, kAnotherUser), 0);
    SaveTwice(core);
    EXPECT_TRUE(QDir(history).isEmpty()) << "no generation put in another user's folder";
    EXPECT_EQ(ModeOf(history), 0777u) << "nor its permissions changed";
    EXPECT_THROW(GenerationStore(core.m_productTitle, notebook).List(), FolderRefused);
}

TEST_F(PrivateFolders, AWorkingFolderThatIsALinkIsRefusedWithAReason)
{
    const QString planted = PlantedFolder();
    // Planted before the core is built, because the constructor is what would create the working
    // folder or follow the link.
    ASSERT_TRUE(QFile::link(planted, folders.dataFolder() + "/VOLRA QUILLSAFE"));
    NOTEBOOK_CORE core;
    EXPECT_TRUE(core.m_workingFolder.isEmpty());
    EXPECT_TRUE(core.m_workingFolderProblem.contains("symbolic link")) << core.m_workingFolderProblem.toStdString();
    EXPECT_TRUE(QDir(planted).isEmpty()) << "no settings file through the link";
    EXPECT_EQ(ModeOf(planted), 0777u);
    // Still has to create the notebook, as SaveTwice asserts, although the core has no working
    // folder.
    SaveTwice(core);
    EXPECT_TRUE(QDir(planted).isEmpty()) << "no history through the link";
}
