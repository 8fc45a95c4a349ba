// SPDX-License-Identifier: GPL-3.0-or-later
#include "CoreFixture.h"

using Articles = CoreFixture;

// Titles are compared exactly, so a change of case or a trailing blank makes another article. Of
// the four saves only the last meets a title already there, which leaves three articles.
TEST_F(Articles, SavingByTitleReplacesOrAppends)
{
    const QString path = NewNotebook("a.SP", QString("pw"));
    EXPECT_EQ(core->SaveArticleBody(path, "Title", "one"), ArticleSaveOutcome::Appended);
    EXPECT_EQ(core->SaveArticleBody(path, "title", "two"), ArticleSaveOutcome::Appended) << "case matters";
    EXPECT_EQ(core->SaveArticleBody(path, "Title ", "three"), ArticleSaveOutcome::Appended) << "no trimming";
    // The match is with the first article, whose body is replaced in place: the list below still
    // begins with "Title" instead of moving it to the end.
    EXPECT_EQ(core->SaveArticleBody(path, "Title", "four"), ArticleSaveOutcome::Replaced);
    EXPECT_EQ(core->ListTitles(path), (QStringList{"Title", "title", "Title "}));
    EXPECT_EQ(core->ReadArticleBody(path, "Title"), "four");
    EXPECT_EQ(core->ReadArticleBody(path, "title"), "two");
    // A title that is not there gives no value at all, which callers can tell from an article with
    // an empty body.
    EXPECT_EQ(core->ReadArticleBody(path, "none"), std::nullopt);
}

TEST_F(Articles, DeletedArticlesStayEmptyAndAreNeverRevived)
{
    const QString path = NewNotebook("d.SP");
    core->SaveArticleBody(path, "A", "a");
    core->SaveArticleBody(path, "B", "b");
    const qsizetype sizeBefore = Bytes(path).size();
    ASSERT_TRUE(core->DeleteArticle(path, "A"));
    // The first call left no live article of that title, so the second finds nothing to delete and
    // says so.
    EXPECT_FALSE(core->DeleteArticle(path, "A"));
    EXPECT_EQ(core->ListTitles(path), QStringList{"B"});
    EXPECT_EQ(core->SaveArticleBody(path, "A", "again"), ArticleSaveOutcome::Appended);
    EXPECT_EQ(core->ListTitles(path), (QStringList{"B", "A"})) << "appended after, not revived";
    // There are two live articles, as before the delete, yet the file must have grown: the emptied
    // entry keeps its place and the new "A" comes on top of it.
    EXPECT_GT(Bytes(path).size(), sizeBefore);
}

TEST_F(Articles, SameTitleTwiceShowsTheLaterBody)
{
    // Only another program could write two live articles with one title; the
    // window shows each in turn and the last stays.
    const QString path = NewNotebook("twins.SP");
    core->SaveArticleBody(path, "T", "first");
    core->SaveArticleBody(path, "U", "second");
    // The twins are made in the document's text, because saving "T" through the core would replace
    // the first one instead of adding a second.
    std::string xml = core->LoadDocumentText(path);
    const std::string u = core->EncryptWithCurrentPassword("U").toStdString();
    const std::string t = core->EncryptWithCurrentPassword("T").toStdString();
    // This relies on enciphering a title again giving the very text that is stored. Were it
    // different, find would return npos and replace would throw std::out_of_range.
    xml.replace(xml.find(u), u.size(), t);
    ASSERT_TRUE(core->SaveDocumentText(path, xml));
    EXPECT_EQ(core->ListTitles(path), (QStringList{"T", "T"}));
    EXPECT_EQ(core->ReadArticleBody(path, "T"), "second");
    // Reading and saving pick different twins: "third" goes into the first article, while a read
    // still returns the body of the later one.
    core->SaveArticleBody(path, "T", "third");
    EXPECT_EQ(core->ReadArticleBody(path, "T"), "second") << "saving replaces the first";
}

