/*
 * Drives the modal name dialog from inside its own event loop: an answer is queued before
 * AskTopologyName blocks, then types and clicks in the dialog. One string goes through an accepted
 * and a cancelled round.
 */
#include "console/dialogs/FTopoName.h"

#include "console/dialogs/tests/DialogTestSupport.h"

#include "compo/TavrikEdit.h"

#include <QApplication>
#include <QPushButton>
#include <QTimer>
#include <QtTest/QTest>

#include <gtest/gtest.h>

namespace {

// Runs answer on the topology dialog once it is shown.
void WhenShown(std::function<void(TforTopoName&)> answer)
{
    // The timer fires only when an event loop runs, so WhenShown has to be called before
    // AskTopologyName. It has returned by then, hence the capture by value.
    QTimer::singleShot(0, [answer] {
        auto* dialog = qobject_cast<TforTopoName*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        answer(*dialog);
    });
}

TEST(FTopoName, RefusesABlankNameAndReturnsTheTrimmedText)
{
    DialogTestApp();
    std::string name = "Site";
    WhenShown([](TforTopoName& dialog) {
        EXPECT_EQ(dialog.windowTitle(), "New topology");
        EXPECT_EQ(dialog.edMain->selectedText(), "Site");   // all selected, ready to be typed over
        EXPECT_TRUE(dialog.bOK->isEnabled());
        dialog.edMain->clear();
        QTest::keyClicks(dialog.edMain, "   ");
        EXPECT_FALSE(dialog.bOK->isEnabled());
        dialog.accept();   // Return with a blank name: the dialog stays
        EXPECT_TRUE(dialog.isVisible());
        // The three blanks are still in the field, so the text becomes "   Lab " and both ends
        // need trimming.
        QTest::keyClicks(dialog.edMain, "Lab ");
        EXPECT_TRUE(dialog.bOK->isEnabled());
        QTest::mouseClick(dialog.bOK, Qt::LeftButton);
    });
    ASSERT_TRUE(AskTopologyName(name));
    EXPECT_EQ(name, "Lab");

    WhenShown([](TforTopoName& dialog) {
        QTest::keyClicks(dialog.edMain, "Other");
        QTest::mouseClick(dialog.bCancel, Qt::LeftButton);
    });
    EXPECT_FALSE(AskTopologyName(name));
    EXPECT_EQ(name, "Lab");   // unchanged on Cancel
}

} // namespace
