/*
 * Checks the helpers that treat a QTreeWidget as a tree of objects: cell shading, grid fonts, node
 * objects, selection, expansion, sorting, check states and hit tests. The TreeHelpersTest cases
 * share one small tree, rebuilt for every test, in which a node carries the address of an
 * Appliance or null. Expected lists follow the order of the nodes from top to bottom.
 */
#include "compo/ZelVirtualTreeView.h"

#include "commonlib/ZelConfig.h"
#include "compo/tests/TestApp.h"

#include <QHeaderView>
#include <QTreeWidget>
#include <gtest/gtest.h>

namespace {

// The helpers are compared by the address of these objects; the name isn't read by the tests.
struct Appliance {
    const char* name;
};

TEST(StripedCells, RowAndColumnFlagsPickTheShade)
{
    struct Case {
        bool row, column, focused;
        TColor result;
    };
    // Two flags give the darkest shade, one flag the middle shade and none white. A focused cell
    // keeps the colour passed in, whatever its flags.
    const Case cases[] = {
        {true, true, false, 0xECECEC}, {true, false, false, 0xF6F6F6}, {false, true, false, 0xF6F6F6},
        {false, false, false, 0xFFFFFF}, {true, true, true, 0x123456}, {false, false, true, 0x123456},
    };
    for (const Case& c : cases) {
        // Reset for each case, so an untouched colour can be told from a computed one.
        TColor color = 0x123456;
        GetStripedCellColor(color, c.row, c.column, c.focused);
        EXPECT_EQ(color, c.result) << c.row << c.column << c.focused;
    }
}

TEST(TreeGridFonts, OnlyTreesShowingTheirHeaderTakeTheGridFont)
{
    TestApp();
    {
        // The settings object is destroyed before the fonts are applied, so the values have to
        // outlive it.
        TTavrikConfiguration settings;
        settings.SetGridsFontName("DejaVu Serif");
        settings.SetGridsFontSize(13);
    }
    QWidget form;
    auto* rubrics = new QTreeWidget(&form);
    rubrics->setHeaderHidden(true);
    // Puts the grid one level down, so the search has to go deeper than the form's direct
    // children.
    auto* frame = new QWidget(&form);
    auto* grid = new QTreeWidget(frame);
    const QFont before = rubrics->font();
    ApplyTreeGridFonts(&form);
    EXPECT_EQ(grid->font().family(), "DejaVu Serif");
    EXPECT_EQ(grid->font().pointSize(), 13);
    EXPECT_EQ(rubrics->font(), before);

    // The tree may also be the widget passed in, not just something inside it.
    QTreeWidget alone;
    ApplyTreeGridFonts(&alone);
    EXPECT_EQ(alone.font().pointSize(), 13);
}

} // namespace

class TreeHelpersTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { TestApp(); }
    void SetUp() override
    {
        // Builds root (fw1) with child1 (fw2) and child2 (fw3), grandChild without an object under
        // child2, and other without an object at the top level.
        tree_.setColumnCount(1);
        root_ = AddObjectNode(&tree_, &fw1_);
        child1_ = AddObjectNode(&tree_, &fw2_, root_);
        child2_ = AddObjectNode(&tree_, &fw3_, root_);
        grandChild_ = AddObjectNode(&tree_, nullptr, child2_);
        other_ = AddObjectNode(&tree_, nullptr);
        // An item has no check box until a state is set, so each one starts explicitly unchecked.
        for (QTreeWidgetItem* node : { root_, child1_, child2_, grandChild_, other_ })
            node->setCheckState(0, Qt::Unchecked);
    }

    QTreeWidget tree_;
    Appliance fw1_ { "fw1" }, fw2_ { "fw2" }, fw3_ { "fw3" };
    // The items belong to tree_, which deletes them; these pointers are valid from SetUp on.
    QTreeWidgetItem *root_, *child1_, *child2_, *grandChild_, *other_;
};

TEST_F(TreeHelpersTest, NodesHoldOneObjectEach)
{
    EXPECT_EQ(GetNodeEntity<Appliance>(child1_), &fw2_);
    EXPECT_EQ(GetNodeObject(other_), nullptr);
    EXPECT_EQ(FindNodeByObject(&tree_, &fw3_), child2_);
    EXPECT_EQ(FindNodeByObject(&tree_, &tree_), nullptr);
    EXPECT_FALSE(SetNodeObject(nullptr, &fw1_));

    // A second argument of true adds to the selection, false replaces it. child2 is selected
    // first, yet fw1 is listed before fw3, because the result follows the tree and not the clicks.
    SelectTreeNode(child2_, false, true);
    SelectTreeNode(root_, true, false);
    std::vector<void*> objects;
    GetSelectedTreeObjects(&tree_, objects);
    EXPECT_EQ(objects, (std::vector<void*> { &fw1_, &fw3_ }));
    SelectTreeNode(child1_, false, false);
    // The vector is refilled, not appended to: the two earlier objects are gone.
    GetSelectedTreeObjects(&tree_, objects);
    EXPECT_EQ(objects, (std::vector<void*> { &fw2_ }));
}