TEST_F(Articles, LiveArticlesCarryTitleAndBodyInOrder)
{
    const QString path = NewNotebook("s.SP", QString("pw"));
    core->SaveArticleBody(path, "x", "1");
    core->SaveArticleBody(path, "y", "2");
    core->SaveArticleBody(path, "z", "3");
    // The article in the middle is the one deleted, so the visit has to step over its emptied
    // entry and still reach "z".
    core->DeleteArticle(path, "y");
    std::vector<std::pair<QString, std::string>> seen;
    core->ForEachLiveArticle(path, "pw", [&](const StoredArticle& a) { seen.push_back({a.title, a.body}); });
    EXPECT_EQ(seen, (std::vector<std::pair<QString, std::string>>{{"x", "1"}, {"z", "3"}}));
}

TEST_F(Articles, TitlesAndBodiesKeepEveryCharacter)
{
    // QString decodes a plain char string as UTF-8, so this is the same password as the one
    // spelled with fromUtf8 below.
    const QString path = NewNotebook("u.SP", QString("pässwörd ✓"));
    const QString title = QString::fromUtf8("Grüße, 日本語 and 😀");
    core->SaveArticleBody(path, title, "{\\rtf1 \\u26085?}");
    EXPECT_EQ(core->ListTitles(path), QStringList{title});
    EXPECT_EQ(core->VerifyPassword(path, QString::fromUtf8("pässwörd ✓")), 2);
}

TEST_F(Articles, RenameKeepsBodyAndPlaceAndRefusesATakenTitle)
{
    const QString path = NewNotebook("r.SP", QString("pw"));
    core->SaveArticleBody(path, "A", "alpha");
    core->SaveArticleBody(path, "B", "bravo");
    core->SaveArticleBody(path, "C", "charlie");
    EXPECT_EQ(core->RenameArticle(path, "A", "Z"), ArticleRenameOutcome::Renamed);
    EXPECT_EQ(core->ListTitles(path), (QStringList{"Z", "B", "C"}));
    EXPECT_EQ(core->ReadArticleBody(path, "Z"), "alpha");
    // Taken after the one rename that succeeds, so that every refusal below is held against the
    // same bytes.
    const QByteArray before = Bytes(path);
    struct Refusal {
        QString title, newTitle;
        ArticleRenameOutcome outcome;
    };
    // "C" belongs to another live article, "A" is no longer found because it became "Z" above, and
    // an empty title is refused although "B" exists.
    for (const Refusal& refusal :
         {Refusal{"B", "C", ArticleRenameOutcome::TitleTaken}, Refusal{"A", "Y", ArticleRenameOutcome::NotFound},
          Refusal{"B", "", ArticleRenameOutcome::TitleEmpty}}) {
        EXPECT_EQ(core->RenameArticle(path, refusal.title, refusal.newTitle), refusal.outcome)
            << refusal.newTitle.toStdString();
        EXPECT_EQ(Bytes(path), before) << "a refused rename writes nothing";
    }
    EXPECT_EQ(core->ListTitles(path), (QStringList{"Z", "B", "C"}));
}

TEST_F(Articles, AppendedTitlesAreMadeUniqueUnderTheLock)
{
    const QString path = NewNotebook("u.SP", QString("pw"));
    core->SaveArticleBody(path, "Note", "mine");
    // Another window adds "Note (2)" after this one listed the titles: the
    // titles are chosen from the notebook as it stands when written.
    NOTEBOOK_CORE other;
    // The second core has to hold the notebook's password itself, as its save is given none.
    other.m_currentPassword = "pw";
    other.SaveArticleBody(path, "Note (2)", "theirs");
    // Each title is chosen with those before it in the batch already counted: "Note" and "Note
    // (2)" are taken, so the first becomes "Note (3)" and the second "Note (4)", while "New" is
    // free and stays. The titles come back in the order of the input.
    const QStringList given = core->AppendArticlesUnderNewTitles(path, {{"Note", "a"}, {"Note", "b"}, {"New", "c"}});
    EXPECT_EQ(given, (QStringList{"Note (3)", "Note (4)", "New"}));
    EXPECT_EQ(core->ListTitles(path), (QStringList{"Note", "Note (2)", "Note (3)", "Note (4)", "New"}));
    EXPECT_EQ(core->ReadArticleBody(path, "Note (2)"), "theirs");
    EXPECT_EQ(core->ReadArticleBody(path, "Note (4)"), "b");
}
