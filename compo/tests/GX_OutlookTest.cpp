/*
 * Exercises the outlook bar by real mouse and key events and by direct calls: sections, items,
 * scrolling, renaming, dragging and the colours of a style. The fixture shows a small bar with
 * three sections of three items each and counts section changes. Clicks are aimed at rectangles
 * that Layout computes, so a test lays the bar out after changing it and before reading a
 * position.
 */
#include "compo/GX_Outlook.h"
#include "compo/tests/TestApp.h"

#include <QApplication>
#include <QLineEdit>
#include <QMimeData>
#include <QTest>

#include <set>
#include <gtest/gtest.h>

namespace {

class OutlookBarTest : public testing::Test {
protected:
    OutlookBarTest()
    {
        // Without sliding a section change is immediate; the sliding test turns it on again.
        bar.SmoothScrolling = false;
        bar.resize(100, 300);
        for (const char* caption : { "Objects", "Filters", "Users" }) {
            TGXOutlookItems* section = bar.AddSection();
            section->SetCaption(caption);
            for (int i = 0; i < 3; ++i)
                section->Add()->SetCaption(QStringLiteral("%1 %2").arg(caption).arg(i));
        }
        // Attached after the sections are added, so opening the first one is not counted and a
        // test starts with changes at 0.
        bar.OnChange = [this](QObject*) { ++changes; };
        bar.show();
    }

    void ClickAt(QPoint point) { QTest::mouseClick(&bar, Qt::LeftButton, {}, point); }
    QPoint PictureOf(int item)
    {
        // Brings the rectangles up to date first. The item index refers to the selected section,
        // and an item scrolled out of view has a null rectangle, which gives no useful point.
        bar.Layout();
        return bar.GetSection(bar.SelectedButton())->GetItem(item)->PictureRect.center();
    }

    QApplication& app = TestApp(); // before any widget
    TFEGXOutlookBar bar;
    int changes = 0;
};

} // namespace

TEST_F(OutlookBarTest, SelectingAndHidingSections)
{
    EXPECT_EQ(bar.SelectedButton(), 0); // the first section opens when made
    bar.SetSelectedButton(1);
    EXPECT_EQ(bar.SelectedButton(), 1);
    EXPECT_EQ(changes, 1);
    // Hiding the open section moves the selection, here from 1 to 0; its button then has no place.
    bar.GetSection(1)->SetVisible(false); // the nearest visible one before it
    EXPECT_EQ(bar.SelectedButton(), 0);
    bar.Layout();
    EXPECT_TRUE(bar.GetSection(1)->ButtonRect.isNull());

    bar.SetSelectedButton(2);
    // From section 2, -1 ends on 0, and 7, past the end, leaves it there. A bar without sections
    // stays at -1.
    bar.SetSelectedButton(-1);
    EXPECT_EQ(bar.SelectedButton(), 0);
    bar.SetSelectedButton(7);
    EXPECT_EQ(bar.SelectedButton(), 0);

    TFEGXOutlookBar empty;
    empty.SetSelectedButton(-1);
    EXPECT_EQ(empty.SelectedButton(), -1);
}

TEST_F(OutlookBarTest, SlidingEndsOnTheNewSection)
{
    bar.SmoothScrolling = true;
    // No pause between the sliding steps. The selection is read straight after each call, so the
    // slide has to be finished when the setter returns.
    bar.ScrollDelay = 0;
    bar.SetSelectedButton(2);
    EXPECT_EQ(bar.SelectedButton(), 2);
    bar.SetSelectedButton(0);
    EXPECT_EQ(bar.SelectedButton(), 0);
    EXPECT_EQ(changes, 2);
}

