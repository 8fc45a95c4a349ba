// SPDX-License-Identifier: GPL-3.0-or-later
#include "CoreFixture.h"

#include "core/NotebookCache.h"
#include "support/RawTitleNotebook.h"

#include <fcntl.h>
#include <sys/stat.h>

namespace {

struct timespec ModifiedAt(const QString& path)
{
    struct stat info {};
    EXPECT_EQ(::stat(QFile::encodeName(path).constData(), &info), 0);
    return info.st_mtim;
}

void SetModifiedAt(const QString& path, struct timespec modified)
{
    const struct timespec times[2] = {modified, modified};
    ASSERT_EQ(::utimensat(AT_FDCWD, QFile::encodeName(path).constData(), times, 0), 0);
}

} // namespace

// A notebook under a password, kept by a cache beside its core; `other`
// stands for another process writing the same file.
class NotebookCacheTest : public CoreFixture {
protected:
    void SetUp() override
    {
        CoreFixture::SetUp();
        path = NewNotebook("kept.SP", QString("pw"));
        core->SaveArticleBody(path, "A", "alpha");
        core->SaveArticleBody(path, "B", "bravo");
        cache = std::make_unique<NotebookCache>(*core);
        other.m_currentPassword = "pw";
    }

    // What a fresh load of the file says, title by title.
    void ExpectEqualToFreshLoad()
    {
        NOTEBOOK_CORE fresh;
        fresh.m_currentPassword = "pw";
        const QStringList titles = fresh.ListTitles(path);
        EXPECT_EQ(cache->Titles(path), titles);
        for (const QString& title : titles)
            EXPECT_EQ(cache->Body(path, title), fresh.ReadArticleBody(path, title)) << title.toStdString();
    }

    // The same notebook with A's body replaced, written to a file beside it.
    QString Variant(const std::string& bodyOfA)
    {
        const QString variant = Path("variant.SP");
        QFile::remove(variant);
        EXPECT_TRUE(QFile::copy(path, variant));
        other.SaveArticleBody(variant, "A", bodyOfA);
        return variant;
    }

    QString path;
    std::unique_ptr<NotebookCache> cache;
    NOTEBOOK_CORE other;
};

