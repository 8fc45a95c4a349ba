// SPDX-License-Identifier: GPL-3.0-or-later
// check on each class of damage.
#include "core/NOTEBOOK_CORE.h"
#include "recovery/NotebookCheck.h"
#include "support/TestFolders.h"

#include <gtest/gtest.h>
#include <QFile>
#include <functional>

namespace {

// Damages a notebook in one chosen way for each test and compares the health that the check
// reports. The harm is done at two depths: ChangeDocument alters the deciphered document and
// stores it again, so the outer layer stays whole, while ChangeFileByte and the tests that
// overwrite the file break the outer layer itself. SetUp must have stored its three articles
// first, because the tests count on their order and titles. Run then examines the file under a
// given password.
const QString kPassword = "pw";

class Check : public ::testing::Test {
protected:
    void SetUp() override
    {
        core.CreateNotebook(path);
        ASSERT_EQ(core.SetPassword(path, kPassword), 1);
        core.m_currentPassword = kPassword;
        for (const char* title : {"First", "Second", "Third"})
            core.SaveArticleBody(path, title, std::string("{\\rtf1 body of ") + title + "}");
    }

    // Changes the deciphered document and writes it back enciphered, as a
    // program that damaged the inside of the notebook would.
    void ChangeDocument(const std::function<void(std::string&)>& change)
    {
        std::string text = core.LoadDocumentText(path);
        change(text);
        ASSERT_TRUE(core.SaveDocumentText(path, text));
    }

    // Changes one hexadecimal digit of the text that follows `tag`'s start tag.
    void ChangeDigitAfter(const QString& tag, std::size_t occurrence, std::size_t digit)
    {
        ChangeDocument([&](std::string& text) {
            std::size_t at = 0;
            // Each round moves past one more start tag; the 2 stands for its angle brackets.
            // Occurrence 0 is the first such tag, and the document must hold at least occurrence +
            // 1 of them.
            for (std::size_t n = 0; n <= occurrence; ++n)
                at = text.find("<" + tag.toStdString() + ">", at) + tag.size() + 2;
            // A 0 becomes 1 and anything else becomes 0, so the digit surely changes and the text
            // stays hexadecimal.
            text[at + digit] = text[at + digit] == '0' ? '1' : '0';
        });
    }

    void ChangeFileByte(qsizetype offset)
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::ReadWrite));
        QByteArray bytes = file.readAll();
        bytes[offset] = bytes[offset] == '0' ? '1' : '0';
        // Reading left the position at the end of the file. The length is unchanged, so writing
        // from the start replaces the old bytes exactly.
        file.seek(0);
        file.write(bytes);
    }

    CheckReport Run(const QString& password)
    {
        // A fresh core, so the password the fixture's core remembers plays no part in the result.
        NOTEBOOK_CORE checker;
        const NotebookCheck check(checker, path);
        return check.Run(password);
    }

    TestFolders folders;
    NOTEBOOK_CORE core;
    QString path = folders.path("notes.SP");
};

} // namespace

TEST_F(Check, SoundNotebook)
{
    const CheckReport report = Run(kPassword);
    EXPECT_EQ(report.health, NotebookHealth::Sound);
    EXPECT_EQ(report.liveArticles, 3u);
}

TEST_F(Check, WrongPassword) { EXPECT_EQ(Run("other").health, NotebookHealth::WrongPassword); }

TEST_F(Check, DamagedPasswordCheckWhileArticlesRead)
{
    ChangeDigitAfter(core.m_passwordCheckTag, 0, 40);
    // The articles still open with this password, which tells a damaged check value from a wrong
    // password.
    EXPECT_EQ(Run(kPassword).health, NotebookHealth::CheckDamaged);
    EXPECT_EQ(Run("other").health, NotebookHealth::WrongPassword) << "a wrong password is still told apart";
}

TEST_F(Check, DamagedArticleByPositionAndTitle)
{
    core.DeleteArticle(path, "First");       // positions count deleted articles too
    // Occurrence 1 is Third, as the deleted article no longer has a body tag that counts. Its body
    // of 21 bytes fills two blocks of 32 digits, and digit 40 lies in the second.
    ChangeDigitAfter(core.m_bodyTag, 1, 40); // the last block: its padding no longer holds
    const CheckReport report = Run(kPassword);
    EXPECT_EQ(report.health, NotebookHealth::ArticlesDamaged);
    ASSERT_EQ(report.damagedArticles.size(), 1u);
    // Positions start at 0: First, though deleted, is 0, Second is 1 and Third is 2.
    EXPECT_EQ(report.damagedArticles[0].position, 2u);
    EXPECT_EQ(report.damagedArticles[0].title, "Third") << "the title still reads";
}

TEST_F(Check, DamagedOuterLayerGivesTheFirstBadBlock)
{
    ChangeFileByte(100);
    // 100 / 32 is 3 in whole numbers, and 3 * 32 gives the offset 96 expected below.
    const CheckReport report = Run(kPassword);
    EXPECT_EQ(report.health, NotebookHealth::OuterLayerDamaged);
    EXPECT_EQ(report.firstBadOffset, 96u) << "the 32-digit block holding byte 100";
}

TEST_F(Check, TruncatedFileEndsEarly)
{
    const QByteArray bytes = [&] {
        QFile f(path);
        f.open(QIODevice::ReadOnly);
        return f.readAll();
    }();
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    // 640 is 20 whole blocks of 32 digits, so no block is cut in two and the first bad offset is
    // the very end of the file.
    file.write(bytes.left(640));
    file.close();
    const CheckReport report = Run(kPassword);
    EXPECT_EQ(report.health, NotebookHealth::OuterLayerDamaged);
    EXPECT_EQ(report.firstBadOffset, 640u);
}

TEST_F(Check, ForeignFileIsUnrecognised)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    // A is a hexadecimal digit and 4096 is a multiple of 32, so the file has the outward form of a
    // notebook and is told apart only by its content.
    file.write(QByteArray(4096, 'A'));
    file.close();
    EXPECT_EQ(Run(kPassword).health, NotebookHealth::Unrecognised);
}
