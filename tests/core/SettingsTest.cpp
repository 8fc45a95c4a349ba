// SPDX-License-Identifier: GPL-3.0-or-later
#include "CoreFixture.h"

#include <QDir>

using Settings = CoreFixture;

TEST_F(Settings, DamagedSettingsFileIsRecreated)
{
    const QString path = core->m_settingsPath;
    ASSERT_TRUE(core->WriteSetting(core->m_lastNotebookTag, 0, "/somewhere/notes.SP"));
    EXPECT_EQ(core->ReadSetting(core->m_lastNotebookTag, 0), "/somewhere/notes.SP");
    QByteArray bytes = Bytes(path);
    // Puts in a character that is sure to differ from the one there, so the file is damaged
    // whatever its middle byte was.
    bytes[bytes.size() / 2] = bytes[bytes.size() / 2] == 'A' ? 'B' : 'A';
    PutBytes(path, bytes);

    NOTEBOOK_CORE fresh;
    // The stored path went with the damaged file; the new one starts with the desktop folder as
    // its value.
    EXPECT_EQ(fresh.ReadSetting(fresh.m_lastNotebookTag, 0), folders.desktopFolder());
}

TEST_F(Settings, LostElementIsAddedAgain)
{
    // Sound in itself, but without a single setting: unlike damage, this needs only the missing
    // element with its default.
    ASSERT_TRUE(core->SaveDocumentText(core->m_settingsPath, "<VOLRA_NOTEBOOK>\n</VOLRA_NOTEBOOK>"));
    NOTEBOOK_CORE fresh;
    EXPECT_EQ(fresh.ReadSetting(fresh.m_lastNotebookTag, 0), folders.desktopFolder());
}

TEST_F(Settings, WriteChangesOnlyTheElementText)
{
    const std::string before = core->LoadDocumentText(core->m_settingsPath);
    ASSERT_TRUE(core->WriteSetting(core->m_lastNotebookTag, 0, "/x.SP"));
    const std::string after = core->LoadDocumentText(core->m_settingsPath);
    const std::string tag = "<" + core->m_lastNotebookTag.toStdString() + ">";
    // Compares everything up to and including the opening tag, so a write that moved or
    // reformatted what stands before the value would fail.
    EXPECT_EQ(before.substr(0, before.find(tag) + tag.size()), after.substr(0, after.find(tag) + tag.size()));
    EXPECT_TRUE(after.starts_with("<VOLRA_NOTEBOOK>\n\n\t<"));
    // The index counts from 0 and there is one such element, so 1 points past the end and the
    // write is refused.
    EXPECT_FALSE(core->WriteSetting(core->m_lastNotebookTag, 1, "/y.SP")) << "never adds an element";
}

TEST_F(Settings, RemovedWorkingFolderIsMadeAgainOrDoneWithout)
{
    QDir(core->m_workingFolder).removeRecursively();
    NOTEBOOK_CORE again;
    EXPECT_TRUE(QDir(again.m_workingFolder).exists());
    EXPECT_EQ(again.ReadSetting(again.m_lastNotebookTag, 0), folders.desktopFolder());

    // A working folder that cannot exist: a file stands in its place.
    QDir(again.m_workingFolder).removeRecursively();
    // The folder's path ends with a separator, which has to go before a file can take its name.
    PutBytes(again.m_workingFolder.chopped(1), "in the way");
    NOTEBOOK_CORE without; // must not throw or end the program
    // Only the start does without the folder; a read that needs the settings file still throws, so
    // callers must expect that.
    EXPECT_THROW(without.ReadSetting(without.m_lastNotebookTag, 0), std::exception);
}
