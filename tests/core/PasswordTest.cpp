// SPDX-License-Identifier: GPL-3.0-or-later
#include "CoreFixture.h"

using Passwords = CoreFixture;

// VerifyPassword answers 0 when the notebook holds no password check, 1 for a wrong password and 2
// for the right one. SetPassword answers 1 when the notebook now stands under the given password
// and 0 when it was refused or could not be written.
TEST_F(Passwords, ResultsOfVerifyAndSet)
{
    const QString path = NewNotebook("p.SP");
    for (const QString& typed : {QString(), QString("anything")})
        EXPECT_EQ(core->VerifyPassword(path, typed), 0) << "no check yet";

    ASSERT_EQ(core->SetPassword(path, "Pass word"), 1);
    EXPECT_EQ(core->VerifyPassword(path, "Pass word"), 2);
    EXPECT_EQ(core->m_currentNotebookPath, path);
    EXPECT_EQ(core->m_currentPassword, "Pass word");
    // A change of case, a space at the end and the empty password are all wrong: what is typed is
    // neither trimmed nor folded before it is compared.
    for (const QString& wrong : {QString("pass word"), QString("Pass word "), QString(), QString("x")})
        EXPECT_EQ(core->VerifyPassword(path, wrong), 1) << wrong.toStdString();

    const QByteArray before = Bytes(path);
    EXPECT_EQ(core->SetPassword(path, "other"), 0) << "a notebook protected by another password";
    EXPECT_EQ(Bytes(path), before);
    EXPECT_EQ(core->SetPassword(path, "Pass word"), 1) << "the same password again";
    EXPECT_EQ(Bytes(path), before) << "replaced in place with the same cipher text, no second check";
}

TEST_F(Passwords, EmptyPasswordIsTheDefaultPassword)
{
    const QString path = NewNotebook("e.SP");
    ASSERT_EQ(core->SetPassword(path, ""), 1);
    EXPECT_EQ(core->VerifyPassword(path, ""), 2);
    // The empty password is replaced by the default one, so the current password is never left
    // empty here and typing the default password itself opens the notebook too.
    EXPECT_EQ(core->m_currentPassword, core->m_defaultPassword);
    EXPECT_EQ(core->VerifyPassword(path, core->m_defaultPassword), 2);
    // A check is stored even for the empty password. That tells this notebook from a new one, for
    // which VerifyPassword answers 0.
    EXPECT_TRUE(core->HasPasswordCheck(path));
}

TEST_F(Passwords, FailedWriteOfTheCheckIsReported)
{
    const QString path = NewNotebook("ro.SP");
    const QString folder = folders.root();
    ::chmod(folder.toStdString().c_str(), 0500); // no new file can be made beside the notebook
    // Permission bits do not hold root back, so the same call succeeds there and the expected
    // result has to depend on the user.
    const bool asRoot = ::geteuid() == 0;
    // The result is kept and judged only after the folder's mode is restored, so the folder is
    // writable again whatever the outcome.
    const int result = core->SetPassword(path, "p");
    ::chmod(folder.toStdString().c_str(), 0700);
    EXPECT_EQ(result, asRoot ? 1 : 0) << "root writes anyway";
}

TEST_F(Passwords, ReencryptMovesEveryArticleToTheNewPassword)
{
    const QString path = NewNotebook("r.SP", QString("C"));
    core->SaveArticleBody(path, "one", "{\\rtf1 first}");
    core->SaveArticleBody(path, "two", "{\\rtf1 second}");
    core->SaveArticleBody(path, "gone", "x");
    // A deleted article leaves elements without cipher text; re-encryption has to pass over them
    // rather than fail to decipher them.
    core->DeleteArticle(path, "gone");

    // The new password comes first, the old one second.
    ASSERT_TRUE(core->ReencryptNotebook(path, "N", "C"));
    EXPECT_EQ(core->VerifyPassword(path, "N"), 2);
    EXPECT_EQ(core->VerifyPassword(path, "C"), 1);
    // ListTitles and ReadArticleBody take no password argument and work with the current one, so
    // it has to be the new password before they are called.
    core->m_currentPassword = "N";
    EXPECT_EQ(core->ListTitles(path), (QStringList{"one", "two"}));
    EXPECT_EQ(core->ReadArticleBody(path, "two"), "{\\rtf1 second}");
    EXPECT_EQ(core->LoadDocumentText(path).find("<" + core->m_titleTag.toStdString() + "/>") != std::string::npos, true)
        << "the deleted article keeps its empty elements";
}

