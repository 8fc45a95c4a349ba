// SPDX-License-Identifier: GPL-3.0-or-later
#include "CoreFixture.h"

#include "core/PasswordChangedError.h"
#include "storage/StorageError.h"

#include <QDir>
#include <QFileInfo>
#include <functional>
#include <sys/stat.h>

using DamagedNotebook = CoreFixture;

namespace {

// The content goes in unescaped, so callers can pass ciphertext or further markup, as Nested and
// the title wrapped in <b> need.
std::string Element(const QString& tag, const std::string& content)
{
    return "<" + tag.toStdString() + ">" + content + "</" + tag.toStdString() + ">";
}

// `depth` elements nested inside one another, as one hostile text.
std::string Nested(int depth)
{
    // All opening tags come first, then all closing ones: a depth of 2 gives <a><a></a></a>, which
    // is well formed at any depth.
    std::string text;
    for (int i = 0; i < depth; ++i)
        text += "<a>";
    for (int i = 0; i < depth; ++i)
        text += "</a>";
    return text;
}

} // namespace

// Puts notebooks together as raw XML, using the core's own tags and encryption, so that a test can
// leave out, double or spoil single parts that the normal saving methods would write correctly.
class DamagedArticleList : public CoreFixture {
protected:
    // The line break and tab are part of the returned text. Tests search a saved notebook for this
    // exact string, so the layout must survive a save as well.
    std::string Article(const std::string& parts) const { return "\n\t" + Element(core->m_articleTag, parts); }
    std::string Title(const QString& title) { return Element(core->m_titleTag, Cipher(title)); }
    std::string Body(const std::string& body)
    {
        // The body is encrypted under the core's current password, the same one Cipher uses for
        // titles, so a password changed between building and reading would make both unreadable.
        return Element(core->m_bodyTag, core->EncryptBytes(body, core->m_currentPassword));
    }
    std::string Cipher(const QString& text) { return core->EncryptWithCurrentPassword(text).toStdString(); }

    // A notebook of the given articles (XML text), under the empty password.
    QString NotebookOf(const std::string& articles)
    {
        const QString path = Path("damaged.SP");
        // EXPECT_TRUE is used because the ASSERT macros return without a value and cannot stand in
        // a function that returns a QString.
        EXPECT_TRUE(core->SaveDocumentText(path, "<VOLRA_NOTEBOOK>\n" + articles + "</VOLRA_NOTEBOOK>"));
        return path;
    }
};

TEST_F(DamagedNotebook, MisplacedRootIsNoNotebook)
{
    // The document is well-formed XML with a known tag, but that tag is the title's and stands at
    // the root, so the refusal has to come from checking the root element.
    const QString path = Path("title-root.SP");
    const std::string root = core->m_titleTag.toStdString();
    ASSERT_TRUE(core->SaveDocumentText(
        path, "<" + root + ">" + core->EncryptWithCurrentPassword("x").toStdString() + "</" + root + ">"));
    const QByteArray before = Bytes(path);
    EXPECT_THROW(core->ListTitles(path), NotebookFormatError);
    EXPECT_THROW(core->HasPasswordCheck(path), NotebookFormatError);
    EXPECT_THROW(core->SaveArticleBody(path, "T", "body"), NotebookFormatError);
    // SaveArticleBody is among the calls above, so equal bytes show that it gave up before writing
    // anything.
    EXPECT_EQ(Bytes(path), before);
    try {
        core->ListTitles(path);
    } catch (const std::exception& error) {
        EXPECT_TRUE(NOTEBOOK_CORE::DescribeFailure(path, error).contains("is not a VOLRA QUILLSAFE notebook"));
    }
}

TEST_F(DamagedArticleList, MissingBodyShiftsNoOtherArticle)
{
    // Pairing the n-th title with the n-th body would go wrong here: the bodies are "first body"
    // and "third body", so "Bodiless" would get the third article's text and "Third" none. Title
    // and body must be matched inside their own article.
    const QString path = NotebookOf(Article("\n\t\t" + Title("First") + "\n\t\t" + Body("first body"))
                                    + Article("\n\t\t" + Title("Bodiless"))
                                    + Article("\n\t\t" + Title("Third") + "\n\t\t" + Body("third body")));
    DamagedArticles damaged;
    EXPECT_EQ(core->ListTitles(path, &damaged), (QStringList{"First", "Third"}));
    ASSERT_EQ(damaged.size(), 1u);
    // Positions count from 1 and include the damaged articles, so the second article in the file
    // is article 2.
    EXPECT_EQ(damaged[0].Describe(), "article 2 (\"Bodiless\"): it has no body");
    EXPECT_EQ(core->ReadArticleBody(path, "Third"), "third body");
    EXPECT_EQ(core->ReadArticleBody(path, "Bodiless"), std::nullopt);

    // Replaced shows that the save found the existing article past the damaged one and did not add
    // a second "Third".
    EXPECT_EQ(core->SaveArticleBody(path, "Third", "new third"), ArticleSaveOutcome::Replaced);
    EXPECT_EQ(core->ReadArticleBody(path, "Third"), "new third");
    EXPECT_EQ(core->ReadArticleBody(path, "First"), "first body");
    // Title() encrypts anew here, so the search relies on the same text and password giving the
    // same ciphertext each time.
    EXPECT_NE(core->LoadDocumentText(path).find(Article("\n\t\t" + Title("Bodiless"))), std::string::npos)
        << "the malformed article is kept as it was";
}

