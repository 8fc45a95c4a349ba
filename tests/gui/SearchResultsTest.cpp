// SPDX-License-Identifier: GPL-3.0-or-later
#include "MainWindowFixture.h"
#include "GuiProbes.h"
#include "richtext/qt/RichTextConverter.h"
#include "ui/editors/ArticleBodyCodec.h"
#include "ui/editors/SearchHighlighter.h"
#include "ui/editors/SingleLineRichEdit.h"
#include "ui/platform/MessageBox.h"
#include "ui/platform/ModalDialog.h"

#include <QApplication>
#include <QDialog>
#include <QLineEdit>
#include <QStatusBar>
#include <QTextEdit>
#include <QTest>
#include <QTextBlock>
#include <QTextDocument>
#include <QTreeWidget>

namespace {

// Whether any character of a stored body carries the search mark's background.
bool StoredBodyHasSearchGreen(const std::string& body)
{
    // Loads the stored body into a scratch document and looks at the formats there, so the check
    // doesn't depend on how the stored form writes a colour.
    QTextDocument document;
    ArticleBodyCodec::ShowStoredBody(document, body);
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        // A fragment is a run of characters in one format, so one look per fragment covers all its
        // characters.
        for (auto fragment = block.begin(); !fragment.atEnd(); ++fragment) {
            if (fragment.fragment().charFormat().background().color() == kSearchMarkBackground)
                return true;
        }
    }
    return false;
}

class SearchResults : public MainWindowTest {
protected:
    void Search(const QString& word)
    {
        // The word is queued before Ctrl+F, because the search dialog takes it when it opens.
        QueueSearch(word);
        Reactivate();
        QTest::keyClick(BodyEdit(), Qt::Key_F, Qt::ControlModifier);
    }

    QString SelectedTitle() const
    {
        const auto selected = IndexList()->selectedItems();
        return selected.isEmpty() ? QString() : selected.first()->text(0);
    }

    // Reads the file through a core of its own, not through the window, so it sees only what was
    // really saved. A failed read gives an empty body.
    std::string StoredBody(const QString& path, const QString& title) const
    {
        NOTEBOOK_CORE core;
        core.m_currentPassword = "pw";
        return core.ReadArticleBody(path, title).value_or(std::string());
    }
};

TEST_F(SearchResults, SaysHowManyArticlesMatchOrThatNoneDoes)
{
    CreateNotebook("count", "pw");
    SaveNewArticle("one", "a cat");
    SaveNewArticle("two", "a dog");
    SaveNewArticle("three", "cats");
    MessageBox::takeShownTexts();

    // A match needs no word boundary: "cats" counts as well as "a cat", which makes two.
    Search("cat");
    EXPECT_EQ(m_window->statusBar()->currentMessage(),
              QString("2 articles contain \u201Ccat\u201D. F3: next, Shift+F3: previous."));
    EXPECT_EQ(MessageBox::takeShownTexts(), QStringList());

    Search("dog");
    // The first 25 characters reach just past the full stop after the quoted word; what follows is
    // not compared.
    EXPECT_EQ(m_window->statusBar()->currentMessage().left(25), QString("1 article contains \u201Cdog\u201D."));

    Search("bird");
    EXPECT_EQ(MessageBox::takeShownTexts(), QStringList({"No article contains \u201Cbird\u201D."}));
    // A search without a match must also take away the count left by the search before it.
    EXPECT_EQ(m_window->statusBar()->currentMessage(), QString());

    Trigger(CommandId::NewArticle); // ends the search
    EXPECT_EQ(m_window->statusBar()->currentMessage(), QString());
}

TEST_F(SearchResults, WithNoNotebookCtrlFSaysToOpenOne)
{
    Reactivate();
    QTest::keyClick(BodyEdit(), Qt::Key_F, Qt::ControlModifier);
    EXPECT_EQ(MessageBox::takeShownTexts(),
              QStringList({"No notebook is open. Open one with FILE > Open File, then search it."}));
}

