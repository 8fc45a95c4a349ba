// SPDX-License-Identifier: GPL-3.0-or-later
#include "TwoEditorsWindow.h"
#include "ui/editors/EditorCommands.h"
#include "text/TextPattern.h"
#include "ui/editors/SearchHighlighter.h"
#include "ui/editors/TextFormatCommands.h"
#include "ui/platform/ColorDialog.h"
#include "ui/platform/FontDialog.h"

#include <QTextCursor>
#include <QFontInfo>
#include <gtest/gtest.h>

namespace {

// Checks how the colour and font commands change text in the title and body editors. A test
// prepares text and a selection, sets the answer the next dialog will give, runs the command and
// reads the formats back with FormatAt. The answer must be set before the command, since the
// command opens the dialog itself. Which editor is formatted depends on the focus, so tests set
// that beforehand too.
class TextFormatCommandsTest : public ::testing::Test {
protected:
    TwoEditorsWindow w;
    EditorCommands editors{*w.titleEdit, *w.bodyEdit};

    // Body "before FORMATTED after" with the middle word selected and formatted by `format`.
    void SelectFormattedWord(const QTextCharFormat& format)
    {
        w.bodyEdit->setPlainText("before FORMATTED after");
        QTextCursor cursor(w.bodyEdit->document());
        // "before " takes positions 0 to 6, so the nine letters of FORMATTED run from 7 up to, but
        // not including, 16.
        cursor.setPosition(7);
        cursor.setPosition(16, QTextCursor::KeepAnchor);
        // Merging sets only the properties that `format` holds; an empty format leaves the word
        // plain.
        cursor.mergeCharFormat(format);
        w.bodyEdit->setTextCursor(cursor);
        // The commands pick their editor by focus, so a selection alone would not be enough.
        w.Focus(w.bodyEdit);
    }

    QTextCharFormat FormatAt(QTextEdit* editor, int position) const
    {
        QTextCursor cursor(editor->document());
        // A cursor reports the format of the character before it, so asking about character 8
        // needs position 9.
        cursor.setPosition(position + 1);
        return cursor.charFormat();
    }