// Each way the file can change leaves one part of its identity different,
// the others as they were; every one of them is seen.
TEST_F(NotebookCacheTest, AnyChangeOfDeviceInodeSizeOrTimeLoadsAnew)
{
    struct Case {
        const char* name;
        std::string bodyOfA;
        bool renamed;  // another file put in place (new inode), else rewritten in place
        bool sameTime; // the modification time set back to the kept one
    };
    const Case cases[] = {
        {"inode only", "ALPHA", true, true},
        {"size only", "alpha, and some blocks longer", false, true},
        {"time only", "ALPHA", false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        core->SaveArticleBody(path, "A", "alpha");
        ASSERT_EQ(cache->Body(path, "A"), "alpha");
        ASSERT_TRUE(cache->HoldsCurrent(path));
        const struct timespec kept = ModifiedAt(path);
        const QString variant = Variant(c.bodyOfA);
        if (c.renamed) {
            ASSERT_EQ(::rename(QFile::encodeName(variant).constData(), QFile::encodeName(path).constData()), 0);
        } else {
            PutBytes(path, Bytes(variant));
            if (!c.sameTime)
                SetModifiedAt(path, {kept.tv_sec, (kept.tv_nsec + 1) % 1'000'000'000});
        }
        if (c.sameTime)
            SetModifiedAt(path, kept);
        EXPECT_FALSE(cache->HoldsCurrent(path));
        EXPECT_EQ(cache->Body(path, "A"), c.bodyOfA);
        EXPECT_TRUE(cache->HoldsCurrent(path));
    }
}

TEST_F(NotebookCacheTest, ServesFromMemoryWhileTheFileStaysAsItWas)
{
    EXPECT_EQ(cache->Titles(path), (QStringList{"A", "B"}));
    EXPECT_TRUE(cache->HoldsCurrent(path));
    EXPECT_EQ(cache->Body(path, "B"), "bravo");
    EXPECT_EQ(cache->Body(path, "none"), std::nullopt);
    EXPECT_TRUE(cache->HoldsCurrent(path));
    cache->Drop();
    EXPECT_FALSE(cache->HoldsCurrent(path));
}

TEST_F(NotebookCacheTest, OwnSavesKeepItEqualToAFreshLoad)
{
    cache->Titles(path);
    EXPECT_EQ(cache->SaveArticleBody(path, "A", "alpha two"), ArticleSaveOutcome::Replaced);
    EXPECT_TRUE(cache->HoldsCurrent(path)) << "followed the save instead of loading again";
    EXPECT_EQ(cache->SaveArticleBody(path, "C", "charlie"), ArticleSaveOutcome::Appended);
    EXPECT_TRUE(cache->HoldsCurrent(path));
    ExpectEqualToFreshLoad();
    EXPECT_EQ(cache->Body(path, "C"), "charlie");
}

TEST_F(NotebookCacheTest, ASaveAfterAnotherWritersChangeKeepsThatChange)
{
    cache->Titles(path);
    other.SaveArticleBody(path, "X", "from elsewhere");
    EXPECT_EQ(cache->SaveArticleBody(path, "A", "alpha two"), ArticleSaveOutcome::Replaced);
    EXPECT_EQ(cache->Titles(path), (QStringList{"A", "B", "X"}));
    ExpectEqualToFreshLoad();
}

TEST_F(NotebookCacheTest, AnotherPasswordIsNeverServedTheKeptTitles)
{
    cache->Titles(path);
    core->m_currentPassword = "wrong";
    EXPECT_FALSE(cache->HoldsCurrent(path));
    EXPECT_ANY_THROW(cache->Titles(path));
    core->m_currentPassword = "pw";
    EXPECT_EQ(cache->Titles(path), (QStringList{"A", "B"}));
}

TEST_F(NotebookCacheTest, ANotebookWithoutPasswordStaysKeptAcrossItsSaves)
{
    const QString open = NewNotebook("open.SP");
    EXPECT_EQ(cache->Titles(open), QStringList());
    cache->SaveArticleBody(open, "T", "text");
    EXPECT_TRUE(cache->HoldsCurrent(open));
    EXPECT_EQ(cache->Titles(open), QStringList{"T"});
    EXPECT_EQ(cache->Body(open, "T"), "text");
}

// Titles that are no whole text, or alike but for what follows a zero byte,
// are listed by position; each row still opens its own article's body, and
// the search names the row as the index does.
TEST_F(NotebookCacheTest, UnreadableTitlesAreShownByPositionAndOpenTheirOwnBody)
{
    const QString raw = Path("raw.SP");
    // "caf\x81" is no text in UTF-8 nor in Windows-1252.
    WriteRawTitleNotebook(raw, {"Good", "caf\x81", std::string("Same\0one", 8), std::string("Same\0two", 8)});
    core->m_currentPassword.clear();
    const QStringList shown{"Good", "(unreadable title 2)", "(unreadable title 3)", "(unreadable title 4)"};
    EXPECT_EQ(cache->Titles(raw), shown);
    EXPECT_EQ(cache->UnreadableTitles(raw), (std::vector<std::size_t>{2, 3, 4}));
    for (int row = 0; row < shown.size(); ++row)
        EXPECT_EQ(cache->Body(raw, shown[row]), "body " + std::to_string(row + 1)) << shown[row].toStdString();
    QStringList searched;
    cache->ForEachFoldedArticle(
        raw, Folding{}, [](std::string_view body) { return QString::fromUtf8(body); },
        [&](const QString& title, const FoldedText&) { searched << title; });
    EXPECT_EQ(searched, shown);
}
