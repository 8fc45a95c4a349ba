// SPDX-License-Identifier: GPL-3.0-or-later
#include "MainWindowFixture.h"

#include "core/PreferenceList.h"
#include "ui/platform/MessageBox.h"
#include "ui/platform/ModalDialog.h"

#include <QCheckBox>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <QTextCursor>
#include <QTextEdit>
#include <QTreeWidget>

namespace {

// Checks the search that can overlook case and accents or take a regular expression, from the
// boxes in its dialog to the marks in the body. A filler sets the boxes by mouse and types the
// word while the dialog is open; the test then selects an article and compares the marked
// stretches as start and end positions, the end being exclusive. Marks and the text selection are
// read separately, because F3 moves the selection from one mark to the next. The boxes' state
// lives in the preferences and so carries over to the next dialog.
struct Boxes {
    bool matchCase;
    bool matchAccents;
    bool regex;
};

Boxes BoxesOf(QDialog& dialog)
{
    return {dialog.findChild<QCheckBox*>("matchCaseBox")->isChecked(),
            dialog.findChild<QCheckBox*>("matchAccentsBox")->isChecked(),
            dialog.findChild<QCheckBox*>("regexBox")->isChecked()};
}

// Clicks the boxes that differ from `wanted`, as a person does.
void SetBoxes(QDialog& dialog, const Boxes& wanted)
{
    const std::pair<const char*, bool> boxes[] = {
        {"matchCaseBox", wanted.matchCase}, {"matchAccentsBox", wanted.matchAccents}, {"regexBox", wanted.regex}};
    for (const auto& [name, checked] : boxes) {
        auto* box = dialog.findChild<QCheckBox*>(name);
        ASSERT_NE(box, nullptr) << name;
        // The accessible name must equal the visible text, so that a screen reader announces what
        // is on the screen.
        EXPECT_EQ(box->accessibleName(), box->text());
        // A click toggles the box, so it is sent only where the state differs. It lands 4 pixels
        // from the left edge, on the box itself, as the middle of a wide widget may lie beyond its
        // label.
        if (box->isChecked() != checked)
            QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(4, box->height() / 2));
        EXPECT_EQ(box->isChecked(), checked) << name;
    }
}

void Type(QDialog& dialog, const QString& word)
{
    auto* edit = dialog.findChild<QLineEdit*>("searchEdit");
    // Selects the old word so that typing replaces it; this matters when the dialog opens with a
    // word or is used twice.
    edit->selectAll();
    QTest::keyClicks(edit, word);
    QTest::keyClick(edit, Qt::Key_Return);
}

class ForgivingSearch : public MainWindowTest {
protected:
    void Search(const QString& word, const Boxes& boxes)
    {
        // Queued before the command, because the dialog is modal and Trigger does not return until
        // it is closed.
        ModalDialog::setNextFiller([=](QDialog& dialog) {
            SetBoxes(dialog, boxes);
            Type(dialog, word);
        });
        Trigger(CommandId::EditorSearch);
    }

    // The stretches of the body drawn with a search mark.
    QList<std::pair<int, int>> Marks() const
    {
        QList<std::pair<int, int>> marks;
        // Marks are extra selections, drawn over the text without touching the document or the
        // caret.
        for (const QTextEdit::ExtraSelection& mark : BodyEdit()->extraSelections())
            marks.append({mark.cursor.selectionStart(), mark.cursor.selectionEnd()});
        return marks;
    }

    // Both numbers are equal when nothing is selected.
    std::pair<int, int> Selection() const
    {
        const QTextCursor cursor = BodyEdit()->textCursor();
        return {cursor.selectionStart(), cursor.selectionEnd()};
    }

    QString SelectedTitle() const
    {
        const auto selected = IndexList()->selectedItems();
        return selected.isEmpty() ? QString() : selected.first()->text(0);
    }

    void PressF3(Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        Reactivate();
        QTest::keyClick(IndexList(), Qt::Key_F3, modifiers);
    }
};

TEST_F(ForgivingSearch, BoxesStartTickedAndTheChoiceIsRemembered)
{
    CreateNotebook("boxes", "pw");
    SaveNewArticle("Market", "Au Marché Central");
    Boxes shown{};
    ModalDialog::setNextFiller([&](QDialog& dialog) {
        // Read before SetBoxes changes them, so `shown` holds what the dialog opened with.
        shown = BoxesOf(dialog);
        SetBoxes(dialog, {false, false, false});
        Type(dialog, "marche");
    });
    Trigger(CommandId::EditorSearch);
    EXPECT_TRUE(shown.matchCase && shown.matchAccents && !shown.regex) << "the exact search on first use";
    EXPECT_FALSE(Preferences::Flag(PreferenceList::kSearchMatchCase));
    EXPECT_FALSE(Preferences::Flag(PreferenceList::kSearchMatchAccents));

    ModalDialog::setNextFiller([&](QDialog& dialog) {
        shown = BoxesOf(dialog);
        // Closes the second dialog without a search, as only the state of its boxes matters.
        dialog.reject();
    });
    Trigger(CommandId::EditorSearch);
    EXPECT_TRUE(!shown.matchCase && !shown.matchAccents && !shown.regex);
}