TEST_F(DamagedArticleList, MalformedArticlesAreNamedByPosition)
{
    const std::string good = "\n\t\t" + Title("Good") + "\n\t\t" + Body("good");
    // The articles are, in order, one with a body only, one with title, body and a second title,
    // one whose title wraps its ciphertext in <b>, and a good one. Only the fourth is listed, and
    // the other three are reported under the numbers 1 to 3.
    const QString path = NotebookOf(
        Article("\n\t\t" + Body("orphan")) + Article(good + Title("Twice"))
        + Article("\n\t\t" + Element(core->m_titleTag, "<b>" + Cipher("Marked") + "</b>") + Body("x")) + Article(good));
    DamagedArticles damaged;
    EXPECT_EQ(core->ListTitles(path, &damaged), QStringList{"Good"});
    QStringList described;
    for (const DamagedArticle& article : damaged)
        described << article.Describe();
    EXPECT_EQ(described,
              (QStringList{"article 1: it has no title", "article 2: it has more than one title",
                           "article 3: its title holds more than text"}));
}

TEST_F(DamagedArticleList, UndecipherableArticlesAreNamedAndTheRestUsable)
{
    // Plain letters keep the XML well formed, so only deciphering fails, not parsing.
    const std::string garbage(64, 'A');
    const std::string brokenTitle = Article("\n\t\t" + Element(core->m_titleTag, garbage) + "\n\t\t" + Body("b"));
    const std::string brokenBody = Article("\n\t\t" + Title("No body") + "\n\t\t" + Element(core->m_bodyTag, garbage));
    const QString path =
        NotebookOf(brokenTitle + brokenBody + Article("\n\t\t" + Title("Fine") + "\n\t\t" + Body("fine words")));
    DamagedArticles listed;
    // Listing reads titles alone, so the article with the broken body is still listed and only the
    // broken title is reported.
    EXPECT_EQ(core->ListTitles(path, &listed), (QStringList{"No body", "Fine"}));
    ASSERT_EQ(listed.size(), 1u);
    EXPECT_EQ(listed[0].Describe(), "article 1: its title cannot be deciphered");

    DamagedArticles searched;
    QStringList visited;
    // Visiting needs the bodies too, so this pass reports two articles where the listing reported
    // one. An article whose body fails is still visited with an empty body, which keeps the rows
    // in step with the titles.
    core->ForEachLiveArticle(
        path, {}, [&](const StoredArticle& article) { visited << article.title + "=" + article.body.c_str(); },
        &searched);
    EXPECT_EQ(visited, (QStringList{"No body=", "Fine=fine words"})) << "one row per listed title";
    ASSERT_EQ(searched.size(), 2u);
    EXPECT_EQ(searched[1].Describe(), "article 2 (\"No body\"): its body cannot be deciphered");

    core->SaveArticleBody(path, "Fine", "changed");
    core->SaveArticleBody(path, "New", "added");
    const std::string after = core->LoadDocumentText(path);
    // The two damaged articles must still stand next to each other with every byte the same, after
    // one save that replaced an article and one that added one.
    EXPECT_NE(after.find(brokenTitle + brokenBody), std::string::npos) << "carried through saves unchanged";
    EXPECT_EQ(core->ListTitles(path), (QStringList{"No body", "Fine", "New"}));
}

TEST_F(DamagedNotebook, DeepNestingIsRefusedWithoutRecursion)
{
    const QString path = Path("deep.SP");
    const std::string title = core->m_titleTag.toStdString();
    // 60000 nested elements would exhaust the stack of a parser or tree walk that called itself
    // once for each level, so the depth has to be refused before the tree is used.
    ASSERT_TRUE(core->SaveDocumentText(
        path, "<VOLRA_NOTEBOOK>" + Element(core->m_passwordCheckTag, Nested(60000)) + "</VOLRA_NOTEBOOK>"));
    EXPECT_THROW(core->ListTitles(path), NotebookFormatError);
    EXPECT_THROW(core->HasPasswordCheck(path), NotebookFormatError);
    // The two password calls report the failure by returning 0, where ListTitles and
    // HasPasswordCheck throw.
    EXPECT_EQ(core->VerifyPassword(path, "x"), 0) << "as any document that does not load";
    EXPECT_EQ(core->SetPassword(path, "x"), 0);

    const QString shallow = Path("shallow.SP");
    ASSERT_TRUE(core->SaveDocumentText(shallow, "<VOLRA_NOTEBOOK>" + Nested(200) + "</VOLRA_NOTEBOOK>"));
    EXPECT_TRUE(core->ListTitles(shallow).isEmpty()) << "nesting below the limit loads";
}

