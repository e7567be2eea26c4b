/*
 * Drives a group box whose caption row can hold a picture, a check box and a text, using synthetic
 * mouse events and property calls. The fixture puts the box on a shown form and counts check box
 * changes, so a test can tell a toggle from an ignored click. Mouse points are chosen against the
 * rectangles that the caption layout reports.
 */
#include "compo/GroupBoxEx.h"
#include "compo/tests/TestApp.h"

#include <QApplication>
#include <QLineEdit>
#include <QTest>
#include <gtest/gtest.h>

namespace {

class GroupBoxExTest : public testing::Test {
protected:
    GroupBoxExTest()
    {
        TestApp();
        group = new TGroupBoxEx(&form);
        group->setGeometry(0, 0, 200, 100);
        group->OnCheckBoxChange = [this](QObject*) { ++changes; };
        form.show();
        QApplication::setActiveWindow(&form);
    }

    // Members are built in declaration order, so this one must stay above form. The call in the
    // constructor body runs after form exists, which would be too late.
    QApplication& app = TestApp(); // before any widget
    QWidget form;
    TGroupBoxEx* group = nullptr;
    int changes = 0;
};

} // namespace

TEST_F(GroupBoxExTest, ClickAreaWithoutCaption)
{
    group->CheckBox().SetActivate(true);
    const auto layout = group->CaptionLayout();
    EXPECT_EQ(layout.checkBox, QRect(10, 0, 13, 13));
    // The area is wider than the box: it spans x 10 to 28 and y 0 to 12, while the box ends at x
    // 22. So (27, 6) toggles, but (40, 6) and (12, 14) do not.
    EXPECT_EQ(layout.clickArea, QRect(10, 0, 19, 13));
    QTest::mouseClick(group, Qt::LeftButton, {}, QPoint(27, 6)); // just right of the box
    EXPECT_TRUE(group->CheckBox().Checked());
    EXPECT_EQ(changes, 1);
    QTest::mouseClick(group, Qt::LeftButton, {}, QPoint(40, 6));
    EXPECT_TRUE(group->CheckBox().Checked());
    QTest::mouseClick(group, Qt::LeftButton, {}, QPoint(12, 14)); // below the area
    EXPECT_EQ(changes, 1);
}

TEST_F(GroupBoxExTest, PressedInsideReleasedOutsideDoesNotToggle)
{
    group->setTitle("Date");
    group->CheckBox().SetActivate(true);
    QTest::mousePress(group, Qt::LeftButton, {}, QPoint(15, 5));
    QTest::mouseMove(group, QPoint(150, 60));
    QTest::mouseRelease(group, Qt::LeftButton, {}, QPoint(150, 60));
    EXPECT_FALSE(group->CheckBox().Checked());
    EXPECT_EQ(changes, 0);
    group->CheckBox().SetChecked(false); // its current value: nothing fires
    EXPECT_EQ(changes, 0);
}

TEST_F(GroupBoxExTest, PictureThenCheckBoxThenCaption)
{
    group->setTitle("Model");
    QImage picture(20, 20, QImage::Format_RGB32);
    picture.fill(Qt::red);
    group->Advanced().SetBitmap(picture);
    EXPECT_EQ(group->Advanced().Bitmap().size(), QSize(13, 13));
    group->CheckBox().SetActivate(true);
    const auto layout = group->CaptionLayout();
    EXPECT_EQ(layout.picture.left(), 10);
    // The box follows the 13-pixel picture after a gap of 4, at x 27, and the caption starts 15
    // further on, at 42.
    EXPECT_EQ(layout.checkBox.left(), 10 + 13 + 4);
    EXPECT_EQ(layout.caption.left(), layout.checkBox.left() + 15);
    group->CheckBox().SetActivate(false);
    EXPECT_TRUE(group->CaptionLayout().clickArea.isEmpty());
}

TEST_F(GroupBoxExTest, EnablingPassesToChildrenUnlessHandled)
{
    auto* first = new QLineEdit(group);
    auto* kept = new QLineEdit(group);
    group->OnEnableDisableQuery
        = [kept](QObject*, QWidget* control, bool, bool& handled) { handled = control == kept; };
    group->CheckBox().SetActivate(true);
    group->setEnabled(false);
    // Qt sets this attribute only on a widget disabled explicitly. isEnabled() is also false for a
    // child of a disabled parent, so it could not tell the two edits apart.
    EXPECT_TRUE(first->testAttribute(Qt::WA_ForceDisabled));
    EXPECT_FALSE(kept->testAttribute(Qt::WA_ForceDisabled));
    EXPECT_EQ(first->palette().color(QPalette::Base), group->palette().color(QPalette::Button));
    QTest::mouseClick(group, Qt::LeftButton, {}, QPoint(12, 5)); // a disabled box does not toggle
    EXPECT_EQ(changes, 0);
    group->setEnabled(true);
    EXPECT_TRUE(first->isEnabled());
}
