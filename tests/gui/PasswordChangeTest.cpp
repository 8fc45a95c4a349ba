// SPDX-License-Identifier: GPL-3.0-or-later
#include "MainWindowFixture.h"

#include "ui/commands/PasswordChange.h"
#include "ui/platform/FileDialog.h"
#include "ui/platform/MessageBox.h"
#include "ui/platform/ModalDialog.h"

#include <QRegularExpression>
#include <QTreeWidget>
#include <optional>

namespace {

// Drives the password command from its dialogs down to the stored notebook, and checks that a
// change happens for the whole notebook or not at all. Tests that look at the window trigger the
// command, while those that need the outcome call RunSetting with a session. Results are read back
// with fresh cores, so that they come from the file and not from what the window holds. Failures
// are provoked by SpoilBody, which makes one stored article undecipherable before the change
// starts.
class PasswordChangeTest : public MainWindowTest {
protected:
    // A notebook whose password check is missing: the setting dialog of New File cancelled.
    QString CreateNotebookWithoutPassword(const QString& name)
    {
        // The file name and the cancel are both queued first, since New File asks for them one
        // after the other while the trigger runs.
        FileDialog::setNextFileName(m_folders.path(name));
        QueueDialogCancel();
        Trigger(CommandId::NewFile);
        MessageBox::takeShownTexts(); // the warning that the notebook has no password
        return m_window->Session().Path();
    }

    // The outcome the command tells once its write ended.
    PasswordChangeOutcome RunSetting(NotebookSession& session) const
    {
        // Empty until the callback runs, so a callback that never came is told apart from each
        // real outcome.
        std::optional<PasswordChangeOutcome> told;
        RunPasswordSetting(session, m_window.get(), [&](PasswordChangeOutcome outcome) { told = outcome; });
        // The callback writes to the local `told`, so the writes have to end before this function
        // returns.
        session.FinishWrites();
        EXPECT_TRUE(told.has_value());
        // A missing outcome has already failed the test above; the fallback just lets the function
        // return something.
        return told.value_or(PasswordChangeOutcome::Cancelled);
    }

    // The tests below rely on three results: 2 when the password fits, 1 when it is wrong, and 0
    // when the notebook has no password check.
    int Verify(const QString& path, const QString& password) const
    {
        NOTEBOOK_CORE core;
        return core.VerifyPassword(path, password);
    }

    // Spoils the stored body of the article at `index` so that it no longer deciphers.
    void SpoilBody(const QString& path, int index) const
    {
        NOTEBOOK_CORE core;
        QString xml = QString::fromStdString(core.LoadDocumentText(path));
        // Matches bodies that hold at least one hexadecimal digit, so an emptied article is not
        // counted by `index`. The two groups keep the tags for the replacement.
        const QRegularExpression body("(<" + core.m_bodyTag + ">)[0-9A-F]+(</" + core.m_bodyTag + ">)");
        auto match = body.globalMatch(xml);
        // Skips `index` matches, so index 1 passes over the first body and spoils the second.
        for (int i = 0; i < index; ++i)
            match.next();
        const QRegularExpressionMatch spoiled = match.next();
        // An index beyond the last body gives no match and stops here, before the text is touched.
        ASSERT_TRUE(spoiled.hasMatch());
        // Only the content between the tags changes; the document stays well formed and still
        // loads, and the failure waits until the body is deciphered.
        xml.replace(spoiled.capturedStart(), spoiled.capturedLength(),
                    spoiled.captured(1) + "ABCD" + spoiled.captured(2));
        ASSERT_TRUE(core.SaveDocumentText(path, xml.toStdString()));
    }

