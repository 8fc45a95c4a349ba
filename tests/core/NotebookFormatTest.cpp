// SPDX-License-Identifier: GPL-3.0-or-later
#include "CoreFixture.h"

#include "crypto/CipherError.h"
#include "storage/StorageError.h"

#include <QRegularExpression>

using Format = CoreFixture;

namespace {

// The document text is compared as bytes, so tag names are converted before they are joined to it.
std::string Tag(const QString& name) { return name.toStdString(); }

} // namespace

TEST_F(Format, ConstructionSetsExtensionsFoldersAndSettings)
{
    EXPECT_EQ(core->m_settingsExtension, ".");
    EXPECT_EQ(core->m_notebookExtension, ".SP");
    EXPECT_EQ(core->m_workingFolder, folders.dataFolder() + "/VOLRA QUILLSAFE/");
    // The settings file name ends in a bare dot, because the settings extension is nothing more
    // than that.
    EXPECT_EQ(core->m_settingsPath, core->m_workingFolder + "VOLRA QUILLSAFE.");
    EXPECT_EQ(core->m_desktopFolder, folders.desktopFolder());
    EXPECT_EQ(core->m_dialogStartFolder, folders.desktopFolder());
    // A core just constructed already answers with the desktop folder for the last notebook, so
    // the setting has a value before any notebook is opened.
    EXPECT_EQ(core->ReadSetting(core->m_lastNotebookTag, 0), folders.desktopFolder());
    for (const QString* field : {&core->m_currentPassword, &core->m_previousPassword, &core->m_currentNotebookPath,
                                 &core->m_chosenPath, &core->m_previousPath})
        EXPECT_TRUE(field->isEmpty());
}

TEST_F(Format, NewNotebookIsTheDocumentElementWithOneLineFeed)
{
    const QString path = NewNotebook("new.SP");
    EXPECT_EQ(core->LoadDocumentText(path), "<VOLRA_NOTEBOOK>\n</VOLRA_NOTEBOOK>");
    const QByteArray onDisk = Bytes(path);
    // Two digits make a byte, so 32 digits are one block of 16 bytes and the file is a whole
    // number of blocks.
    EXPECT_EQ(onDisk.size() % 32, 0);
    EXPECT_TRUE(QRegularExpression("^[0-9A-F]+$").match(QString::fromLatin1(onDisk)).hasMatch())
        << "uppercase hexadecimal only, no line end";
    EXPECT_TRUE(core->ListTitles(path).isEmpty());
}

TEST_F(Format, CheckLiveAndDeletedArticleLayOutExactly)
{
    const QString path = NewNotebook("layout.SP", QString("secret"));
    core->SaveArticleBody(path, "Live", "{\\rtf1 live}");
    core->SaveArticleBody(path, "Gone", "{\\rtf1 gone}");
    ASSERT_TRUE(core->DeleteArticle(path, "Gone"));

    // The expected values are made by encrypting again, which can match the file only because the
    // same text and password give the same digits each time. The password check is the check tag's
    // own name, encrypted under the notebook's password.
    const QString check = core->EncryptWithCurrentPassword(core->m_passwordCheckTag);
    const std::string title = core->EncryptWithCurrentPassword("Live").toStdString();
    const std::string body = core->EncryptBytes("{\\rtf1 live}", "secret");
    const std::string F2 = Tag(core->m_passwordCheckTag), F3 = Tag(core->m_articleTag), F4 = Tag(core->m_titleTag),
                      F5 = Tag(core->m_bodyTag);
    // Each element brings its own leading line feed and tab and goes directly before the closing
    // tag. The line feed of the empty notebook therefore stays behind the opening tag, and none
    // stands before the closing one. A deleted article keeps its element with title and body
    // emptied, so the articles after it keep their positions in the document; listing the titles
    // skips it.
    const std::string expected = "<VOLRA_NOTEBOOK>\n"
                                 "\n\t<"
        + F2 + ">" + check.toStdString() + "</" + F2
        + ">"
          "\n\t<"
        + F3 + ">\n\t\t<" + F4 + ">" + title + "</" + F4 + ">\n\t\t<" + F5 + ">" + body + "</" + F5 + ">\n\t</" + F3
        + ">"
          "\n\t<"
        + F3 + ">\n\t\t<" + F4 + "/>\n\t\t<" + F5 + "/>\n\t</" + F3
        + ">"
          "</VOLRA_NOTEBOOK>";
    EXPECT_EQ(core->LoadDocumentText(path), expected);
    // 96 digits are 48 bytes, or three blocks.
    EXPECT_EQ(check.size(), 96);
    EXPECT_EQ(core->ListTitles(path), QStringList{"Live"});
}

TEST_F(Format, HexSplitOverLinesReadsAsOneLine)
{
    const QString path = NewNotebook("split.SP");
    core->SaveArticleBody(path, "Title", "body");
    QByteArray text = Bytes(path);
    // Going from the end backwards leaves the smaller positions valid while the text grows. With
    // 192 digits, position 128 gets "\n" and then 64 gets "\r\n".
    for (qsizetype at = text.size() - 64; at > 0; at -= 64)
        text.insert(at, at % 128 ? "\r\n" : "\n");
    // Notebooks are written in uppercase; lowering the digits checks that reading accepts both.
    PutBytes(path, text.toLower());
    EXPECT_EQ(core->ListTitles(path), QStringList{"Title"});
}