TEST_F(SearchResults, FirstMatchIsScrolledIntoViewAndF3GoesRoundTheMatches)
{
    CreateNotebook("many", "pw");
    // Fifty rows with the matches at 25, 35 and 45, so that reaching them depends on the index
    // being scrolled.
    for (int i = 0; i < 50; ++i)
        SaveNewArticle(QString("article %1").arg(i), i == 25 || i == 35 || i == 45 ? "needle" : "hay");
    Search("needle");
    QTreeWidget* index = IndexList();
    const QRect firstMatch = index->visualItemRect(index->topLevelItem(25));
    // visualItemRect works in the viewport's coordinates, so the two rectangles can be compared
    // directly.
    EXPECT_TRUE(index->viewport()->rect().contains(firstMatch)) << "the first match is in view";

    // The first F3 goes to 25 and not on to 35, as the search itself only scrolls there. The
    // fourth step wraps from 45 round to 25, and Shift+F3 from there wraps back to 45.
    const struct {
        Qt::KeyboardModifiers modifiers;
        const char* selected;
    } steps[] = {
        {Qt::NoModifier, "article 25"}, {Qt::NoModifier, "article 35"},    {Qt::NoModifier, "article 45"},
        {Qt::NoModifier, "article 25"}, {Qt::ShiftModifier, "article 45"}, {Qt::ShiftModifier, "article 35"},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.selected);
        Reactivate();
        QTest::keyClick(IndexList(), Qt::Key_F3, step.modifiers);
        EXPECT_EQ(SelectedTitle(), step.selected);
        EXPECT_EQ(TitleEdit()->toPlainText(), step.selected);
        EXPECT_EQ(BodyText(), "needle");
        // The row taken from the list below needs at least one selected item.
        ASSERT_FALSE(index->selectedItems().isEmpty());
        const QRect row = index->visualItemRect(index->selectedItems().first());
        EXPECT_TRUE(index->viewport()->rect().contains(row));
    }
}

TEST_F(SearchResults, SavingAfterASearchStoresNoGreenButKeepsAStoredHighlight)
{
    const QString path = CreateNotebook("green", "pw");
    SaveNewArticle("plain", "find me");
    // A body that came with a green background of its own.
    QTextDocument highlighted;
    // #19ff19 is 25, 255, 25, the very colour of the search mark. Taking the marks out by colour
    // when saving would therefore destroy this article's own highlight.
    highlighted.setHtml("<span style=\"background-color:#19ff19\">find</span> kept");
    NOTEBOOK_CORE core;
    core.m_currentPassword = "pw";
    core.SaveArticleBody(path, "marked", ArticleBodyCodec::ToStoredBody(highlighted));
    // The article was written straight to the file by another core, so the window has to open the
    // notebook again to list it.
    OpenNotebook(path, "pw");
    // Confirms that the green was stored at all; the last check would mean nothing otherwise.
    ASSERT_TRUE(StoredBodyHasSearchGreen(StoredBody(path, "marked")));

    Search("find");
    for (const char* title : {"plain", "marked"}) {
        SCOPED_TRACE(title);
        ClickRow(IndexTitles().indexOf(title));
        ASSERT_FALSE(BodyEdit()->extraSelections().isEmpty()) << "the word is marked on screen";
        // Marking leaves the caret at the start, so the x lands before the text: "xfind me". The
        // edit also gives the save something new to write.
        QTest::keyClicks(BodyEdit(), "x");
        Trigger(CommandId::SaveArticle);
    }
    EXPECT_FALSE(StoredBodyHasSearchGreen(StoredBody(path, "plain")));
    EXPECT_EQ(StoredBodyText(path, "pw", "plain"), "xfind me");
    // The article's own green survives the same save that kept the search marks out of "plain".
    EXPECT_TRUE(StoredBodyHasSearchGreen(StoredBody(path, "marked")));
}

} // namespace
