// SPDX-License-Identifier: GPL-3.0-or-later
#include "TwoEditorsWindow.h"
#include "GuiProbes.h"
#include "core/NOTEBOOK_CORE.h"
#include "richtext/qt/RichTextConverter.h"
#include "ui/editors/LinkDetector.h"
#include "ui/platform/DesktopAddressOpener.h"
#include "ui/platform/DialogScript.h"
#include "ui/platform/MessageBox.h"

#include <QSignalSpy>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextLayout>
#include <gtest/gtest.h>

namespace {

// Checks which web addresses are found in a paragraph and what a click on one does in the title
// and body editors. FindWebAddresses is tested on bare strings first, giving a start, a length and
// a target per address. The fixture then attaches a LinkDetector to both editors and replaces the
// program's address opener with one that appends to a list, so clicks can be judged without
// starting a browser. Text set by the program needs a round of processEvents before its links are
// read or clicked. Questions shown by MessageBox are shared between tests, so tests that count
// them drain the old ones first.
TEST(FindWebAddressesTest, FindsTheAddressesAnEditorDetects)
{
    struct Case {
        const char* text;
        QStringList found; // the addresses' texts as they stand in the paragraph
        QStringList targets;
    };
    const Case cases[] = {
        {"see http://example.com/a?b=1 now", {"http://example.com/a?b=1"}, {"http://example.com/a?b=1"}},
        {"HTTPS://Example.com.", {"HTTPS://Example.com"}, {"HTTPS://Example.com"}},
        {"ftp://files.example.com/x, mailto:me@example.com;",
         {"ftp://files.example.com/x", "mailto:me@example.com"},
         {"ftp://files.example.com/x", "mailto:me@example.com"}},
        {"(file:///home/me/notes.txt)", {"file:///home/me/notes.txt"}, {"file:///home/me/notes.txt"}},
        {"go to www.example.org!", {"www.example.org"}, {"http://www.example.org"}},
        {"no address: http: alone, www. alone, awww.example.com", {}, {}},
        {"", {}, {}},
    };
    for (const Case& c : cases) {
        const QString text = c.text;
        QStringList found;
        QStringList targets;
        // The found text is cut out of the paragraph by start and length, so a wrong offset fails
        // the comparison as surely as a missed address.
        for (const WebAddress& address : FindWebAddresses(text)) {
            found << text.mid(address.start, address.length);
            targets << address.target;
        }
        EXPECT_EQ(found, c.found) << c.text;
        EXPECT_EQ(targets, c.targets) << c.text;
    }
}

// A closing bracket at the end belongs to the address only if it closes one opened inside it. In
// "a(b))." the full stop and the second bracket go, which leaves "a(b)". In "a)b" the unmatched
// bracket stays because text follows it.
TEST(FindWebAddressesTest, AnAddressEndsWhereAReaderSeesItEnd)
{
    struct Case {
        const char* text;
        const char* address;
    };
    const Case cases[] = {
        {"https://example.org/a(b)", "https://example.org/a(b)"},
        {"(see https://example.org/a(b))", "https://example.org/a(b)"},
        {"(see https://example.org/a)", "https://example.org/a"},
        {"https://example.org/a(b)).", "https://example.org/a(b)"},
        {"https://en.example.org/wiki/C_(language), more", "https://en.example.org/wiki/C_(language)"},
        {"[https://example.org/x[1]]", "https://example.org/x[1]"},
        {"{https://example.org/x}", "https://example.org/x"},
        {"https://example.org/a?b=1&c=2!?", "https://example.org/a?b=1&c=2"},
        {"\"https://example.org/q\"", "https://example.org/q"},
        {"https://example.org/a)b", "https://example.org/a)b"},
    };
    for (const Case& c : cases) {
        const QString text = c.text;
        const QList<WebAddress> found = FindWebAddresses(text);
        // Stops the test on an empty result, since first() needs at least one element.
        ASSERT_EQ(found.size(), 1) << c.text;
        EXPECT_EQ(text.mid(found.first().start, found.first().length), c.address) << c.text;
    }
}

// Ranges of the first paragraph that are drawn as links.
QList<std::pair<int, int>> LinkRanges(const QTextEdit& editor)
{
    // Reads the extra formats kept on the paragraph's layout, which are separate from the
    // character formats stored in the document. Underlining is what marks a range as a link here.
    // Starts count from the beginning of the paragraph.
    QList<std::pair<int, int>> ranges;
    for (const QTextLayout::FormatRange& range : editor.document()->firstBlock().layout()->formats()) {
        if (range.format.fontUnderline())
            ranges << std::pair{range.start, range.length};
    }
    return ranges;
}

class LinkDetectorTest : public ::testing::Test {
protected:
    // The window comes before the detectors because they are built on its editors. Members are
    // destroyed in reverse order, so the detectors go while the editors still exist.
    TwoEditorsWindow w;
    LinkDetector titleLinks{*w.titleEdit};
    LinkDetector bodyLinks{*w.bodyEdit};
    QStringList opened;