TEST_F(TreeHelpersTest, ChildNodesDownToADepth)
{
    struct Case {
        int depth;
        std::vector<QTreeWidgetItem*> expected;
    };
    // Depth 0 gives nothing, 1 the direct children and -1 all descendants; the starting node
    // itself is left out.
    const Case cases[] = { { 0, {} }, { 1, { child1_, child2_ } }, { -1, { child1_, child2_, grandChild_ } } };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.depth);
        // Starts with a foreign node to show that old content is dropped.
        std::vector<QTreeWidgetItem*> list { other_ };
        GetChildNodes(root_, list, c.depth);
        EXPECT_EQ(list, c.expected);
    }
    // Level 1 opens the root alone, -1 opens everything and 0 closes the tree again.
    ExpandTreeLevels(&tree_, 1);
    EXPECT_TRUE(root_->isExpanded());
    EXPECT_FALSE(child2_->isExpanded());
    ExpandTreeLevels(&tree_, -1);
    EXPECT_TRUE(child2_->isExpanded());
    ExpandTreeLevels(&tree_, 0);
    EXPECT_FALSE(root_->isExpanded());
}

TEST_F(TreeHelpersTest, SortSettings)
{
    QTreeWidget plain;
    const int before = plain.header()->sortIndicatorSection();
    // Column -1 means no sorting, and the header's indicator stays where it was.
    InitObjectTree(&plain, -1, Qt::DescendingOrder, true);
    EXPECT_FALSE(plain.isSortingEnabled());
    EXPECT_EQ(plain.header()->sortIndicatorSection(), before);

    InitObjectTree(&tree_, 0, Qt::AscendingOrder, true);
    EXPECT_TRUE(tree_.isSortingEnabled());
    ToggleTreeSort(&tree_, 0);
    EXPECT_EQ(tree_.header()->sortIndicatorOrder(), Qt::DescendingOrder);
    ToggleTreeSort(&tree_, 0);
    EXPECT_EQ(tree_.header()->sortIndicatorOrder(), Qt::AscendingOrder);
    tree_.setColumnCount(2);
    // Leaves column 0 descending, so the check below shows that moving to another column starts at
    // ascending instead of carrying the order over.
    ToggleTreeSort(&tree_, 0);
    ToggleTreeSort(&tree_, 1);
    EXPECT_EQ(tree_.header()->sortIndicatorSection(), 1);
    EXPECT_EQ(tree_.header()->sortIndicatorOrder(), Qt::AscendingOrder);
}

TEST_F(TreeHelpersTest, CheckBoxClicksPropagate)
{
    std::vector<QTreeWidgetItem*> told;
    const TNodeEvent callback = [&](QTreeWidgetItem* node) { told.push_back(node); };
    // The state is set first and then propagated, as after a click. With one of two children
    // checked the root becomes mixed, and the callback hears of the clicked node first.
    child1_->setCheckState(0, Qt::Checked);
    PropagateNodeCheckState(child1_, callback);
    EXPECT_EQ(GetNodeCheckState(root_), csMixedNormal);
    EXPECT_EQ(told.front(), child1_);

    // Works in both directions: grandChild below takes the check, and the root above becomes fully
    // checked now that both children are. other, outside the branch, is unaffected.
    child2_->setCheckState(0, Qt::Checked);
    PropagateNodeCheckState(child2_, callback);
    EXPECT_EQ(GetNodeCheckState(grandChild_), csCheckedNormal);
    EXPECT_EQ(GetNodeCheckState(root_), csCheckedNormal);
    EXPECT_EQ(GetNodeCheckState(other_), csUncheckedNormal);

    std::vector<QTreeWidgetItem*> checked;
    // With false as the last argument just nodes without children count, here child1 and
    // grandChild. With true the root and child2 join them, making 4.
    EXPECT_EQ(GetCheckedTreeNodes(&tree_, CheckStateSet(csCheckedNormal), checked, false), 2);
    EXPECT_EQ(checked, (std::vector<QTreeWidgetItem*> { child1_, grandChild_ }));
    EXPECT_EQ(GetCheckedTreeNodes(&tree_, CheckStateSet(csCheckedNormal), checked, true), 4);
    EXPECT_EQ(
        GetCheckedTreeNodes(&tree_, CheckStateSet(csUncheckedNormal) | CheckStateSet(csMixedNormal), checked, false),
        1);
}

TEST_F(TreeHelpersTest, HitInformation)
{
    tree_.resize(300, 200);
    tree_.show();
    // An item under a collapsed parent has no visible rectangle to aim at.
    tree_.expandAll();
    const QRect cell = tree_.visualItemRect(child2_);
    THitInfo hit = GetHitInfoAt(&tree_, cell.center());
    EXPECT_EQ(HitInfoNode(hit), child2_);
    EXPECT_TRUE(HitInfoHasPosition(hit, hiOnItem));
    // Half an indentation to the left of the cell lies in the branch area, where the expand button
    // is drawn.
    hit = GetHitInfoAt(&tree_, QPoint(cell.left() - tree_.indentation() / 2, cell.center().y()));
    EXPECT_TRUE(HitInfoHasPosition(hit, hiOnItemButton | hiOnItem));
    // Just above the bottom edge, below the last of the five rows.
    hit = GetHitInfoAt(&tree_, QPoint(10, tree_.viewport()->height() - 2));
    EXPECT_EQ(HitInfoNode(hit), nullptr);
    EXPECT_TRUE(HitInfoHasPosition(hit, hiNowhere));
}
