// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/NOTEBOOK_CORE.h"
#include "recovery/RecoveryJournal.h"
#include "support/DiskSearch.h"
#include "support/TestFolders.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>
#include <sys/stat.h>

namespace {

// Checks how unsaved articles are kept in an enciphered journal beside no other data of the
// notebook, and how a journal that cannot be read is classified. The tests write an article built
// by Article through the fixture's journal and read it back with the same or another password, or
// first spoil the file at PathFor. The word defined here goes into the article's body, so that a
// search of the test folders can show whether it reached the disk in readable form. The last test
// checks that search itself, since an empty result proves nothing if the search is blind.
const QByteArray kSecretWord = "Quokkafinch7Marzipan";

class RecoveryJournalTest : public ::testing::Test {
protected:
    // An empty opened title stands for a new article: it gets no stored digest either. For an
    // opened one the digest is taken from a shorter text than the body, so the unsaved body
    // differs from what was stored.
    UnsavedArticle Article(const QString& opened = "Groceries") const
    {
        UnsavedArticle article;
        article.notebookPath = notebook;
        article.title = "Groceries \u00E9";
        article.body = "{\\rtf1 milk " + kSecretWord.toStdString() + "}";
        article.cursor = 7;
        article.openedTitle = opened;
        article.storedDigest = opened.isEmpty() ? QString() : UnsavedArticle::DigestOf("{\\rtf1 milk}");
        article.changedAt = QDateTime(QDate(2026, 12, 17), QTime(16, 58, 10));
        return article;
    }

    static mode_t ModeOf(const QString& path)
    {
        struct stat info {};
        // A failed stat does not end the test here; the zeroed info then gives mode 0, which
        // matches none of the expected modes.
        EXPECT_EQ(::stat(path.toLocal8Bit().constData(), &info), 0) << path.toStdString();
        // The mask drops the file type bits, so a regular file's 0100600 becomes 0600.
        return info.st_mode & 07777;
    }

    TestFolders folders;
    QString notebook = folders.path("notes.SP");
    RecoveryJournal journal;
};

} // namespace

TEST_F(RecoveryJournalTest, KeepsEverythingUnderThePasswordAndNothingReadable)
{
    const UnsavedArticle written = Article();
    journal.Write(written, "pw");
    const QString path = RecoveryJournal::PathFor(notebook);
    // The expected place lies below folders.root(), so the searches of that root further down
    // cover the journal too.
    EXPECT_EQ(QFileInfo(path).absolutePath(), folders.root() + "/home/.local/state/quillsafe/recovery");
    EXPECT_EQ(ModeOf(path), 0600u);
    EXPECT_EQ(ModeOf(RecoveryJournal::Folder()), 0700u);
    EXPECT_EQ(FilesHolding(folders.root(), kSecretWord), QStringList());
    EXPECT_EQ(FilesHolding(folders.root(), "Groceries"), QStringList()) << "titles are enciphered too";

    const RecoveryJournal::Reading reading = journal.Read(notebook, "pw");
    ASSERT_EQ(reading.state, RecoveryJournal::State::Readable);
    // Only valid after the check for Readable, and only as long as reading lives, because it
    // refers into it.
    const UnsavedArticle& read = *reading.article;
    EXPECT_EQ(read.notebookPath, written.notebookPath);
    EXPECT_EQ(read.title, written.title);
    EXPECT_EQ(read.body, written.body);
    EXPECT_EQ(read.cursor, written.cursor);
    EXPECT_EQ(read.openedTitle, written.openedTitle);
    EXPECT_EQ(read.storedDigest, written.storedDigest);
    EXPECT_EQ(read.changedAt, written.changedAt);
}

TEST_F(RecoveryJournalTest, OneJournalPerNotebookReplacedByTheNextWrite)
{
    UnsavedArticle article = Article();
    journal.Write(article, "pw");
    article.body = "{\\rtf1 later}";
    journal.Write(article, "pw");
    EXPECT_EQ(journal.Read(notebook, "pw").article->body, "{\\rtf1 later}");
    // Two writes must leave exactly one file: the second replaces the first, and whatever a write
    // uses on its way is gone afterwards.
    EXPECT_EQ(QDir(RecoveryJournal::Folder()).entryList(QDir::Files).size(), 1) << "no temporary file left";
    EXPECT_NE(RecoveryJournal::PathFor(notebook), RecoveryJournal::PathFor(folders.path("other.SP")));
    EXPECT_EQ(journal.Read(folders.path("other.SP"), "pw").state, RecoveryJournal::State::Missing);
    RecoveryJournal::Remove(notebook);
    EXPECT_FALSE(RecoveryJournal::Exists(notebook));
}