TEST_F(DamagedNotebook, StaleOpeningPasswordWritesNothing)
{
    const QString path = NewNotebook("changed.SP", QString("old"));
    core->SaveArticleBody(path, "note", "body");
    // A second core object plays another program that changes the password while `core` still
    // holds "old" as its current one.
    NOTEBOOK_CORE other;
    ASSERT_TRUE(other.ReencryptNotebook(path, "new", "old"));
    // Taken after the password change, so the comparison at the end covers just the four refused
    // calls.
    const QByteArray before = Bytes(path);
    EXPECT_THROW(core->SaveArticleBody(path, "note", "lost?"), PasswordChangedError);
    EXPECT_THROW(core->DeleteArticle(path, "note"), PasswordChangedError);
    EXPECT_EQ(core->SetPassword(path, "old"), 0);
    EXPECT_FALSE(core->ReencryptNotebook(path, "third", "old"));
    EXPECT_EQ(Bytes(path), before);
}

TEST_F(DamagedNotebook, UnusableSettingsFileIsSetAsideAndMadeAgain)
{
    const std::string last = core->m_lastNotebookTag.toStdString();
    // The texts fail in three ways: nesting that is too deep, a settings element standing as the
    // root, and a tag that is never closed.
    const std::string cases[] = {
        "<VOLRA_NOTEBOOK>" + Element(core->m_lastNotebookTag, Nested(60000)) + "</VOLRA_NOTEBOOK>",
        Element(core->m_lastNotebookTag, core->EncryptText("/x.SP", core->m_defaultPassword).toStdString()),
        "<VOLRA_NOTEBOOK><unclosed></VOLRA_NOTEBOOK>",
    };
    for (const std::string& text : cases) {
        ASSERT_TRUE(core->SaveDocumentText(core->m_settingsPath, text));
        const QByteArray unusable = Bytes(core->m_settingsPath);
        // Construction is what reads the settings file, sets it aside and makes a new one, so each
        // round needs a new object.
        NOTEBOOK_CORE fresh;
        // A new settings file answers with the desktop folder as the last notebook, so this value
        // shows that nothing was taken from the unusable file.
        EXPECT_EQ(fresh.ReadSetting(fresh.m_lastNotebookTag, 0), folders.desktopFolder()) << text.substr(0, 60);
        const QStringList aside = QDir(core->m_workingFolder).entryList({"VOLRA QUILLSAFE..damaged-*"});
        ASSERT_EQ(aside.size(), 1) << text.substr(0, 60);
        EXPECT_EQ(Bytes(core->m_workingFolder + aside[0]), unusable) << "kept as it was";
        EXPECT_TRUE(fresh.m_settingsProblem.contains("renamed to " + core->m_workingFolder + aside[0]))
            << fresh.m_settingsProblem.toStdString();
        // The check above expects exactly one file set aside, so each round has to remove its own.
        QFile::remove(core->m_workingFolder + aside[0]);
    }
}

TEST_F(DamagedNotebook, SettingsFileThatIsNoRegularFileIsSetAsideWithAMessage)
{
    const QString path = core->m_settingsPath;
    const QByteArray native = QFile::encodeName(path);
    // Each `make` puts something at the settings path that exists but has no usable content. The
    // device is a symbolic link to /dev/zero, so the check has to look at what the link leads to.
    const struct {
        const char* reason;
        std::function<bool()> make;
    } cases[] = {
        {"it is a named pipe", [&] { return ::mkfifo(native.constData(), 0600) == 0; }},
        {"it is a folder", [&] { return QDir().mkdir(path); }},
        {"it is a device", [&] { return QFile::link("/dev/zero", path); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.reason);
        // The first round removes the file made by the fixture's core, and later rounds remove the
        // one `fresh` made in the round before. The loop thus depends on a regular file being back
        // each time.
        ASSERT_TRUE(QFile::remove(path));
        ASSERT_TRUE(c.make());
        NOTEBOOK_CORE fresh; // would wait for ever on the pipe, or read the device without end
        EXPECT_TRUE(fresh.m_settingsProblem.startsWith("The settings file " + path + " cannot be used"))
            << fresh.m_settingsProblem.toStdString();
        EXPECT_TRUE(fresh.m_settingsProblem.contains(c.reason)) << fresh.m_settingsProblem.toStdString();
        EXPECT_TRUE(QFileInfo(path).isFile()) << "a new one is made";
        EXPECT_EQ(fresh.ReadSetting(fresh.m_lastNotebookTag, 0), folders.desktopFolder());
        // The problem belongs to the start that found it: the next object reads the newly made
        // file and has nothing to report.
        EXPECT_TRUE(NOTEBOOK_CORE().m_settingsProblem.isEmpty()) << "said once";
    }
}