    static FontChoice Choice(const QString& family, qreal points, int weight, const QColor& color)
    {
        QFont font(family);
        font.setPointSizeF(points);
        font.setWeight(QFont::Weight(weight));
        return {font, color};
    }
};

TEST_F(TextFormatCommandsTest, CancelledDialogsChangeNothing)
{
    QTextCharFormat bold;
    bold.setFontWeight(QFont::Bold);
    SelectFormattedWord(bold);
    // The HTML holds text and formats together, so one comparison covers both.
    const QString before = w.bodyEdit->toHtml();

    ColorDialog::setNextCancel();
    ChangeTextColor(editors, &w.window);
    FontDialog::setNextCancel();
    ChangeTextFont(editors, &w.window);

    EXPECT_EQ(w.bodyEdit->toHtml(), before);
}

TEST_F(TextFormatCommandsTest, ColourClearsTheEffectsAndGivesAWhiteBackground)
{
    QTextCharFormat effects;
    effects.setFontWeight(QFont::Bold);
    effects.setFontItalic(true);
    effects.setFontUnderline(true);
    effects.setFontStrikeOut(true);
    // The size is not one of the effects the colour command clears, so it shows that the rest of
    // the format survives.
    effects.setFontPointSize(15);
    SelectFormattedWord(effects);

    ColorDialog::setNextColor(QColor(200, 10, 10));
    ChangeTextColor(editors, &w.window);

    // Character 8 is the "O" of FORMATTED, inside the selection; character 2, used further down,
    // lies in "before".
    const QTextCharFormat after = FormatAt(w.bodyEdit, 8);
    EXPECT_EQ(after.foreground().color(), QColor(200, 10, 10));
    EXPECT_EQ(after.background().color(), QColor(Qt::white));
    EXPECT_EQ(after.fontWeight(), QFont::Normal);
    EXPECT_FALSE(after.fontItalic());
    EXPECT_FALSE(after.fontUnderline());
    EXPECT_FALSE(after.fontStrikeOut());
    EXPECT_EQ(after.fontPointSize(), 15) << "other attributes stay";
    EXPECT_NE(FormatAt(w.bodyEdit, 2).foreground().color(), QColor(200, 10, 10)) << "outside the selection";
}

TEST_F(TextFormatCommandsTest, ColourReplacesTheSearchGreen)
{
    w.bodyEdit->setPlainText("a marked word");
    // The highlighter leaves its green as a background in the document, which the white background
    // must replace.
    HighlightSearchWord(*w.bodyEdit, TextPattern("marked"));
    w.bodyEdit->selectAll();

    ColorDialog::setNextColor(Qt::blue);
    ChangeTextColor(editors, &w.window);

    // In "a marked word" the marked part covers characters 2 to 7, so 3 is inside it.
    EXPECT_EQ(FormatAt(w.bodyEdit, 3).background().color(), QColor(Qt::white));
}

TEST_F(TextFormatCommandsTest, FontDialogStartsAtTheSelectionsWholePointSize)
{
    QTextCharFormat format;
    format.setFontFamilies(QStringList{"Courier New"});
    format.setFontPointSize(10.5);
    format.setFontWeight(QFont::Bold);
    format.setFontItalic(true);
    format.setForeground(QColor(0, 128, 0));
    SelectFormattedWord(format);

    // Cancelling is enough here, as the test looks only at what the dialog was given to start
    // with.
    FontDialog::setNextCancel();
    ChangeTextFont(editors, &w.window);

    const FontChoice initial = FontDialog::lastInitial();
    // 10.5 becomes 10: the half point is dropped, not rounded up.
    EXPECT_EQ(initial.font.pointSizeF(), 10);
    // The family actually drawn: where Courier New is not installed, its substitute.
    EXPECT_EQ(initial.font.family(), QFontInfo(QFont("Courier New")).family());
    EXPECT_EQ(initial.font.weight(), QFont::Bold);
    EXPECT_TRUE(initial.font.italic());
    EXPECT_FALSE(initial.font.underline());
    EXPECT_EQ(initial.color, QColor(0, 128, 0));
}

TEST_F(TextFormatCommandsTest, OnlyWeight700IsAppliedAsBold)
{
    // Pairs of chosen and applied weight. Even the heavier 800 and 900 end as normal, so the rule
    // is equality with 700 and not a lower limit.
    const std::pair<int, int> cases[] = {
        {400, QFont::Normal}, {600, QFont::Normal}, {700, QFont::Bold}, {800, QFont::Normal}, {900, QFont::Normal}};
    for (const auto& [chosenWeight, appliedWeight] : cases) {
        // The word is set up and selected again each round, so every weight is applied to a
        // selection.
        SelectFormattedWord({});
        FontDialog::setNextFont(Choice("Courier New", 14, chosenWeight, Qt::darkRed));
        ChangeTextFont(editors, &w.window);
        EXPECT_EQ(FormatAt(w.bodyEdit, 8).fontWeight(), appliedWeight) << "chosen weight " << chosenWeight;
    }
}

TEST_F(TextFormatCommandsTest, FontAppliesFaceSizeColourAndEffects)
{
    QTextCharFormat bold;
    // Starting from bold shows that weight 400 is really applied and not just left out of the
    // change.
    bold.setFontWeight(QFont::Bold);
    SelectFormattedWord(bold);
    FontChoice choice = Choice("Courier New", 18, 400, QColor(1, 2, 3));
    choice.font.setItalic(true);
    choice.font.setUnderline(true);
    choice.font.setStrikeOut(true);
    FontDialog::setNextFont(choice);

    ChangeTextFont(editors, &w.window);

    const QTextCharFormat after = FormatAt(w.bodyEdit, 8);
    EXPECT_EQ(after.fontFamilies().toStringList(), QStringList{"Courier New"});
    EXPECT_EQ(after.fontPointSize(), 18);
    EXPECT_EQ(after.foreground().color(), QColor(1, 2, 3));
    EXPECT_EQ(after.fontWeight(), QFont::Normal);
    EXPECT_TRUE(after.fontItalic());
    EXPECT_TRUE(after.fontUnderline());
    EXPECT_TRUE(after.fontStrikeOut());
    EXPECT_NE(FormatAt(w.bodyEdit, 2).fontPointSize(), 18) << "outside the selection";
}

TEST_F(TextFormatCommandsTest, CommandsFormatTheTitleOnlyWhileItHasTheFocus)
{
    w.titleEdit->setPlainText("Title");
    w.bodyEdit->setPlainText("Body");
    // Both editors have a full selection, so only the focus decides which one a command changes.
    w.titleEdit->selectAll();
    w.bodyEdit->selectAll();

    w.Focus(w.titleEdit);
    ColorDialog::setNextColor(Qt::red);
    ChangeTextColor(editors, &w.window);
    // With the focus in the index, neither editor has it, and the command falls to the body.
    w.Focus(w.indexList);
    FontDialog::setNextFont(Choice("Courier New", 20, 700, Qt::black));
    ChangeTextFont(editors, &w.window);

    EXPECT_EQ(FormatAt(w.titleEdit, 1).foreground().color(), QColor(Qt::red));
    // Each editor must have its own change and not the other's: red for the title, size 20 for the
    // body.
    EXPECT_NE(FormatAt(w.titleEdit, 1).fontPointSize(), 20);
    EXPECT_EQ(FormatAt(w.bodyEdit, 1).fontPointSize(), 20);
    EXPECT_NE(FormatAt(w.bodyEdit, 1).foreground().color(), QColor(Qt::red));
}

TEST_F(TextFormatCommandsTest, WithoutSelectionTheFormatGoesToTextTypedNext)
{
    w.bodyEdit->setPlainText("plain ");
    w.Focus(w.bodyEdit);
    w.bodyEdit->moveCursor(QTextCursor::End);

    ColorDialog::setNextColor(Qt::magenta);
    ChangeTextColor(editors, &w.window);
    // "plain " fills characters 0 to 5, so the typed word takes 6 to 8. Character 7 is new text,
    // and character 2 was there before the command.
    QTest::keyClicks(w.bodyEdit, "new");

    EXPECT_EQ(FormatAt(w.bodyEdit, 7).foreground().color(), QColor(Qt::magenta));
    EXPECT_NE(FormatAt(w.bodyEdit, 2).foreground().color(), QColor(Qt::magenta));
}

} // namespace
