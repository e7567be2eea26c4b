/*
 * Checks the row height computed for a point size and resolution, and that a grid font reaches the
 * views of a window. One test passes the font by name and size, the other stores it in the
 * settings first and lets the table fetch it. Both then compare the row height of the table with
 * GridRowHeight.
 */
#include "commonlib/ZelConfig.h"
#include "commonlib/ZelGridFont.h"

#include "TestFiles.h"

#include <QHeaderView>
#include <QTableView>
#include <QTreeView>
#include <QVBoxLayout>
#include <QWidget>

#include <gtest/gtest.h>

namespace {

TEST(ZelGridFont, RowHeights)
{
    struct Case {
        int size, dpi, height;
    };
    // Size times dpi over 72 gives pixels: 12 pt at 96 dpi and 8 pt at 144 dpi are both 16, hence
    // 28 twice.
    const Case cases[] = {{8, 96, 19}, {10, 96, 23}, {12, 96, 28}, {8, 144, 28}, {9, 72, 16}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.size << " pt at " << c.dpi << " dpi");
        EXPECT_EQ(GridRowHeight(c.size, c.dpi), c.height);
    }
}

TEST(ZelGridFont, AppliesToEveryViewOfAWindow)
{
    TestApp();
    QWidget window;
    auto* layout = new QVBoxLayout(&window);
    auto* panel = new QWidget(&window);
    layout->addWidget(panel);
    auto* tree = new QTreeView(panel);
    auto* table = new QTableView(panel);
    auto* other = new QWidget(&window);
    const QFont before = other->font();

    ApplyGridFont(&window, "DejaVu Sans", 12);
    EXPECT_EQ(tree->font().family(), "DejaVu Sans");
    EXPECT_EQ(tree->font().pointSize(), 12);
    EXPECT_EQ(table->font().pointSize(), 12);
    EXPECT_EQ(table->verticalHeader()->defaultSectionSize(), GridRowHeight(12, window.logicalDpiY()));
    EXPECT_EQ(other->font(), before);
}

TEST(ZelGridFont, TakesTheFontOfTheSettings)
{
    TestApp();
    QTableView table;
    {
        // The inner scope destroys the settings object before the table reads the font.
        TTavrikConfiguration settings;
        settings.SetGridsFontName("DejaVu Serif");
        settings.SetGridsFontSize(10);
    }
    ApplyGridFontSettings(&table);
    EXPECT_EQ(table.font().family(), "DejaVu Serif");
    EXPECT_EQ(table.font().pointSize(), 10);
    EXPECT_EQ(table.verticalHeader()->defaultSectionSize(), GridRowHeight(10, table.logicalDpiY()));
}

} // namespace