TEST_F(Passwords, ReencryptIsAllOrNothing)
{
    const QString path = NewNotebook("mixed.SP", QString("C"));
    core->SaveArticleBody(path, "under C", "a");
    core->SaveArticleBody(path, "under X", "b");
    // Another program wrote the second body under another password.
    std::string xml = core->LoadDocumentText(path);
    // Enciphering the same text under the same password gives the same cipher text, which is how
    // the stored body is found in the file. If it were not found, replace would throw.
    const std::string body = core->EncryptBytes("b", "C");
    xml.replace(xml.find(body), body.size(), core->EncryptBytes("b", "X"));
    ASSERT_TRUE(core->SaveDocumentText(path, xml));
    const QByteArray before = Bytes(path);

    // "C" opens the first article but not the second. Going on would leave articles under
    // different passwords, so the whole change is refused and the file keeps its bytes.
    EXPECT_FALSE(core->ReencryptNotebook(path, "N", "C"));
    EXPECT_EQ(Bytes(path), before);
    EXPECT_EQ(core->VerifyPassword(path, "C"), 2);
}

TEST_F(Passwords, FirstPasswordAfterArticlesUnderTheEmptyOne)
{
    const QString path = NewNotebook("first.SP");
    core->SaveArticleBody(path, "note", "body");
    ASSERT_EQ(core->SetPassword(path, "P"), 1);
    // SetPassword only added the check; the note is still enciphered under the empty password,
    // which is therefore given as the old one. Until this call the check and the article belong to
    // different passwords.
    ASSERT_TRUE(core->ReencryptNotebook(path, "P", ""));
    core->m_currentPassword = "P";
    EXPECT_EQ(core->ListTitles(path), QStringList{"note"});
    EXPECT_EQ(core->ReadArticleBody(path, "note"), "body");
}

TEST_F(Passwords, WrongPasswordWhoseCheckHappensToDecipherIsRefused)
{
    const QString path = NewNotebook("lucky.SP", QString("secret"));
    core->SaveArticleBody(path, "note", "body");
    // About one wrong password in 256 deciphers the check with valid padding.
    QString lucky;
    // With a chance of 1 in 256 for each candidate, 20000 misses in a row are practically
    // impossible. The limit only keeps a changed cipher from looping for ever.
    for (int i = 0; lucky.isEmpty() && i < 20000; ++i) {
        try {
            // The deciphered text is thrown away: all that counts is that no exception came, which
            // is what bad padding would cause.
            core->DecryptText(core->EncryptText(core->m_passwordCheckTag, "secret"), "wrong" + QString::number(i));
            lucky = "wrong" + QString::number(i);
        } catch (const std::exception&) {
        }
    }
    ASSERT_FALSE(lucky.isEmpty());
    const QByteArray before = Bytes(path);
    // Deciphering without an error is not enough for a match; the text that comes out has to be
    // that of the check as well.
    EXPECT_EQ(core->VerifyPassword(path, lucky), 1);
    EXPECT_EQ(core->SetPassword(path, lucky), 0);
    EXPECT_EQ(Bytes(path), before) << "the owner must not be locked out";
}

TEST_F(Passwords, FirstPasswordIsGivenInOneWrite)
{
    const QString path = NewNotebook("give.SP");
    core->SaveArticleBody(path, "kept", "{\\rtf1 words}");
    // Does in one call what takes SetPassword and then ReencryptNotebook otherwise, so no file is
    // left in between whose check and articles disagree.
    ASSERT_TRUE(core->GiveFirstPassword(path, "P"));
    EXPECT_EQ(core->VerifyPassword(path, "P"), 2);
    // No password is set by hand here: once VerifyPassword has answered 2, "P" is the current one.
    EXPECT_EQ(core->ListTitles(path), QStringList{"kept"});
    EXPECT_EQ(core->ReadArticleBody(path, "kept"), "{\\rtf1 words}");

    const QByteArray before = Bytes(path);
    // An existing password is not replaced by this call, and the refusal leaves the file
    // untouched.
    EXPECT_FALSE(core->GiveFirstPassword(path, "Q")) << "it has a password already";
    EXPECT_EQ(Bytes(path), before);
}