TEST_F(OutlookBarTest, ClickingItemsAndSections)
{
    TGXOutlookItem* disabled = bar.GetSection(0)->GetItem(1);
    disabled->SetEnabled(false);
    int itemClicks = 0, ownClicks = 0;
    disabled->OnClick = [&](TGXOutlookItem*) { ++ownClicks; };
    bar.OnItemClick = [&](QObject*, TGXOutlookItem*) { ++itemClicks; };
    // A disabled item still reports the click to the bar, but its own handler does not run and it
    // is not selected.
    ClickAt(PictureOf(1));
    EXPECT_EQ(itemClicks, 1);
    EXPECT_EQ(ownClicks, 0);
    EXPECT_EQ(bar.SelectedItem(), -1);

    ClickAt(PictureOf(2));
    EXPECT_EQ(bar.SelectedItem(), 2);
    EXPECT_EQ(itemClicks, 2);

    QAction action("Run");
    int triggered = 0;
    QObject::connect(&action, &QAction::triggered, [&] { ++triggered; });
    TGXOutlookItem* bound = bar.GetSection(0)->GetItem(0);
    // With its own caption emptied the item shows the action's text and follows later changes to
    // it; a click triggers the action.
    bound->SetCaption("");
    bound->SetAction(&action);
    EXPECT_EQ(bound->Caption(), "Run");
    action.setText("Run now");
    EXPECT_EQ(bound->Caption(), "Run now");
    ClickAt(PictureOf(0));
    EXPECT_EQ(triggered, 1);

    // Captured by reference, so the same handler first refuses the change of section and later
    // allows it.
    bool allow = false;
    bar.OnChanging = [&](QObject*, bool& canChange) { canChange = allow; };
    bar.Layout();
    ClickAt(bar.GetSection(2)->ButtonRect.center());
    EXPECT_EQ(bar.SelectedButton(), 0);
    int textClicks = 0; // text clicks are not vetoed
    bar.OnItemTextClick = [&](QObject*, TGXOutlookItem*) { ++textClicks; };
    ClickAt(bar.GetSection(0)->GetItem(2)->TextRect.center());
    EXPECT_EQ(textClicks, 1);
    allow = true;
    ClickAt(bar.GetSection(2)->ButtonRect.center());
    EXPECT_EQ(bar.SelectedButton(), 2);

    bar.SetSelectedButton(0);
    bar.SetSelectedItem(2);
    // Clearing the items takes the selection with it. The action outlives them, so the text change
    // that follows must not reach a removed item.
    bar.GetSection(0)->Clear();
    EXPECT_EQ(bar.SelectedItem(), -1);
    action.setText("After the items went"); // no item is left to follow it
}

TEST_F(OutlookBarTest, ScrollingItemsThatDoNotFit)
{
    TGXOutlookItems* section = bar.GetSection(0);
    // Ten more make 13 items, numbered 0 to 12, too many for a bar 300 high, so the scroll button
    // for going down appears.
    for (int i = 0; i < 10; ++i)
        section->Add()->SetCaption("more");
    bar.Layout();
    ASSERT_FALSE(bar.DownScrollRect().isNull());
    EXPECT_TRUE(bar.UpScrollRect().isNull());
    ClickAt(bar.DownScrollRect().center());
    EXPECT_EQ(bar.FirstShownItem(), 1);
    bar.Layout();
    EXPECT_FALSE(bar.UpScrollRect().isNull());
    // Scrolled past, the first item loses its rectangle until the bar is scrolled back.
    EXPECT_TRUE(section->GetItem(0)->PictureRect.isNull());
    ClickAt(bar.UpScrollRect().center());
    EXPECT_EQ(bar.FirstShownItem(), 0);

    bar.SetSelectedItem(12); // scrolled into view
    EXPECT_GT(bar.FirstShownItem(), 0);
    // A hidden item cannot be selected; asking for it clears the selection from 12 to -1.
    section->GetItem(5)->SetVisible(false);
    bar.SetSelectedItem(5);
    EXPECT_EQ(bar.SelectedItem(), -1);
}