    void SetUp() override
    {
        // The opener holds a pointer to this fixture, so TearDown must replace it before the
        // fixture is destroyed.
        NOTEBOOK_CORE::SetUrlOpener([this](const QString& address) { opened << address; });
    }
    void TearDown() override { NOTEBOOK_CORE::SetUrlOpener({}); }
};

TEST_F(LinkDetectorTest, AddressesAreShownAsLinksWhenLoadedOrTyped)
{
    w.bodyEdit->setPlainText("loaded www.example.org here");
    QApplication::processEvents();
    EXPECT_EQ(LinkRanges(*w.bodyEdit), (QList<std::pair<int, int>>{{7, 15}}));

    w.Focus(w.titleEdit);
    QTest::keyClicks(w.titleEdit, "typed https://example.com/x ok");
    EXPECT_EQ(LinkRanges(*w.titleEdit), (QList<std::pair<int, int>>{{6, 21}}));

    // The link must grow with the text. Three backspaces remove " ok", then "/more" extends the 21
    // characters from position 6 to 26.
    w.titleEdit->moveCursor(QTextCursor::End);
    QTest::keyClicks(w.titleEdit, "\b\b\b"); // "ok" and the blank go
    QTest::keyClicks(w.titleEdit, "/more");
    EXPECT_EQ(LinkRanges(*w.titleEdit), (QList<std::pair<int, int>>{{6, 26}}));
}

TEST_F(LinkDetectorTest, StoredBodyLoadedIntoTheEditorShowsItsLinks)
{
    // The converter writes straight into the document and not through the editor's own setters, so
    // links must also appear for changes made that way.
    RichTextConverter::LoadRtf(*w.bodyEdit->document(), R"({\rtf1\ansi see www.example.org\par})");
    QApplication::processEvents();
    EXPECT_EQ(LinkRanges(*w.bodyEdit), (QList<std::pair<int, int>>{{4, 15}}));
}

TEST_F(LinkDetectorTest, LinksNeitherChangeTheDocumentNorCountAsAChange)
{
    // An editor without a detector receives the same text and keys as the body editor, and serves
    // as the measure for signals, HTML and undo steps.
    QTextEdit plain;
    const QString text = "one http://example.com two\nwww.example.org three";
    QSignalSpy withLinks(w.bodyEdit->document(), &QTextDocument::contentsChanged);
    QSignalSpy withoutLinks(plain.document(), &QTextDocument::contentsChanged);

    w.bodyEdit->setPlainText(text);
    plain.setPlainText(text);
    QApplication::processEvents();
    w.Focus(w.bodyEdit);
    QTest::keyClicks(w.bodyEdit, "mailto:a@b.c ");
    plain.setFocus();
    QTest::keyClicks(&plain, "mailto:a@b.c ");

    EXPECT_FALSE(LinkRanges(*w.bodyEdit).isEmpty());
    EXPECT_EQ(withLinks.count(), withoutLinks.count());
    EXPECT_EQ(w.bodyEdit->toHtml(), plain.toHtml()) << "the stored rich text carries no link formatting";
    // An extra undo step would make the user's first undo appear to do nothing.
    EXPECT_EQ(w.bodyEdit->document()->availableUndoSteps(), plain.document()->availableUndoSteps());
}

TEST_F(LinkDetectorTest, LeftClickOnALinkOpensItInEitherEditor)
{
    w.bodyEdit->setPlainText("body www.example.org/page end");
    w.titleEdit->setPlainText("title ftp://files.example.com");
    QApplication::processEvents();

    MessageBox::takeShownTexts();
    // The address starts at character 5, so character 10 is inside it. In the title, character 6
    // is the first one of the link.
    QTest::mouseClick(w.bodyEdit->viewport(), Qt::LeftButton, {}, CharacterPoint(*w.bodyEdit, 10));
    MessageBox::setNextAnswer(MessageBox::Answer::Yes); // an ftp: address is opened only when agreed
    QTest::mouseClick(w.titleEdit->viewport(), Qt::LeftButton, {}, CharacterPoint(*w.titleEdit, 6));

    EXPECT_EQ(opened, (QStringList{"http://www.example.org/page", "ftp://files.example.com"}));
    // The one text is the question about the ftp: address, so the click in the body asked nothing.
    EXPECT_EQ(MessageBox::takeShownTexts().size(), 1);
}

TEST_F(LinkDetectorTest, OnlyWebAndMailAddressesOpenWithoutAQuestion)
{
    const struct {
        const char* address;
        bool asks;
    } cases[] = {
        {"http://example.org/a", false}, {"HTTPS://example.org/b", false},      {"mailto:me@example.org", false},
        {"file:///usr/bin/xterm", true}, {"ftp://files.example.org/run", true}, {"FILE:///home/me/script.sh", true},
    };
    // Schemes are compared without regard to case: HTTPS: opens at once and FILE: asks. The "x "
    // in front puts each address at character 2, so a click on character 4 hits it in every case.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.address);
        w.bodyEdit->setPlainText(QString("x ") + c.address);
        QApplication::processEvents();
        opened.clear();
        MessageBox::takeShownTexts();
        if (c.asks)
            MessageBox::setNextAnswer(MessageBox::Answer::No);
        QTest::mouseClick(w.bodyEdit->viewport(), Qt::LeftButton, {}, CharacterPoint(*w.bodyEdit, 4));
        const QStringList shown = MessageBox::takeShownTexts();
        if (!c.asks) {
            EXPECT_EQ(shown, QStringList());
            EXPECT_EQ(opened, QStringList{c.address});
            continue;
        }
        ASSERT_EQ(shown.size(), 1);
        EXPECT_TRUE(shown.first().endsWith(QString("\n\n") + c.address)) << "the whole address is shown";
        EXPECT_EQ(opened, QStringList()) << "No opens nothing";

        // The same link is clicked again, which shows that an earlier No is not remembered and
        // that Yes opens the address.
        MessageBox::setNextAnswer(MessageBox::Answer::Yes);
        QTest::mouseClick(w.bodyEdit->viewport(), Qt::LeftButton, {}, CharacterPoint(*w.bodyEdit, 4));
        EXPECT_EQ(opened, QStringList{c.address});
    }
    EXPECT_EQ(DialogScript::takeUnexpected(), QStringList());
}