TEST_F(RecoveryJournalTest, AnotherPasswordIsToldApartFromDamage)
{
    journal.Write(Article(), "old");
    EXPECT_EQ(journal.Read(notebook, "new").state, RecoveryJournal::State::OtherPassword);
    EXPECT_FALSE(journal.Accepts(notebook, "new"));
    EXPECT_TRUE(journal.Accepts(notebook, "old"));
    // The failed attempts with the other password must leave the journal usable under the old one.
    EXPECT_EQ(journal.Read(notebook, "old").state, RecoveryJournal::State::Readable);

    const QString path = RecoveryJournal::PathFor(notebook);
    struct Case {
        const char* what;
        QByteArray content;
    };
    // The null content of the second case is a mark for the loop, which then keeps the first half
    // of the real journal instead of writing a fixed text.
    const Case cases[] = {
        {"not hexadecimal", "not a journal at all"},
        {"truncated", QByteArray()},
    };
    for (const Case& c : cases) {
        // Each round needs a fresh journal, since the round before moved its own aside.
        journal.Write(Article(), "pw");
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::ReadWrite));
        // Read before the file is emptied, because the truncated case is cut from these bytes.
        const QByteArray whole = file.readAll();
        file.resize(0);
        file.write(c.content.isNull() ? whole.left(whole.size() / 2) : c.content);
        file.close();
        EXPECT_EQ(journal.Read(notebook, "pw").state, RecoveryJournal::State::Damaged) << c.what;
        // Setting aside renames rather than deletes: the file is found under the returned path,
        // and the journal's own path is free again.
        const QString aside = RecoveryJournal::SetAside(notebook, RecoveryJournal::Unread::Damaged);
        EXPECT_TRUE(aside.startsWith(path + ".damaged-")) << aside.toStdString();
        EXPECT_TRUE(QFile::exists(aside));
        EXPECT_FALSE(RecoveryJournal::Exists(notebook));
    }
}

TEST_F(RecoveryJournalTest, ANotebookIsNoJournal)
{
    // A notebook of the right password but not of the journal's shape.
    NOTEBOOK_CORE core;
    const QString path = RecoveryJournal::PathFor(notebook);
    // No journal has been written in this test, so its folder has to be made by hand.
    ASSERT_TRUE(QDir().mkpath(RecoveryJournal::Folder()));
    // WriteOwnNotebook takes no password argument, so the current one is set first. It equals the
    // one used for reading, which makes the expected answer Damaged and not OtherPassword.
    core.m_currentPassword = "pw";
    core.WriteOwnNotebook(path, {{"Just", "{\\rtf1 an article}"}});
    EXPECT_EQ(journal.Read(notebook, "pw").state, RecoveryJournal::State::Damaged);
}

TEST_F(RecoveryJournalTest, TheStoredArticleCountsAsChangedWhenGoneOrDifferent)
{
    const UnsavedArticle opened = Article();
    // The comparison is with the digest taken when the article was opened, not with the unsaved
    // body, which differs from this text.
    EXPECT_FALSE(opened.StoredArticleChanged(std::string("{\\rtf1 milk}")));
    EXPECT_TRUE(opened.StoredArticleChanged(std::string("{\\rtf1 milk and eggs}")));
    // nullopt means that the notebook no longer holds the article.
    EXPECT_TRUE(opened.StoredArticleChanged(std::nullopt));
    EXPECT_FALSE(Article({}).StoredArticleChanged(std::nullopt)) << "a new article was never stored";
    // The time comes from changedAt, 16:58:10, with the seconds dropped.
    EXPECT_EQ(opened.RecoveredTitle(), "Groceries \u00E9 (recovered 16:58)");
}

TEST_F(RecoveryJournalTest, AnUntitledNewArticleIsKeptToo)
{
    UnsavedArticle article = Article({});
    article.title.clear();
    article.body.clear();
    journal.Write(article, "");
    const RecoveryJournal::Reading reading = journal.Read(notebook, "");
    ASSERT_EQ(reading.state, RecoveryJournal::State::Readable);
    EXPECT_TRUE(reading.article->title.isEmpty());
    EXPECT_TRUE(reading.article->IsNew());
    // Without a title there is no leading space before the bracket.
    EXPECT_EQ(reading.article->RecoveredTitle(), "(recovered 16:58)");
}

// The search the tests above rely on finds the word in each form and at each offset.
TEST(DiskSearch, FindsEveryForm)
{
    const TestFolders folders;
    // Base64 encodes three bytes at a time, so the same word gives different text depending on its
    // offset modulo 3. Leads of 0, 1 and 2 bytes cover the three cases.
    for (const QByteArray& lead : {QByteArray(), QByteArray("a"), QByteArray("ab")}) {
        const QByteArray forms[] = {kSecretWord, kSecretWord.toHex(), kSecretWord.toHex().toUpper(),
                                    (lead + kSecretWord).toBase64()};
        for (const QByteArray& form : forms) {
            const QString file = folders.file("probe", "before " + form + " after");
            EXPECT_EQ(FilesHolding(folders.root(), kSecretWord).size(), 1) << form.toStdString();
            // Removed before the next form is written, so each count of 1 belongs to the form just
            // probed.
            QFile::remove(file);
        }
    }
    // With the probes gone nothing may be found, which shows that the hits came from them.
    EXPECT_EQ(FilesHolding(folders.root(), kSecretWord), QStringList());
}
