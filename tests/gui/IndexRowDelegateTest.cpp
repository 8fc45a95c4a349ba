#include "GuiProbes.h"
#include "ui/main_window/IndexRowDelegate.h"
#include "ui/main_window/SearchHighlighter.h"

#include <QImage>
#include <QSet>
#include <QTest>
#include <QTreeWidget>
#include <functional>
#include <gtest/gtest.h>

namespace {

// The index with a few rows, painted by the delegate under a changeable predicate.
struct PaintedIndex {
    QTreeWidget index;
    QSet<int> matching;
    bool searchActive = true;

    PaintedIndex()
    {
        index.setColumnCount(1);
        index.setHeaderLabels({"INDEX"});
        index.setRootIsDecorated(false);
        for (const char* title : {"alpha", "beta", "gamma", "delta"})
            index.addTopLevelItem(new QTreeWidgetItem(QStringList{title}));
        index.setItemDelegate(new IndexRowDelegate(
            [this](int row) { return searchActive && matching.contains(row); }, &index));
        index.resize(300, 200);
        index.show();
        (void)QTest::qWaitForWindowExposed(&index);
    }

    QColor RowBackground(int row) { return ::RowBackground(index, row); }
};

TEST(IndexRowDelegateTest, PaintsExactlyTheMatchingRowsGreen)
{
    PaintedIndex painted;
    painted.matching = {1, 3};
    for (int row = 0; row < 4; ++row) {
        const bool green = painted.RowBackground(row) == kSearchMarkBackground;
        EXPECT_EQ(green, painted.matching.contains(row)) << "row " << row;
    }
}

TEST(IndexRowDelegateTest, NoRowIsGreenWhileNoSearchIsActive)
{
    PaintedIndex painted;
    painted.matching = {0, 1, 2, 3};
    painted.searchActive = false;
    for (int row = 0; row < 4; ++row)
        EXPECT_NE(painted.RowBackground(row), kSearchMarkBackground) << "row " << row;
}

bool HasPixel(const QImage& image, const std::function<bool(const QColor&)>& wanted)
{
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (wanted(image.pixelColor(x, y)))
                return true;
        }
    }
    return false;
}

bool HasBlackPixel(const QImage& image)
{
    return HasPixel(image, [](const QColor& c) { return c.red() < 60 && c.green() < 60 && c.blue() < 60; });
}

bool HasLightPixel(const QImage& image)
{
    return HasPixel(image, [](const QColor& c) { return c.lightness() > 180; });
}

QImage RowImage(QTreeWidget& index, int row)
{
    return index.viewport()->grab(index.visualRect(index.model()->index(row, 0))).toImage();
}

TEST(IndexRowDelegateTest, MatchingRowTextIsBlackWhateverTheListsTextColour)
{
    PaintedIndex painted;
    QPalette blueText = painted.index.palette();
    blueText.setColor(QPalette::Text, Qt::blue);
    painted.index.setPalette(blueText);
    painted.matching = {0};
    EXPECT_TRUE(HasBlackPixel(RowImage(painted.index, 0)));
    EXPECT_FALSE(HasBlackPixel(RowImage(painted.index, 1)));
}

// A desktop with a dark colour scheme: the other rows are drawn light on
// dark as the scheme says, the matching rows stay black on green.
TEST(IndexRowDelegateTest, DarkSchemeKeepsEveryRowReadable)
{
    PaintedIndex painted;
    QPalette dark = painted.index.palette();
    dark.setColor(QPalette::Base, QColor(35, 35, 35));
    dark.setColor(QPalette::Window, QColor(35, 35, 35));
    dark.setColor(QPalette::Text, QColor(235, 235, 235));
    painted.index.setPalette(dark);
    painted.matching = {0};

    EXPECT_EQ(painted.RowBackground(0), kSearchMarkBackground);
    EXPECT_TRUE(HasBlackPixel(RowImage(painted.index, 0)));
    EXPECT_EQ(painted.RowBackground(1), QColor(35, 35, 35));
    EXPECT_TRUE(HasLightPixel(RowImage(painted.index, 1))) << "the title is drawn in the scheme's light text";
}

} // namespace
