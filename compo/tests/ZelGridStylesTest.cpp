/*
 * Checks that grids and trees take their look from the user's settings, once by reading painted
 * pixels and once by restyling open views. The settings outlast the test, so each test saves the
 * values it changes and writes them back at the end.
 */
#include "compo/ZelGridStyles.h"

#include "commonlib/ZelConfig.h"
#include "commonlib/ZelGridFont.h"
#include "compo/IRes.h"
#include "compo/tests/TestApp.h"

#include <QHeaderView>
#include <QImage>
#include <QStandardItemModel>
#include <QTableView>
#include <QTreeView>
#include <gtest/gtest.h>

namespace {

TEST(ZelGridStyles, RowsTakeTheUsersColoursInTurnAndSelectionItsOwn)
{
    TestApp();
    TTavrikConfiguration settings;
    const TColor odd = settings.GetColorOdd(), even = settings.GetColorEven();
    settings.WriteInteger("ColorOdd", 0x0000C0);
    settings.WriteInteger("ColorEven", 0x00C000);
    QStandardItemModel model(3, 1);
    QTableView view;
    view.setModel(&model);
    view.verticalHeader()->hide();
    view.horizontalHeader()->hide();
    view.resize(200, 150);
    ApplyGridStyles(&view);
    // By its turn, row 2 would get the odd colour like row 0, so the check shows that the
    // selection colour wins.
    view.selectRow(2);
    view.show();
    const QImage picture = view.viewport()->grab().toImage();
    struct Case {
        int row;
        TColor expected;
    };
    const Case cases[] = {{0, 0x0000C0}, {1, 0x00C000}, {2, settings.GetColorSelection()}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.row);
        // visualRect gives viewport coordinates, which fit because the picture was taken of the
        // viewport alone. The items hold no text, so the centre of a cell is pure background.
        const QRect cell = view.visualRect(model.index(c.row, 0));
        EXPECT_EQ(RgbToColor(picture.pixel(cell.center()) & 0xFFFFFF), c.expected);
    }
    settings.WriteInteger("ColorOdd", odd);
    settings.WriteInteger("ColorEven", even);
}

// A grid takes colours, font and row height; a tree with branches the font only.
// Both take the settings again when the open grids are restyled.
TEST(ZelGridStyles, GridsTakeColoursAndFontTreesTheFontAndBothFollowTheSettings)
{
    TestApp();
    TTavrikConfiguration settings;
    const std::string fontName = settings.GetGridsFontName();
    const int fontSize = settings.GetGridsFontSize();
    const TColor odd = settings.GetColorOdd();
    QStandardItemModel model(3, 1);
    QTableView grid;
    grid.setModel(&model);
    QTreeView tree;
    tree.setModel(&model);
    ApplyGridStyle(&grid);
    ApplyGridStyle(&tree);
    EXPECT_TRUE(tree.styleSheet().isEmpty());
    // The columns sized for the former font.
    model.setColumnCount(3);
    // The third column takes up the remaining width, so the two measured columns keep their own
    // sizes.
    grid.horizontalHeader()->setStretchLastSection(true);
    grid.horizontalHeader()->resizeSection(0, 100);
    grid.horizontalHeader()->resizeSection(1, 40);
    tree.header()->resizeSection(0, 100);
    // Read before the font changes, as the base for the expected column widths.
    const double charWidth = grid.fontMetrics().averageCharWidth();

    settings.SetGridsFontName("DejaVu Serif");
    settings.SetGridsFontSize(14);
    settings.WriteInteger("ColorOdd", 0x123456);
    const QString colour = QColor::fromRgb(ColorToRgb(0x123456)).name();
    // Writing a setting does not touch open grids; the new colour arrives only with
    // ReapplyGridStyles.
    EXPECT_FALSE(grid.styleSheet().contains(colour));
    ReapplyGridStyles();
    for (QWidget* control : {static_cast<QWidget*>(&grid), static_cast<QWidget*>(&tree)}) {
        EXPECT_EQ(control->font().family(), "DejaVu Serif");
        EXPECT_EQ(control->font().pointSize(), 14);
    }
    EXPECT_TRUE(grid.styleSheet().contains(colour));
    EXPECT_EQ(grid.verticalHeader()->defaultSectionSize(), GridRowHeight(14, grid.logicalDpiY()));
    EXPECT_TRUE(tree.styleSheet().isEmpty());
    // They follow the width of the new font's characters.
    const double ratio = grid.fontMetrics().averageCharWidth() / charWidth;
    // Guards the checks below: if both fonts had the same character width, columns that never
    // moved would pass. At a ratio of 1.5, for example, 100 must become 150 and 40 become 60, with
    // one pixel allowed for rounding.
    ASSERT_GT(ratio, 1.2);
    EXPECT_NEAR(grid.horizontalHeader()->sectionSize(0), 100 * ratio, 1);
    EXPECT_NEAR(grid.horizontalHeader()->sectionSize(1), 40 * ratio, 1);
    EXPECT_NEAR(tree.header()->sectionSize(0), 100 * ratio, 1);

    settings.SetGridsFontName(fontName);
    settings.SetGridsFontSize(fontSize);
    settings.WriteInteger("ColorOdd", odd);
}

} // namespace