TEST(DesktopAddressOpenerTest, SaysSoWithTheAddressWhenNothingCanOpenIt)
{
    MessageBox::takeShownTexts();
    // Called directly, without an editor or the recording opener, with a scheme that no program is
    // expected to handle.
    OpenAddressOnDesktop("quillsafe-unknown-scheme:nowhere");
    EXPECT_EQ(MessageBox::takeShownTexts(),
              QStringList{"No program could open this address:\n\nquillsafe-unknown-scheme:nowhere"});
}

TEST_F(LinkDetectorTest, ClickOnPlainTextOrARightClickOpensNothing)
{
    w.bodyEdit->setPlainText("plain text http://example.com");
    QApplication::processEvents();

    QTest::mouseClick(w.bodyEdit->viewport(), Qt::LeftButton, {}, CharacterPoint(*w.bodyEdit, 2));
    QTest::mouseClick(w.bodyEdit->viewport(), Qt::LeftButton, {}, CharacterPoint(*w.bodyEdit, 10)); // the blank before
    QTest::mouseClick(w.bodyEdit->viewport(), Qt::RightButton, {}, CharacterPoint(*w.bodyEdit, 15));
    // A point in empty space maps to the nearest text position, which can be the end of the link,
    // so finding the caret position alone is not enough to tell a hit.
    QTest::mouseClick(w.bodyEdit->viewport(), Qt::LeftButton, {}, QPoint(w.bodyEdit->viewport()->width() - 5, 100));

    EXPECT_TRUE(opened.isEmpty()) << opened.join(", ").toStdString();
}

TEST_F(LinkDetectorTest, ClickStillPlacesTheCaret)
{
    w.bodyEdit->setPlainText("x http://example.com");
    QApplication::processEvents();
    QTest::mouseClick(w.bodyEdit->viewport(), Qt::LeftButton, {}, CharacterPoint(*w.bodyEdit, 0));
    // A click on a character puts the caret before or after it, depending on the half that is hit,
    // so 0 and 1 are both right.
    EXPECT_LE(w.bodyEdit->textCursor().position(), 1);
    QTest::mouseClick(w.bodyEdit->viewport(), Qt::LeftButton, {}, CharacterPoint(*w.bodyEdit, 12));
    EXPECT_GE(w.bodyEdit->textCursor().position(), 12);
    EXPECT_EQ(opened.size(), 1);
}

} // namespace