TEST_F(ForgivingSearch, FindsAndMarksExactlyTheOriginalCharacters)
{
    CreateNotebook("marks", "pw");
    SaveNewArticle("Market", "Au Marché Central, Straße");
    SaveNewArticle("Other", "marche");

    // With case and accents both respected, neither "Marché" nor "marche" equals "MARCHE".
    Search("MARCHE", {true, true, false});
    EXPECT_EQ(MessageBox::takeShownTexts(), QStringList({"No article contains \u201CMARCHE\u201D."}));

    Search("MARCHE", {false, false, false});
    // The row is looked up by title, so the test does not depend on the order in which the index
    // lists the articles.
    ClickRow(IndexTitles().indexOf("Market"));
    // "Au " takes three positions and "Marché" six, hence 3 to 9.
    EXPECT_EQ(Marks(), (QList<std::pair<int, int>>{{3, 9}}));
    Search("strasse", {false, true, false});
    ClickRow(IndexTitles().indexOf("Market"));
    // "strasse" has seven letters but matches the six of "Straße", so the mark must be measured in
    // the original text: 19 to 25, not 26. Accents are respected here; ignoring case is enough to
    // make ß equal ss.
    EXPECT_EQ(Marks(), (QList<std::pair<int, int>>{{19, 25}}));
    EXPECT_FALSE(m_window->ArticleChanged()) << "marks are no change";
}

TEST_F(ForgivingSearch, AnExpressionThatCannotBeUsedIsSaidInTheDialog)
{
    CreateNotebook("regex", "pw");
    SaveNewArticle("Numbers", "room 101 and 202");
    QString problem;
    bool stayedOpen = false;
    ModalDialog::setNextFiller([&](QDialog& dialog) {
        SetBoxes(dialog, {true, true, true});
        // The unclosed parenthesis makes the expression invalid. The dialog has to stay open and
        // say so, and the second Type then corrects the expression in the same dialog.
        Type(dialog, "([0-9]+");
        stayedOpen = dialog.isVisible();
        const QLabel* label = dialog.findChild<QLabel*>("searchProblem");
        // The label's text counts only while the label can be seen; a hidden one gives an empty
        // string.
        problem = label->isVisible() ? label->text() : QString();
        Type(dialog, "[0-9]+");
    });
    Trigger(CommandId::EditorSearch);
    EXPECT_TRUE(stayedOpen);
    EXPECT_TRUE(problem.startsWith("The regular expression cannot be used")) << problem.toStdString();
    ClickRow(0);
    // In "room 101 and 202" the numbers stand at 5 to 8 and 13 to 16, one mark for each run of
    // digits.
    EXPECT_EQ(Marks(), (QList<std::pair<int, int>>{{5, 8}, {13, 16}}));
}

TEST_F(ForgivingSearch, F3WalksTheMarksOfTheArticleThenTheNextArticle)
{
    CreateNotebook("walk", "pw");
    SaveNewArticle("A", "x needle y needle");
    SaveNewArticle("B", "hay");
    SaveNewArticle("C", "needle");
    Search("needle", {true, true, false});

    // The steps build on one another, so their order matters. F3 goes through both marks of A,
    // skips B, which has none, reaches C and wraps round to A. Shift+F3 from A's first mark wraps
    // back to C, then enters A at its last mark, 11 to 17, before the first.
    const struct {
        Qt::KeyboardModifiers modifiers;
        const char* title;
        std::pair<int, int> selected;
    } steps[] = {
        {Qt::NoModifier, "A", {2, 8}},    {Qt::NoModifier, "A", {11, 17}},  {Qt::NoModifier, "C", {0, 6}},
        {Qt::NoModifier, "A", {2, 8}},    {Qt::ShiftModifier, "C", {0, 6}}, {Qt::ShiftModifier, "A", {11, 17}},
        {Qt::ShiftModifier, "A", {2, 8}},
    };
    for (const auto& step : steps) {
        PressF3(step.modifiers);
        EXPECT_EQ(SelectedTitle(), step.title);
        EXPECT_EQ(Selection(), step.selected) << step.title;
    }
}

} // namespace