TEST_F(OutlookBarTest, CaptionsRenameAndDrag)
{
    TGXOutlookItem* item = bar.GetSection(0)->GetItem(0);
    item->SetCaption("&Host");
    EXPECT_EQ(bar.ShownCaption(*item), "Host");
    bar.SetStripAccChar(false);
    EXPECT_EQ(bar.ShownCaption(*item), "&Host");

    bar.AllowEditing = true;
    int renamed = 0;
    bar.OnItemTextChange = [&](QObject*, TGXOutlookItem*) { ++renamed; };
    bar.Layout();
    // Kept in a variable because all four mouse events must hit the same caption; the first press
    // and release choose the item and the second press opens the editor.
    const QPoint text = item->TextRect.center();
    QTest::mousePress(&bar, Qt::LeftButton, {}, text); // makes it the candidate
    QTest::mouseRelease(&bar, Qt::LeftButton, {}, text);
    QTest::mousePress(&bar, Qt::LeftButton, {}, text); // starts the rename
    QTest::mouseRelease(&bar, Qt::LeftButton, {}, text);
    ASSERT_NE(bar.RenameEdit(), nullptr);
    EXPECT_TRUE(bar.RenameEdit()->isVisible());
    bar.RenameEdit()->setText("Router");
    // Return commits the text, reports one change and hides the editor, which stays allocated.
    QTest::keyClick(bar.RenameEdit(), Qt::Key_Return);
    EXPECT_EQ(item->Caption(), "Router");
    EXPECT_EQ(renamed, 1);
    EXPECT_FALSE(bar.RenameEdit()->isVisible());

    TGXOutlookItem* host = bar.GetSection(0)->GetItem(1);
    host->Tag = 4; // the kind of element the item makes
    const std::unique_ptr<QMimeData> data = bar.DragData(1);
    // The three numbers match the tag 4, section 0 and item 1.
    EXPECT_EQ(data->data(TGXCustomOutlookBar::DragFormat), "4,0,1");
    bar.BeginDrag(PictureOf(1));
    EXPECT_EQ(bar.SelectedItem(), 1);
    int clicks = 0;
    host->OnClick = [&](TGXOutlookItem*) { ++clicks; };
    // Ending a drag on the item where it began counts as a click and keeps that item selected.
    bar.EndDrag(PictureOf(1));
    EXPECT_EQ(bar.SelectedItem(), 1);
    EXPECT_EQ(clicks, 1);
}

TEST_F(OutlookBarTest, ModuleStyleColoursTheItemsTextByState)
{
    ApplyOutlookBarStyle(nullptr); // nothing to style
    ApplyOutlookBarStyle(&bar);
    TGXOutlookItems* section = bar.GetSection(0);
    section->GetItem(2)->SetEnabled(false);
    bar.SetSelectedItem(1);
    bar.Layout();
    const QImage picture = bar.grab().toImage();
    // Collects the distinct colours in an item's text area, without the alpha byte. Smoothed
    // letters blend at the edges, so the checks ask whether the full colour occurs at all and do
    // not compare pixels. The area is cut to the picture, as reading a pixel outside it is
    // invalid.
    const auto colours = [&](int item) {
        std::set<QRgb> seen;
        const QRect text = section->GetItem(item)->TextRect & picture.rect();
        for (int y = text.top(); y <= text.bottom(); ++y)
            for (int x = text.left(); x <= text.right(); ++x)
                seen.insert(picture.pixel(x, y) & 0xFFFFFF);
        return seen;
    };
    const QRgb background = QColor(0x4B, 0x78, 0x91).rgb() & 0xFFFFFF;
    EXPECT_EQ(bar.palette().color(QPalette::Window).rgb() & 0xFFFFFF, background);
    EXPECT_TRUE(colours(0).count(QColor(Qt::white).rgb() & 0xFFFFFF)) << "normal items in white";
    EXPECT_TRUE(colours(1).count(QColor(Qt::yellow).rgb() & 0xFFFFFF)) << "the selected item in yellow";
    EXPECT_TRUE(colours(2).count(QColor(0x6F, 0x91, 0xA6).rgb() & 0xFFFFFF)) << "disabled in the highlight colour";
    EXPECT_FALSE(colours(0).count(QColor(Qt::yellow).rgb() & 0xFFFFFF));
    EXPECT_EQ(bar.font().family(), "Arial");
    EXPECT_EQ(bar.font().pointSize(), 10);
}
