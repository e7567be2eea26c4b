/*
 * Tests the link label, the About dialog and the window helpers on real widgets. Hovering is
 * simulated with events sent straight to the widget, so those checks do not depend on where the
 * mouse pointer is. The last test draws the dialog and saves it as a picture for a person to look
 * at.
 */
#include "crosspgui/common/AboutDialog.h"
#include "crosspgui/common/LinkLabel.h"
#include "crosspgui/common/WindowHelpers.h"
#include "crosspgui/common/ProductInfo.h"

#include <QApplication>
#include <QDir>
#include <QEnterEvent>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QSignalSpy>
#include <QStandardItemModel>
#include <QTest>
#include <QTreeView>

#include <gtest/gtest.h>

namespace {

// An 8 by 8 picture of one colour, so that reading the pixel at (0, 0) is enough to tell which
// picture a label shows.
QPixmap filled(Qt::GlobalColor colour)
{
    QPixmap picture(8, 8);
    picture.fill(colour);
    return picture;
}

// sendEvent delivers the event before it returns, so a test can check the label's look on the next
// line without running the event loop.
void hover(QWidget* widget, bool enter)
{
    if (enter) {
        QEnterEvent event(QPointF(1, 1), QPointF(1, 1), QPointF(1, 1));
        QApplication::sendEvent(widget, &event);
    } else {
        QEvent event(QEvent::Leave);
        QApplication::sendEvent(widget, &event);
    }
}

} // namespace

TEST(LinkLabel, HoverChangesColourCursorAndPicture)
{
    LinkLabel plain("www.example");
    // Read before the hover, so that the comparison below is with the link colour the label
    // started with.
    const QColor link = plain.palette().color(QPalette::Link);
    hover(&plain, true);
    EXPECT_EQ(plain.palette().color(QPalette::WindowText), link);
    EXPECT_EQ(plain.cursor().shape(), Qt::PointingHandCursor);
    // A label without a hover picture must not gain one through hovering.
    EXPECT_TRUE(plain.pixmap().isNull());
    hover(&plain, false);
    EXPECT_EQ(plain.palette().color(QPalette::WindowText), plain.palette().color(QPalette::Text));
    EXPECT_EQ(plain.cursor().shape(), Qt::ArrowCursor);

    LinkLabel pictured;
    pictured.setOverPixmap(filled(Qt::red));
    hover(&pictured, true);
    EXPECT_EQ(pictured.pixmap().toImage().pixelColor(0, 0), QColor(Qt::red));
    hover(&pictured, false); // no picture of its own: an empty one again
    EXPECT_TRUE(pictured.pixmap().isNull());

    // Now the label has a picture of its own, and leaving must bring back blue and not the red
    // hover picture or an empty one.
    pictured.setPixmap(filled(Qt::blue));
    hover(&pictured, true);
    hover(&pictured, false);
    EXPECT_EQ(pictured.pixmap().toImage().pixelColor(0, 0), QColor(Qt::blue));

    QSignalSpy pressed(&pictured, &LinkLabel::pressed);
    QSignalSpy released(&pictured, &LinkLabel::released);
    // mouseClick sends a press and a release, hence one signal of each kind.
    QTest::mouseClick(&pictured, Qt::LeftButton);
    EXPECT_EQ(pressed.count(), 1);
    EXPECT_EQ(released.count(), 1);
}

TEST(AboutDialog, ShowsTheProductAndClosesWithClose)
{
    AboutDialog dialog(nullptr, productBanner(), filled(Qt::green));
    EXPECT_EQ(dialog.objectName(), "AboutDialog");
    EXPECT_EQ(dialog.windowTitle(), "About");
    EXPECT_EQ(dialog.size(), QSize(420, 407));
    // Only the start of the text is compared; what follows the version is left open.
    EXPECT_TRUE(dialog.findChild<QLabel*>("labApp")->text().startsWith("TAVRIK ORVANE 9.1 (1.0.0.0) "));
    EXPECT_EQ(dialog.findChild<QLabel*>("labCopyRights")->text(), rightsNotice());
    EXPECT_NE(dialog.findChild<LinkLabel*>("labTavrik"), nullptr);
    EXPECT_FALSE(dialog.findChild<QLabel*>("labImage")->pixmap().isNull());
    dialog.show();
    QTest::mouseClick(dialog.findChild<QPushButton*>("pbClose"), Qt::LeftButton);
    EXPECT_FALSE(dialog.isVisible());
    // Close ends the dialog as accepted, not as rejected, and callers of exec would see that
    // result.
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
}

TEST(WindowHelpers, CentredWindowsStayInsideTheArea)
{
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    QWidget small;
    small.resize(200, 100);
    centerOnScreen(&small);
    // The window sits 10 pixels left of and 40 above the exact centre. In an area of 1920 by 1040
    // at (0, 0) the centre is (959, 519), so a window of 200 by 100 goes to (849, 429).
    EXPECT_EQ(small.pos(), QPoint(area.center().x() - 100 - 10, area.center().y() - 50 - 40));

    QWidget tall;
    // Taller than the area, so plain centring would put its top edge above it. With a height of
    // 1040 the window has 1240, and 519 - 620 - 40 gives -141; the expected position is the area's
    // top instead.
    tall.resize(100, area.height() + 200);
    centerOnScreen(&tall);
    EXPECT_EQ(tall.pos().y(), area.top());
}

TEST(WindowHelpers, ExpandAllItemsOpensEveryBranch)
{
    QStandardItemModel model;
    auto* top = new QStandardItem("top");
    auto* middle = new QStandardItem("middle");
    // Two nested levels with children, so that expanding the top level alone would not pass.
    middle->appendRow(new QStandardItem("leaf"));
    top->appendRow(middle);
    model.appendRow(top);
    model.appendRow(new QStandardItem("alone"));
    QTreeView view;
    expandAllItems(&view); // no model yet: nothing happens
    view.setModel(&model);
    expandAllItems(&view);
    EXPECT_TRUE(view.isExpanded(top->index()));
    EXPECT_TRUE(view.isExpanded(middle->index()));
}

TEST(AboutDialog, DrawsTheProgramsPicture)
{
    AboutDialog dialog(nullptr, productBanner(), QPixmap(QStringLiteral(":/Resources/splash.png")));
    dialog.show();
    // Waits until the window system shows the dialog, so that the picture is not taken too early.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    const QDir artefacts(CROSSPGUI_ARTEFACTS);
    ASSERT_TRUE(artefacts.mkpath("."));
    // Checks only that the picture could be written; its content is not compared with anything.
    EXPECT_TRUE(dialog.grab().save(artefacts.filePath("about.png")));
}