    // Deletes through a core of its own, so `password` has to be the one the notebook is under at
    // that moment.
    void DeleteStoredArticle(const QString& path, const QString& password, const QString& title) const
    {
        NOTEBOOK_CORE core;
        core.m_currentPassword = password;
        ASSERT_TRUE(core.DeleteArticle(path, title));
    }
};

TEST_F(PasswordChangeTest, WithNoNotebookOpenNothingIsShown)
{
    Trigger(CommandId::PasswordSetting);
    EXPECT_TRUE(MessageBox::takeShownTexts().isEmpty());
    // The tear-down fails on any dialog shown without an answer queued.
}

TEST_F(PasswordChangeTest, ChangeFromCToNRewritesEveryArticle)
{
    const QString path = CreateNotebook("change", "C");
    SaveNewArticle("first", "first body");
    SaveNewArticle("gone", "deleted body");
    SaveNewArticle("third", "third body");
    DeleteStoredArticle(path, "C", "gone");
    const QString stored = QString::fromStdString(NOTEBOOK_CORE().LoadDocumentText(path));
    // Both spellings of the element are counted, since an emptied title may be written as an open
    // tag or as a self-closing one. The sum stays comparable even if the rewrite changes the
    // spelling.
    const qsizetype elements = stored.count("<" + m_window->Session().Core().m_titleTag + ">")
        + stored.count("<" + m_window->Session().Core().m_titleTag + "/>");

    QueuePasswordRenewal("C", "N");
    Trigger(CommandId::PasswordSetting);

    // Both passwords are tried: the new one has to fit, and the old one has to be refused.
    EXPECT_EQ(Verify(path, "N"), 2);
    EXPECT_EQ(Verify(path, "C"), 1);
    EXPECT_EQ(StoredTitles(path, "N"), (QStringList{"first", "third"}));
    EXPECT_EQ(StoredBodyText(path, "N", "first"), "first body");
    EXPECT_EQ(StoredBodyText(path, "N", "third"), "third body");
    const QString rewritten = QString::fromStdString(NOTEBOOK_CORE().LoadDocumentText(path));
    EXPECT_EQ(rewritten.count("<" + m_window->Session().Core().m_titleTag + ">")
                  + rewritten.count("<" + m_window->Session().Core().m_titleTag + "/>"),
              elements)
        << "the deleted article keeps its empty elements";
    EXPECT_EQ(IndexTitles(), (QStringList{"first", "third"}));
    EXPECT_EQ(m_window->Session().Password(), "N");
    EXPECT_EQ(m_window->Session().Path(), path);
    EXPECT_TRUE(MessageBox::takeShownTexts().isEmpty());
}

TEST_F(PasswordChangeTest, CancelledRenewalChangesNothing)
{
    const QString path = CreateNotebook("cancel", "C");
    SaveNewArticle("kept", "body");
    const QByteArray before = QString::fromStdString(NOTEBOOK_CORE::ReadWholeFile(path)).toLatin1();

    QueueDialogCancel();
    // Run on the window's own session, so the password checked below is the one the window goes on
    // using.
    EXPECT_EQ(RunSetting(m_window->Session()), PasswordChangeOutcome::Cancelled);

    EXPECT_EQ(QString::fromStdString(NOTEBOOK_CORE::ReadWholeFile(path)).toLatin1(), before);
    EXPECT_EQ(m_window->Session().Password(), "C");
}

TEST_F(PasswordChangeTest, FirstPasswordIsSetOnANotebookWithoutOne)
{
    const QString path = CreateNotebookWithoutPassword("first");
    SaveNewArticle("article", "text");
    // Makes sure that the test starts without a password check; otherwise the command would be a
    // renewal.
    ASSERT_EQ(Verify(path, ""), 0);

    QueuePasswordSetting("P");
    Trigger(CommandId::PasswordSetting);

    EXPECT_EQ(Verify(path, "P"), 2);
    // The article was saved before there was a password, so reading it now shows that it was
    // rewritten too.
    EXPECT_EQ(StoredBodyText(path, "P", "article"), "text");
    EXPECT_EQ(IndexTitles(), QStringList{"article"});
}

TEST_F(PasswordChangeTest, FailedChangeIsReportedAndTheOldPasswordStillOpensEverything)
{
    const QString path = CreateNotebook("failing", "C");
    SaveNewArticle("readable", "readable body");
    SaveNewArticle("spoiled", "spoiled body");
    // Index 1 is "spoiled", the second article, so a readable one stands before the one that
    // fails.
    SpoilBody(path, 1);

    QueuePasswordRenewal("C", "N");
    Trigger(CommandId::PasswordSetting);

    const QStringList shown = MessageBox::takeShownTexts();
    ASSERT_EQ(shown.size(), 1);
    EXPECT_TRUE(shown.first().contains("could not be changed"));
    // The check and the readable body both still answer to "C", so neither was left half changed.
    EXPECT_EQ(Verify(path, "C"), 2);
    EXPECT_EQ(StoredBodyText(path, "C", "readable"), "readable body");
    EXPECT_EQ(m_window->Session().Password(), "C");
    EXPECT_EQ(IndexTitles(), (QStringList{"readable", "spoiled"}));
}

TEST_F(PasswordChangeTest, OutcomeTellsTheCallerUnderWhichPasswordTheNotebookIs)
{
    const QString path = CreateNotebook("outcome", "C");
    SaveNewArticle("readable", "readable body");
    // A session apart from the window's, so the outcome and the password it holds afterwards are
    // those of this session.
    NotebookSession session;
    session.Open(path, "C");

    QueuePasswordRenewal("C", "N");
    EXPECT_EQ(RunSetting(session), PasswordChangeOutcome::Changed);
    EXPECT_EQ(session.Password(), "N");

    // Index 0 is the notebook's one article. It is spoiled after the first change, so that the
    // same session sees a success and then a failure.
    SpoilBody(path, 0);
    QueuePasswordRenewal("N", "M");
    EXPECT_EQ(RunSetting(session), PasswordChangeOutcome::KeptOldPassword);
    EXPECT_EQ(MessageBox::takeShownTexts().size(), 1);
    // "N" and not "C": the password kept is the one from the last change that succeeded.
    EXPECT_EQ(session.Password(), "N");
    EXPECT_EQ(Verify(path, "N"), 2);
}

TEST_F(PasswordChangeTest, FailedFirstPasswordLeavesTheNotebookAsItWas)
{
    const QString path = CreateNotebookWithoutPassword("first-failing");
    SaveNewArticle("readable", "readable body");
    SaveNewArticle("spoiled", "spoiled body");
    SpoilBody(path, 1);
    // Taken after the spoiling, which itself rewrites the file.
    const std::string before = NOTEBOOK_CORE::ReadWholeFile(path);

    // OK fails and keeps the dialog open; the user then cancels.
    ModalDialog::setNextFiller([](QDialog& dialog) {
        // Two fills on the same dialog: the first enters the passwords and presses OK, the second
        // enters nothing and presses Cancel.
        FillDialog(dialog, {{{"passwordEdit", "P"}, {"confirmationEdit", "P"}}});
        FillDialog(dialog, {{}, QStringLiteral("cancelButton")});
    });
    EXPECT_EQ(RunSetting(m_window->Session()), PasswordChangeOutcome::Cancelled);

    EXPECT_EQ(MessageBox::takeShownTexts().size(), 1);
    EXPECT_EQ(NOTEBOOK_CORE::ReadWholeFile(path), before) << "no check, no article changed";
    // 0 means no check was written; 1 would mean that one was left behind under some other
    // password.
    EXPECT_EQ(Verify(path, "P"), 0);
    EXPECT_EQ(StoredBodyText(path, "", "readable"), "readable body");
}

} // namespace
