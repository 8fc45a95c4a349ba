// SPDX-License-Identifier: GPL-3.0-or-later
#include "CoreFixture.h"

#include "core/PersonalDictionary.h"

#include <QDir>

namespace {

class PersonalDictionaryTest : public CoreFixture {
protected:
    void SetUp() override
    {
        // The base set-up has to come first, as the lines below work with the core and its
        // folders.
        CoreFixture::SetUp();
        notebook = NewNotebook("notes.SP", QStringLiteral("old"));
        Dictionary().Add("Quillsafe", "old");
    }

    // Makes a new object on each call, so that no test leans on what an earlier object may
    // remember.
    PersonalDictionary Dictionary() const { return PersonalDictionary(core->m_productTitle, notebook); }

    QStringList SetAside() const
    {
        const QFileInfo dictionary(PersonalDictionary(core->m_productTitle, notebook).Path());
        // Files set aside stay in the dictionary's own folder, under its name with a suffix added.
        return dictionary.dir().entryList({dictionary.fileName() + ".other-password-*"}, QDir::Files);
    }

    QString notebook;
};

TEST_F(PersonalDictionaryTest, WordsFollowTheNotebooksNewPassword)
{
    ASSERT_TRUE(core->ReencryptNotebook(notebook, "new", "old"));
    EXPECT_EQ(Dictionary().Read("new"), QStringList{"Quillsafe"});
    // The wrong password gives an empty list, not an error.
    EXPECT_EQ(Dictionary().Read("old"), QStringList());
}

// Changed elsewhere, the dictionary stays under the old password: a word
// added under the new one sets the old file aside, never writes over it.
TEST_F(PersonalDictionaryTest, ADictionaryOfAnotherPasswordIsSetAsideWithItsWords)
{
    Dictionary().Add("Syncthing", "elsewhere");
    EXPECT_EQ(Dictionary().Read("elsewhere"), QStringList{"Syncthing"});
    const QStringList aside = SetAside();
    ASSERT_EQ(aside.size(), 1);
    // A dictionary set aside can still be checked like a notebook. A core of its own does that,
    // which leaves the fixture's current notebook and password alone.
    NOTEBOOK_CORE reader;
    const QString asidePath = QFileInfo(Dictionary().Path()).dir().filePath(aside[0]);
    EXPECT_EQ(reader.VerifyPassword(asidePath, "old"), 2) << "the old words are kept under their password";
}

} // namespace