TEST_F(Format, BadFilesRaiseTypedErrors)
{
    const QString good = NewNotebook("good.SP");
    core->SaveArticleBody(good, "Title", "body");
    const QByteArray bytes = Bytes(good);

    struct Case {
        const char* what;
        QByteArray content;
    };
    // "truncated" loses two digits, one byte, so the last block is incomplete. "damaged" keeps its
    // length: of 128 digits it overwrites 88 to 95, the end of the last block but one.
    const Case cases[] = {
        {"empty", QByteArray()},
        {"truncated", bytes.left(bytes.size() - 2)},
        {"damaged", QByteArray(bytes).replace(bytes.size() - 40, 8, "00000000")},
        {"foreign text", QByteArray("Dear diary, today I wrote a plain text file.")},
    };
    for (const Case& c : cases) {
        const QString path = Path(QString(c.what) + ".SP");
        PutBytes(path, c.content);
        EXPECT_THROW(core->ListTitles(path), DecipherError) << c.what;
        // The same file that makes `ListTitles` throw gives a plain 1 here, the answer a wrong
        // password gets too, so callers cannot tell the two apart by this number.
        EXPECT_EQ(core->VerifyPassword(path, ""), 1) << c.what;
        EXPECT_EQ(Bytes(path), c.content) << c.what << ": nothing may be written";
    }
    EXPECT_THROW(core->ListTitles(Path("missing.SP")), FileReadError);
    EXPECT_EQ(core->VerifyPassword(Path("missing.SP"), ""), 1);

    // Deciphers under the file key, but holds no notebook document.
    const QString foreign = Path("foreign.SP");
    // Saving enciphers whatever text it is given without parsing it, so this file passes the
    // cipher and fails only as a document.
    ASSERT_TRUE(core->SaveDocumentText(foreign, "not xml at all <"));
    EXPECT_THROW(core->ListTitles(foreign), NotebookFormatError);
    // 0 means that no password check was found, not that "x" was accepted; a matching password
    // gives 2.
    EXPECT_EQ(core->VerifyPassword(foreign, "x"), 0);
}

TEST_F(Format, FailuresAreDescribedNamingTheNotebook)
{
    const QString path = Path("broken.SP");
    PutBytes(path, "garbage");
    try {
        core->ListTitles(path);
        // Returns from the test and throws nothing, so the handler below cannot swallow it.
        FAIL();
    } catch (const std::exception& error) {
        const QString message = NOTEBOOK_CORE::DescribeFailure(path, error);
        EXPECT_TRUE(message.contains(path)) << message.toStdString();
        EXPECT_TRUE(message.contains("deciphered")) << message.toStdString();
    }
}

TEST_F(Format, ProtectedValuesAppendReadAndReplaceByIndex)
{
    const QString path = NewNotebook("values.SP");
    // A missing value reads as empty text instead of raising an error, so an empty result does not
    // show whether the element exists.
    EXPECT_EQ(core->ReadProtectedValue(path, core->m_passwordCheckTag, 0), "");
    const QByteArray before = Bytes(path);
    EXPECT_FALSE(core->ReplaceProtectedValue(path, core->m_passwordCheckTag, 0, "x"));
    EXPECT_EQ(Bytes(path), before) << "replacing a missing element leaves the file byte for byte";

    // The index counts elements of the same tag from 0 in the order they were appended. Past the
    // last one, reading gives empty text again.
    ASSERT_TRUE(core->AppendProtectedValue(path, "VALUE", "first"));
    ASSERT_TRUE(core->AppendProtectedValue(path, "VALUE", "second"));
    EXPECT_EQ(core->ReadProtectedValue(path, "VALUE", 0), "first");
    EXPECT_EQ(core->ReadProtectedValue(path, "VALUE", 1), "second");
    EXPECT_EQ(core->ReadProtectedValue(path, "VALUE", 2), "");
    ASSERT_TRUE(core->ReplaceProtectedValue(path, "VALUE", 1, "changed"));
    EXPECT_EQ(core->ReadProtectedValue(path, "VALUE", 1), "changed");
}

TEST_F(Format, CipherSubstitutesTheDefaultPasswordForEmpty)
{
    EXPECT_EQ(core->EncryptText("x", ""), core->EncryptText("x", core->m_defaultPassword));
    // Even empty text fills one whole block, 32 digits.
    EXPECT_EQ(core->EncryptText("", "p").size(), 32);
    // The core starts with an empty current password. This call puts the default into the field
    // itself, not just into the cipher, so the check of `m_currentPassword` has to come after it.
    const QString once = core->EncryptWithCurrentPassword("text");
    EXPECT_EQ(core->m_currentPassword, core->m_defaultPassword);
    EXPECT_EQ(core->DecryptText(once, ""), "text");
    EXPECT_EQ(core->EncryptBytes("abc", "p").c_str(), core->EncryptText("abc", "p"));
}
