// SPDX-License-Identifier: GPL-3.0-or-later
#include "GuiProbes.h"
#include "ui/main_window/IndexRowDelegate.h"
#include "ui/editors/SearchHighlighter.h"

#include <QImage>
#include <QSet>
#include <QTest>
#include <QTreeWidget>
#include <gtest/gtest.h>

namespace {

// The index with a few rows, painted by the delegate under a changeable predicate.
struct PaintedIndex {
    QTreeWidget index;
    // The delegate's predicate reads this and searchActive through the enclosing object, so tests
    // may change them after construction; the next grab paints by the new values.
    QSet<int> matching;
    bool searchActive = true;

    // Ends only once the window is exposed or the wait has run out, so that the rows have been
    // laid out before a test measures them.
    PaintedIndex()
    {
        index.setColumnCount(1);
        index.setHeaderLabels({"INDEX"});
        index.setRootIsDecorated(false);
        for (const char* title : {"alpha", "beta", "gamma", "delta"})
            index.addTopLevelItem(new QTreeWidgetItem(QStringList{title}));
        index.setItemDelegate(
            new IndexRowDelegate([this](int row) { return searchActive && matching.contains(row); }, &index));
        index.resize(300, 200);
        index.show();
        (void)QTest::qWaitForWindowExposed(&index);
    }

    // The leading colons pick the free function; without them the name would mean this member.
    QColor RowBackground(int row) { return ::RowBackground(index, row); }
};

TEST(IndexRowDelegateTest, PaintsExactlyTheMatchingRowsGreen)
{
    PaintedIndex painted;
    painted.matching = {1, 3};
    for (int row = 0; row < 4; ++row) {
        // The colour must match exactly. With rows 1 and 3 matching, rows 0 and 2 are held to the
        // opposite result.
        const bool green = painted.RowBackground(row) == kSearchMarkBackground;
        EXPECT_EQ(green, painted.matching.contains(row)) << "row " << row;
    }
}

TEST(IndexRowDelegateTest, NoRowIsGreenWhileNoSearchIsActive)
{
    PaintedIndex painted;
    // Every row matches, so only the inactive search can keep them from being marked.
    painted.matching = {0, 1, 2, 3};
    painted.searchActive = false;
    for (int row = 0; row < 4; ++row)
        EXPECT_NE(painted.RowBackground(row), kSearchMarkBackground) << "row " << row;
}

bool HasBlackPixel(const QImage& image)
{
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QColor c = image.pixelColor(x, y);
            // The limit of 60 allows for smoothed glyph edges. Pure blue text has a blue value of
            // 255 and does not count.
            if (c.red() < 60 && c.green() < 60 && c.blue() < 60)
                return true;
        }
    }
    return false;
}

TEST(IndexRowDelegateTest, MatchingRowTextIsBlackWhateverTheListsTextColour)
{
    PaintedIndex painted;
    QPalette blueText = painted.index.palette();
    blueText.setColor(QPalette::Text, Qt::blue);
    painted.index.setPalette(blueText);
    // Row 1 does not match and serves as the control: it keeps the blue text, which shows that the
    // palette took effect.
    painted.matching = {0};
    const auto rowImage = [&](int row) {
        return painted.index.viewport()->grab(painted.index.visualRect(painted.index.model()->index(row, 0))).toImage();
    };
    EXPECT_TRUE(HasBlackPixel(rowImage(0)));
    EXPECT_FALSE(HasBlackPixel(rowImage(1)));
}

} // namespace

TEST(IndexRowDelegateTest, OnlyATitleCutShortIsCalledCut)
{
    PaintedIndex painted;
    // Far too wide for an index of 300 pixels. It follows the four titles of the constructor, so
    // it is row 4.
    painted.index.addTopLevelItem(new QTreeWidgetItem(QStringList{QString(200, QChar('w'))}));
    auto* delegate = static_cast<IndexRowDelegate*>(painted.index.itemDelegate());
    const auto cut = [&](int row) {
        // Gives the delegate the font and row rectangle a view would pass, as the answer depends
        // on how much text fits.
        QStyleOptionViewItem option;
        option.initFrom(painted.index.viewport());
        option.font = painted.index.font();
        option.rect = painted.index.visualRect(painted.index.model()->index(row, 0));
        return delegate->IsTitleCut(option, painted.index.model()->index(row, 0));
    };
    EXPECT_FALSE(cut(0));
    EXPECT_TRUE(cut(4));
}
